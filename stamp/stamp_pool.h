#pragma once
// Setting the dates of many files: the files are independent of one another, so a few threads
// share them out in runs of neighbouring paths (one folder's files mostly go to one thread).
#include "stamp/stamp_step.h"

#include <string>
#include <vector>

// One report per path, in the paths' order; a path whose skip flag is set gets an empty report.
std::vector<StampReport> StampAll(const std::vector<std::string>& paths, const std::vector<char>& skip,
                                  const DatesToSet& dates, bool dryRun);
