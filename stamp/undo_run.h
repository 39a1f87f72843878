#pragma once
// tavrel-stamp's undo file: written while a run changes files (--save-undo), read and put back
// (--undo).
#include "dates/prior_dates.h"
#include "platform/non_copyable.h"

#include <cstdio>
#include <string>

class CUndoWriter : private CNonCopyable {
  public:
    CUndoWriter() = default;
    ~CUndoWriter();

    // Creates (or empties) the file and writes the header. False, said on err, when it cannot.
    bool Create(const std::string& file, std::FILE* err);
    // One changed file; relative paths are written whole (from the folder the run started in), so
    // the file can be used from anywhere. False, said on err, when the file cannot be written.
    bool Add(const PriorFileDates& prior, std::FILE* err);
    // Writes what is left and closes. False, said, on a write error. Nothing to do when not created.
    bool Finish(std::FILE* err);
    // Whether path names the undo file itself.
    bool IsUndoFile(const std::string& path) const;

  private:
    bool Flush(std::FILE* err);

    int m_fd = -1;
    std::string m_file;
    std::string m_folder; // the working folder, for relative paths
    std::string m_buffer;
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    bool m_bFailed = false; // a write failed and was said: no more attempts
};

// --undo FILE: puts back the dates saved in the file, on files that are still the same files.
// Returns the exit status.
int RunUndo(const std::string& file, bool dryRun, bool verbose, std::FILE* out, std::FILE* err);
