#pragma once
// File systems in user space for tests: a FUSE program run as a child process and mounted on a
// folder, unmounted and reaped when the object ends, and an ext4 image mounted through fuse2fs
// (built by mke2fs without root, mounted without loop devices). Where FUSE cannot be used here,
// the objects say why instead of mounting, so a test can skip with that reason:
//
//     testutil::Ext4Image ext4;
//     if (!ext4.ok())
//         GTEST_SKIP() << ext4.whyNot();
#include "support/test_util.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testutil {

// Why FUSE mounts cannot be made by this process (no /dev/fuse, no right to it, no fusermount3 for
// a user other than root), or empty when they can.
std::string FuseUnavailableReason();

// A FUSE program running in the foreground, its mount folder the last word of argv. The
// constructor waits until the mount is up (or the program ended), at most ten seconds. With
// control set, the program's standard input and output are kept as a line-by-line channel.
class FuseChild {
  public:
    FuseChild(const std::vector<std::string>& argv, const std::string& mountPoint, bool control);
    ~FuseChild();
    FuseChild(const FuseChild&) = delete;
    FuseChild& operator=(const FuseChild&) = delete;

    bool mounted() const { return m_mounted; }
    // What went wrong when not mounted: the program's own words where it left any.
    const std::string& error() const { return m_error; }
    // Sends one line on the control channel and returns the program's one-line answer ("" when the
    // program does not answer within ten seconds).
    std::string Send(const std::string& line);
    // Unmounts (lazily, so a descriptor a test left open cannot keep it) and reaps the program.
    void Unmount();

  private:
    bool WaitMounted();
    std::string ReadLine(int timeoutMs);

    std::string m_mountPoint;
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    std::string m_pending;
    std::string m_stderrFile;
    bool m_mounted = false;
    std::string m_error;
};

// An empty ext4 file system (256-byte inodes, as mke2fs makes for real disks, so times reach past
// 2038) in an image file, mounted through fuse2fs. Dates outside ext4's range are accepted and
// stored as another date (fuse2fs wraps them where the kernel's ext4 clamps them). fuse2fs shows
// whole seconds and no birth time.
class Ext4Image {
  public:
    explicit Ext4Image(int sizeMiB = 32);
    bool ok() const { return m_child && m_child->mounted(); }
    const std::string& whyNot() const { return m_why; }
    // The mounted root.
    const std::string& path() const { return m_mount; }
    std::string file(const std::string& name) const { return m_mount + "/" + name; }
    std::string write(const std::string& name, const std::string& bytes = {}) const;

  private:
    TempDir m_dir;
    std::string m_mount;
    std::string m_why;
    std::unique_ptr<FuseChild> m_child;
};

// An empty ext4 file system in an image file mounted by the kernel's own ext4 through a loop
// device (root only), with inodes of the size given: 256 bytes keep a birth time, 128 bytes keep
// none (and dates end in 2038). ext4 gives a freed inode number to the next new file.
class LoopExt4 {
  public:
    explicit LoopExt4(int inodeSize = 256, int sizeMiB = 8);
    ~LoopExt4();
    LoopExt4(const LoopExt4&) = delete;
    LoopExt4& operator=(const LoopExt4&) = delete;
    bool ok() const { return m_mounted; }
    const std::string& whyNot() const { return m_why; }
    const std::string& path() const { return m_mount; }

  private:
    TempDir m_dir;
    std::string m_mount;
    std::string m_why;
    bool m_mounted = false;
};

} // namespace testutil
