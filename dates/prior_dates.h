#pragma once
// The dates a file had before they were changed, with the file's identity, so that the change can
// be taken back on that file and no other: a path that names another file by then (replaced,
// renamed over) is refused.
#include "platform/filetime.h"

#include <cstdint>
#include <functional>
#include <string>

struct PriorFileDates {
    std::string path;
    uint64_t device = 0;
    uint64_t inode = 0;
    win::FILETIME lastWrite;
    win::FILETIME lastAccess;
    win::FILETIME creation; // zero where the file system keeps none
    // Which of the dates the change set: only those are put back, so that an undo never reports
    // on a date it was not asked to change. A record read from elsewhere names all three.
    bool setLastWrite = true;
    bool setLastAccess = true;
    bool setCreation = true;
    // The rest of the file's identity after the change (FileIdentity): its birth time, else its
    // inode's generation, where the file system gives one.
    uint64_t birth = 0;
    uint32_t generation = 0;
    bool hasGeneration = false;
};

using PriorDatesSink = std::function<void(const PriorFileDates&)>;
