#pragma once
// Setting a file's three times through a handle opened for writing, as the other platform does
// it: the file is opened without truncation and never written to.
#include "platform/filetime.h"
#include "platform/non_copyable.h"
#include "platform/unique_fd.h"

#include <cstdint>
#include <string>

// Which of the times a SetFileTime call stored.
struct FileTimesSet {
    bool creation = false;
    bool lastAccess = false;
    bool lastWrite = false;
};

// The file a CWritableFile opened, as it stood when opened (before any time was set): its
// identity and its three times (a zero creation time where the file system keeps none).
struct OpenedFileFacts {
    uint64_t device = 0;
    uint64_t inode = 0;
    win::FILETIME lastWrite;
    win::FILETIME lastAccess;
    win::FILETIME creation;
};

class CWritableFile : private CNonCopyable {
  public:
    CWritableFile() = default;

    // Opens an existing regular file for writing (no truncation, non-blocking, no controlling
    // tty). Refused when the file's read-only attribute is set (owner write bit clear), also for
    // root, as the other platform refuses it. Returns false and keeps errno-like reason in error().
    bool Open(const std::string& path);
    bool IsOpen() const { return m_fd.IsOpen(); }
    void Close();
    int error() const { return m_error; }
    // Valid while open.
    const OpenedFileFacts& Opened() const { return m_opened; }

    // Sets the times that are given (null or a zero time leaves that time alone, as a zero time
    // does on the other platform: it stands for a time the file system keeps none of). Access and
    // modified go through futimens; creation goes through the file system's own means where one
    // exists (ntfs-3g, SMB), learnt once per file system. Says which times were stored.
    FileTimesSet SetFileTime(const win::FILETIME* creation, const win::FILETIME* lastAccess,
                             const win::FILETIME* lastWrite);

  private:
    CUniqueFd m_fd;
    int m_error = 0;
    std::string m_path;
    OpenedFileFacts m_opened;
    // The mounted file system of the open file (device, mount id), to pick the creation-time means.
    uint64_t m_mountDev = 0;
    uint64_t m_mountId = 0;
};
