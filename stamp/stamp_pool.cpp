#include "stamp/stamp_pool.h"

#include "platform/processors.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace {

constexpr size_t kRun = 256;             // paths a thread takes at a time
constexpr size_t kFilesPerThread = 4096; // fewer than this per thread are not worth a thread
constexpr unsigned kMaxThreads = 4;

} // namespace

std::vector<StampReport> StampAll(const std::vector<GatheredFile>& files, const std::vector<char>& skip,
                                  const DatesToSet& dates, bool dryRun)
{
    std::vector<StampReport> reports(files.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    auto work = [&] {
        try {
            CStampStep step;
            while (!failed.load(std::memory_order_relaxed)) {
                const size_t first = next.fetch_add(kRun, std::memory_order_relaxed);
                if (first >= files.size())
                    return;
                const size_t end = std::min(first + kRun, files.size());
                for (size_t i = first; i < end; ++i)
                    if (!skip[i])
                        reports[i] = step.Stamp(files[i].path, files[i].identity, dates, dryRun);
            }
        } catch (...) {
            // Out of memory in one thread: the others stop, and the caller hears of it.
            if (!failed.exchange(true))
                failure = std::current_exception();
        }
    };
    const unsigned hardware = UsableProcessors();
    const size_t wanted = std::max<size_t>(1, files.size() / kFilesPerThread);
    const unsigned threads = static_cast<unsigned>(std::min<size_t>({wanted, hardware, kMaxThreads}));
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
    return reports;
}
