#pragma once
// One run of tavrel-stamp: gather, set the dates (or only say what would change), report, and the
// exit status. Output goes to the two streams given, so that tests run it in-process.
#include "stamp/stamp_options.h"

#include <cstdio>

inline constexpr int kExitAllChanged = 0;
inline constexpr int kExitSomeNotChanged = 1;
inline constexpr int kExitUsage = 2;

// sourceDateEpoch: the environment's SOURCE_DATE_EPOCH, or null when it is not set.
int RunStamp(const StampOptions& options, const char* sourceDateEpoch, std::FILE* out, std::FILE* err);
