#include "stamp/stamp_pool.h"

#include "platform/path_rules.h"
#include "platform/processors.h"
#include "platform/share_out.h"
#include "platform/thread_descriptors.h"

#include <algorithm>
#include <memory>

namespace {

constexpr size_t kRun = 256;             // entries a thread takes at a time
constexpr size_t kFilesPerThread = 4096; // fewer than this per thread are not worth a thread

const win::FILETIME* Given(const win::FILETIME& t)
{
    return FileTimeToU64(t) == 0 ? nullptr : &t;
}

} // namespace

namespace {

std::vector<FileStampResult> Run(const std::vector<StampJob>& jobs, ReadOnlyRule readOnly, bool look,
                                 const JobDecision* decide)
{
    std::vector<FileStampResult> results(jobs.size());
    const size_t threads = ThreadsWorthIt(jobs.size(), kFilesPerThread, FileSystemThreads());
    std::vector<std::unique_ptr<CFileStamper>> stampers;
    for (size_t t = 0; t < threads; ++t)
        stampers.push_back(std::make_unique<CFileStamper>(readOnly));
    // A helper opens and closes its handles in a table of its own, waiting on no other thread.
    const auto own = [&](size_t thread) { return CThreadDescriptors(*stampers[thread]); };
    ShareOutScoped(jobs.size(), threads, kRun, own, [&](size_t thread, size_t first, size_t end) {
        CFileStamper& stamper = *stampers[thread];
        std::string whole;
        for (size_t i = first; i < end; ++i) {
            const StampJob& job = jobs[i];
            // The stamper takes the folder part from the path: a bare name is in the working folder.
            const std::string* path = job.path;
            if (path->find(kPathSeparator) == std::string::npos) {
                whole = std::string(".") + kPathSeparator + *path;
                path = &whole;
            }
            if (look) {
                results[i] = stamper.Look(*path, job.identity);
                continue;
            }
            if (decide) {
                const StampDecision choose = [&](const StampedFacts& before, win::FILETIME& creation,
                                                 win::FILETIME& lastAccess, win::FILETIME& lastWrite) {
                    EntryTimes times;
                    if (!(*decide)(i, before, times))
                        return false;
                    creation = times.creation;
                    lastAccess = times.lastAccess;
                    lastWrite = times.lastWrite;
                    return true;
                };
                results[i] = stamper.StampDecided(*path, job.identity, choose);
                continue;
            }
            const StampTimes times{Given(job.times.creation), Given(job.times.lastAccess),
                                   Given(job.times.lastWrite)};
            results[i] = stamper.Stamp(*path, job.identity, times);
        }
    });
    return results;
}

} // namespace

std::vector<FileStampResult> RunStampJobs(const std::vector<StampJob>& jobs, ReadOnlyRule readOnly, bool look)
{
    return Run(jobs, readOnly, look, nullptr);
}

std::vector<FileStampResult> RunDecidedJobs(const std::vector<StampJob>& jobs, ReadOnlyRule readOnly,
                                            const JobDecision& decide)
{
    return Run(jobs, readOnly, false, &decide);
}
