#include "stamp/stamp_pool.h"

#include "platform/processors.h"
#include "platform/share_out.h"

#include <algorithm>
#include <memory>

namespace {

constexpr size_t kRun = 256;             // paths a thread takes at a time
constexpr size_t kFilesPerThread = 4096; // fewer than this per thread are not worth a thread
constexpr unsigned kMaxThreads = 4;

} // namespace

std::vector<StampReport> StampAll(const std::vector<GatheredFile>& files, const std::vector<char>& skip,
                                  const DatesToSet& dates, bool dryRun)
{
    std::vector<StampReport> reports(files.size());
    const size_t threads =
        ThreadsWorthIt(files.size(), kFilesPerThread, std::min<size_t>(UsableProcessors(), kMaxThreads));
    std::vector<std::unique_ptr<CStampStep>> steps;
    for (size_t t = 0; t < threads; ++t)
        steps.push_back(std::make_unique<CStampStep>());
    ShareOut(files.size(), threads, kRun, [&](size_t thread, size_t first, size_t end) {
        for (size_t i = first; i < end; ++i)
            if (!skip[i])
                reports[i] = steps[thread]->Stamp(files[i].path, files[i].identity, dates, dryRun);
    });
    return reports;
}
