#pragma once
// Setting (or looking at) the dates of many entries: they are independent of one another, so a few
// threads share them out in runs of neighbouring paths (one folder's entries mostly go to one
// thread, which keeps that folder's handle).
#include "platform/file_stamp.h"
#include "stamp/stamp_plan.h"

#include <functional>
#include <string>
#include <vector>

struct StampJob {
    const std::string* path;
    FileIdentity identity;
    EntryTimes times; // zero times are left alone; all zero: only looked at
};

// One result per job, in the jobs' order. look: every job is only looked at.
std::vector<FileStampResult> RunStampJobs(const std::vector<StampJob>& jobs, ReadOnlyRule readOnly,
                                          bool look);

// Chooses entry i's times from its facts as it is reached; false leaves it as it is.
using JobDecision = std::function<bool(size_t i, const StampedFacts& before, EntryTimes& times)>;

// One result per job, each looked at, decided and set in one go (the jobs' own times unused).
std::vector<FileStampResult> RunDecidedJobs(const std::vector<StampJob>& jobs, ReadOnlyRule readOnly,
                                            const JobDecision& decide);

// The dates a look found.
inline EntryTimes TimesOf(const StampedFacts& facts)
{
    return EntryTimes{facts.lastWrite, facts.lastAccess, facts.creation};
}
