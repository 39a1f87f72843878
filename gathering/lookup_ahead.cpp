#include "gathering/lookup_ahead.h"

#include "platform/path_rules.h"

#include <chrono>
#include <climits>
#include <system_error>
#include <utility>

namespace {

// Lines a batch holds at most, and bytes of paths: with a few batches held, the lines in memory
// stay within a few hundred KB (and one line of the longest length a file list may have).
constexpr size_t kBatchLines = 512;
constexpr size_t kBatchBytes = size_t{64} << 10;
// Batches handed to the helpers and not yet told of.
constexpr size_t kMaxBatches = 4;
// Lines a thread looks up at a time.
constexpr size_t kRun = 64;
constexpr size_t kMaxSpare = kMaxBatches + 2;
constexpr std::chrono::milliseconds kWaitSlice{25};

} // namespace

CLookupAhead::CLookupAhead(unsigned helpers, LookUp lookUp, Sink sink, Idle idle)
    : m_lookUp(std::move(lookUp)), m_sink(std::move(sink)), m_idle(std::move(idle))
{
    try {
        for (unsigned i = 0; i < helpers; ++i)
            m_helpers.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
        // Fewer helpers (no threads to be had): the gather looks up what they do not.
    } catch (...) {
        Shutdown(); // no destructor runs for an object that was never made
        throw;
    }
}

void CLookupAhead::Shutdown()
{
    {
        std::lock_guard lock(m_lock);
        m_bShutdown = true;
    }
    m_wait.work.notify_all();
    m_helpers.clear(); // joins, before the batches they may still be reading go
}

CLookupAhead::~CLookupAhead()
{
    Shutdown();
}

void CLookupAhead::Add(const std::string& path)
{
    if (m_bStopped)
        return;
    if (!m_filling) {
        std::lock_guard lock(m_lock);
        if (!m_spare.empty()) {
            m_filling = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    if (!m_filling)
        m_filling = std::make_unique<Batch>();
    Batch& batch = *m_filling;
    if (batch.items.size() == batch.count)
        batch.items.emplace_back();
    batch.items[batch.count++].path.assign(path);
    batch.bytes += path.size();
    if (batch.count >= kBatchLines || batch.bytes >= kBatchBytes)
        Submit();
}

void CLookupAhead::Submit()
{
    size_t held = 0;
    {
        std::lock_guard lock(m_lock);
        m_batches.push_back(std::move(m_filling));
        held = m_batches.size();
        if (m_wait.Counted())
            m_wait.work.notify_all();
    }
    if (held > (m_helpers.empty() ? 0 : kMaxBatches))
        Drain();
}

void CLookupAhead::Finish()
{
    if (m_filling && m_filling->count > 0)
        Submit();
    while (!m_bStopped) {
        {
            std::lock_guard lock(m_lock);
            if (m_batches.empty())
                break;
        }
        Drain();
    }
}

CLookupAhead::Batch* CLookupAhead::UntakenLocked()
{
    for (const BatchPtr& batch : m_batches)
        if (batch->next < batch->count)
            return batch.get();
    return nullptr;
}

bool CLookupAhead::LookUpRunLocked(std::unique_lock<std::mutex>& lock)
{
    Batch* batch = UntakenLocked();
    if (!batch)
        return false;
    const size_t first = batch->next;
    const size_t end = std::min(first + kRun, batch->count);
    batch->next = end;
    lock.unlock();
    std::exception_ptr error;
    try {
        LookUpRun(batch->items.data() + first, end - first);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    if (error && !batch->error)
        batch->error = error;
    batch->done += end - first;
    if (batch->done == batch->count)
        m_done.notify_all();
    return true;
}

namespace {

// The folder part of a path whose entry may be looked up relative to its folder opened once: an
// absolute or relative path with a folder, short enough to pass whole, and a plain last name.
std::string_view SharedFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size() || path.size() >= PATH_MAX ||
        !IsPassablePath(path))
        return {};
    const std::string_view name = std::string_view(path).substr(slash + 1);
    if (name == "." || name == "..")
        return {};
    return std::string_view(path).substr(0, slash);
}

} // namespace

void CLookupAhead::LookUpRun(Item* items, size_t count)
{
    // Lines of one folder (a list written from a gather has them together) share one look at the
    // folder's path: the folder is opened once, its entries looked up in it, and its path looked
    // at again after them. Where the path then names another folder (moved or replaced between),
    // those lines are looked up whole, as if nothing had been shared.
    CFolderByPath folder;
    size_t groupStart = 0;
    const auto endGroup = [&](size_t end) {
        if (folder.IsOpen() && !folder.StillNamed())
            for (size_t j = groupStart; j < end; ++j)
                items[j].found = m_lookUp(items[j].path, items[j].data);
        folder.Close();
    };
    for (size_t i = 0; i < count; ++i) {
        Item& item = items[i];
        const std::string_view shared = SharedFolderOf(item.path);
        if (folder.IsOpen() && (shared.empty() || shared != folder.Folder()))
            endGroup(i);
        if (!shared.empty() && !folder.IsOpen() && i + 1 < count &&
            SharedFolderOf(items[i + 1].path) == shared) {
            groupStart = i;
            folder.Open(shared);
        }
        if (folder.IsOpen())
            item.found =
                folder.Find(item.path, std::string_view(item.path).substr(shared.size() + 1), item.data);
        else
            item.found = m_lookUp(item.path, item.data);
    }
    endGroup(count);
}

void CLookupAhead::Help()
{
    std::unique_lock lock(m_lock);
    while (!m_bShutdown) {
        if (LookUpRunLocked(lock))
            continue;
        m_wait.SpinThenWait(lock, [&] { return m_bShutdown || UntakenLocked() != nullptr; });
    }
}

void CLookupAhead::Drain()
{
    std::unique_lock lock(m_lock);
    Batch& oldest = *m_batches.front();
    // The gather looks lines up too while it waits, the oldest batch's first.
    // With no helper (one processor) it looks every line up itself, in the same runs.
    while (oldest.done < oldest.count) {
        const bool helped = LookUpRunLocked(lock);
        if (!helped && m_done.wait_for(lock, kWaitSlice, [&] { return oldest.done == oldest.count; }))
            break;
        lock.unlock();
        const bool stop = m_idle(true); // input is answered however slow the file system
        lock.lock();
        if (stop) {
            m_bStopped = true;
            return;
        }
    }
    BatchPtr batch = std::move(m_batches.front());
    m_batches.pop_front();
    lock.unlock();
    if (batch->error)
        std::rethrow_exception(batch->error);
    for (size_t i = 0; i < batch->count; ++i) {
        if (m_idle(false)) {
            m_bStopped = true;
            break;
        }
        const Item& item = batch->items[i];
        m_sink(item.path, item.found ? &item.data : nullptr);
    }
    batch->count = batch->bytes = batch->next = batch->done = 0;
    lock.lock();
    if (m_spare.size() < kMaxSpare)
        m_spare.push_back(std::move(batch));
}
