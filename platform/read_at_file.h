#pragma once
// A regular file read by offset (pread), for readers that need a few small parts of a file: no
// mapping to set up and tear down, and a file cut short meanwhile gives a short read, not a fault.
#include "platform/non_copyable.h"
#include "platform/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Opens path read-only, non-blocking (a FIFO cannot hang it) and without access time where the
// user may; more adds flags (O_NOFOLLOW). -1 on failure.
int OpenFileForReading(const std::string& path, int more);

class CReadAtFile : private CNonCopyable {
  public:
    // Opens a regular file; fails for folders, devices, FIFOs.
    bool Open(const std::string& path);
    // Takes fd when it is a regular file.
    bool Adopt(CUniqueFd fd);
    // Takes fd, already known to be a regular file of size bytes.
    void Adopt(CUniqueFd fd, uint64_t size);
    bool IsOpen() const { return m_fd.IsOpen(); }
    uint64_t Size() const { return m_size; }
    // The descriptor, still this object's, for a reader that maps the file after a first look.
    int Fd() const { return m_fd.Get(); }
    // Reads up to out.size() bytes at offset; the count read, short at the end of the file.
    size_t ReadAt(uint64_t offset, std::span<uint8_t> out) const;
    // What was opened, as the open saw it (device, inode, permission and set-id bits); known
    // after Open and Adopt(fd), not after Adopt(fd, size).
    bool Identified() const { return m_identified; }
    uint64_t Device() const { return m_device; }
    uint64_t Inode() const { return m_inode; }
    uint32_t Mode() const { return m_mode; }

  private:
    CUniqueFd m_fd;
    uint64_t m_size = 0;
    bool m_identified = false;
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    uint32_t m_mode = 0;
};
