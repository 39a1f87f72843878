#pragma once
// A file system that fills up, for the writers that must not leave a cut-short file in place of a
// good one: a small tmpfs mounted on a folder where the machine lets us mount one, else a file
// size limit on this process, which fails writes the same way past its size.
#include <csignal>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>

namespace testutil {

class FullFileSystem {
  public:
    explicit FullFileSystem(const std::string& folder) : m_folder(folder)
    {
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
        if (!m_mounted) {
            ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
            m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        }
    }
    // The limit goes on after the earlier file is written.
    void Fill()
    {
        if (!m_mounted) {
            rlimit limit = m_oldLimit;
            limit.rlim_cur = 16 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    // Whether a real file system fills up (writes fail with ENOSPC); else the size limit does
    // (EFBIG).
    bool mounted() const { return m_mounted; }
    ~FullFileSystem()
    {
        if (m_mounted) {
            ::umount(m_folder.c_str());
        } else {
            ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
            std::signal(SIGXFSZ, m_oldHandler);
        }
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

  private:
    std::string m_folder;
    bool m_mounted = false;
    rlimit m_oldLimit{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace testutil
