#pragma once
// Named paths (the lines of a file list) looked up ahead of the gather on a few helper threads:
// while the gather adds one run of lines, the helpers read the find data of the next ones. Lines of
// one folder in a run share one opening of the folder by its path, and the path is looked at again
// after them: where it then names another folder (moved or replaced meanwhile), those lines are
// looked up whole, so a row never names a file other than the one read. The gather takes the
// results in line order. Toolkit-free.
#include "gathering/helper_wait.h"
#include "platform/find_data.h"
#include "platform/non_copyable.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLookupAhead : CNonCopyable {
  public:
    // Looks one path up: false when it names nothing to gather.
    using LookUp = std::function<bool(const std::string& path, win::WIN32_FIND_DATA& data)>;
    // Told of every path in the order added, with its data when found (else null).
    using Sink = std::function<void(const std::string& path, const win::WIN32_FIND_DATA* data)>;
    // Asked before every path is told of (false) and, a few times a second, while the gather
    // waits for a helper (true) whether to stop: paths not yet told of are then dropped.
    using Idle = std::function<bool(bool waiting)>;

    CLookupAhead(unsigned helpers, LookUp lookUp, Sink sink, Idle idle);
    ~CLookupAhead();

    void Add(const std::string& path);
    // Tells the sink of every path still held. Rethrows what a helper met (out of memory).
    void Finish();

  private:
    struct Item {
        std::string path;
        win::WIN32_FIND_DATA data;
        bool found = false;
    };
    struct Batch {
        std::vector<Item> items; // the first count are this batch's
        size_t count = 0;
        size_t bytes = 0;
        size_t next = 0; // first item no thread has taken
        size_t done = 0; // items looked up
        std::exception_ptr error;
    };
    using BatchPtr = std::unique_ptr<Batch>;

    void Help();
    // Stops and joins the helpers.
    void Shutdown();
    // Looks up a run of the oldest batch with items untaken; false when there is none.
    bool LookUpRunLocked(std::unique_lock<std::mutex>& lock);
    Batch* UntakenLocked();
    void LookUpRun(Item* items, size_t count);
    void Submit();
    // Tells the sink of the oldest batch, helping with its lookups meanwhile.
    void Drain();

    LookUp m_lookUp;
    Sink m_sink;
    Idle m_idle;
    bool m_bStopped = false;

    std::mutex m_lock;
    std::condition_variable m_done; // the gather: a batch is looked up
    bool m_bShutdown = false;
    CHelperWait m_wait;             // helpers: a batch to help with, or the end
    std::deque<BatchPtr> m_batches; // submitted, oldest first
    BatchPtr m_filling;             // the batch lines are added to
    std::vector<BatchPtr> m_spare;
    std::vector<std::jthread> m_helpers; // last: they go first
};
