#pragma once
// Setting the dates of many files: the files are independent of one another, so a few threads
// share them out in runs of neighbouring paths (one folder's files mostly go to one thread).
#include "stamp/stamp_step.h"

#include <string>
#include <vector>

// A file as the gather found it.
struct GatheredFile {
    std::string path;
    FileIdentity identity; // inode 0 where the gather did not look at the file itself
};

// One report per file, in the files' order; a file whose skip flag is set gets an empty report.
std::vector<StampReport> StampAll(const std::vector<GatheredFile>& files, const std::vector<char>& skip,
                                  const DatesToSet& dates, bool dryRun);
