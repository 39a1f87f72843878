#pragma once
// Reading a file or an open descriptor front to back in chunks, for readers of whole files (file
// lists). A FIFO given by name is refused rather than waited on; a pipe handed over as a
// descriptor is waited on until it ends.
#include "platform/non_copyable.h"

#include <cstddef>
#include <string>

class CByteSource : private CNonCopyable {
  public:
    CByteSource() = default;
    // Reads from a descriptor that stays the caller's.
    explicit CByteSource(int borrowedFd) : m_fd(borrowedFd) {}
    ~CByteSource();

    // Opens a regular file without blocking; false when it cannot be opened (error() holds the
    // reason) or is not a regular file (error() is 0).
    bool OpenRegularFile(const std::string& path);
    // Up to size bytes into data: the count, 0 at the end, -1 on a failure (error() holds it).
    std::ptrdiff_t Read(char* data, std::size_t size);
    int error() const { return m_error; }

  private:
    int m_fd = -1;
    bool m_owned = false;
    int m_error = 0;
};
