#pragma once
// A whole file mapped read-only. Opened with O_NOATIME where the owner may, so that looking at a
// file does not move its last accessed date.
#include "platform/non_copyable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class CMappedFile : private CNonCopyable {
  public:
    CMappedFile() = default;
    ~CMappedFile();
    CMappedFile(CMappedFile&& other) noexcept;
    CMappedFile& operator=(CMappedFile&& other) noexcept;

    // Maps a regular file. An empty file opens with empty data. Fails for folders, devices, FIFOs.
    bool Open(const std::string& path);
    // The same for a file found earlier as (device, inode): a final symbolic link is not followed,
    // and the file opened must be that one, so nothing swapped in meanwhile is read.
    bool OpenListed(const std::string& path, uint64_t device, uint64_t inode);
    // Maps the regular file open as fd, which stays the caller's to close.
    bool Map(int fd);
    void Close();
    bool IsOpen() const { return m_open; }
    std::span<const uint8_t> Data() const { return {m_data, m_size}; }
    size_t Size() const { return m_size; }

  private:
    struct Identity {
        uint64_t device;
        uint64_t inode;
    };
    bool OpenChecked(const std::string& path, const Identity* listed);

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_open = false;
};
