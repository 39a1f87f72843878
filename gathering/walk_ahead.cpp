#include "gathering/walk_ahead.h"

#include "platform/descriptor_room.h"
#include "platform/path_rules.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

namespace {

// Entries a piece holds: small enough that the walk is never kept waiting long for the first of
// a folder, large enough that the lock is taken rarely.
constexpr size_t kPiece = 128;
// How far helpers may read ahead of the walk: entries read and not yet taken, and folders opened
// and not yet entered (each holds a descriptor).
constexpr size_t kMaxAheadEntries = size_t{1} << 15;
// Where folders are small (a system tree's are a few files each), the folders bound how far
// helpers read ahead: as many as the process's descriptors allow beside its own and the walk's.
constexpr unsigned kMostAheadFolders = 2048;
constexpr unsigned kFewestAheadFolders = 16;
constexpr unsigned kDescriptorsKept = 256;
constexpr size_t kMaxSpare = 64;
// Folders the walk has left, waiting for a helper to close their handles: a small part of those
// read ahead, whose descriptors the limit was reckoned for.
constexpr size_t kMostLeaving = 256;
constexpr std::chrono::milliseconds kWaitSlice{25};

unsigned AheadFolders()
{
    const unsigned limit = DescriptorLimit();
    const unsigned spare = limit > kDescriptorsKept ? (limit - kDescriptorsKept) / 2 : 0;
    return std::clamp(spare, kFewestAheadFolders, kMostAheadFolders);
}

} // namespace

struct CWalkAhead::Folder : std::enable_shared_from_this<Folder> {
    enum class Lister { None, Helper, Walk };

    std::string name; // in its parent
    std::string path;
    std::shared_ptr<CFolderHandle> parent;     // until opened: the handle to open it relative to
    std::shared_ptr<CFolderHandle> handle;     // the walk's, once opened (null when given up)
    std::shared_ptr<CFolderHandle> readHandle; // kept open while the listing is read
    std::unique_ptr<CFolderReader> reader;
    Lister lister = Lister::None;
    bool opened = false; // opening was tried
    int openError = 0;
    bool done = false; // the listing is read to its end, or cannot be
    bool givenUp = false;
    bool aheadCounted = false;
    bool queued = false;
    bool marked = false;
    Queue::iterator at;  // in the queue
    Queue::iterator end; // the mark its children go before
    std::deque<Piece> pieces;
    std::deque<FolderPtr> children; // of entries that Enters, in order, until the walk enters them
    std::exception_ptr error;
};

CWalkAhead::CWalkAhead(unsigned helpers) : m_nHelpers(helpers), m_nMaxAheadFolders(AheadFolders()) {}

void CWalkAhead::MakeDescriptorRoomForWalks()
{
    MakeDescriptorRoom(AheadFolders() + kDescriptorsKept);
}

CWalkAhead::~CWalkAhead()
{
    {
        std::lock_guard lock(m_lock);
        m_bShutdown = true;
    }
    m_wait.work.notify_all();
    m_helpers.clear(); // joins
}

void CWalkAhead::StartHelpers()
{
    m_bStarted = true;
    // The descriptors helpers may hold ahead, in the table before they run (a no-op when start-up
    // made the room).
    MakeDescriptorRoomForWalks();
    try {
        for (unsigned i = 0; i < m_nHelpers; ++i)
            m_helpers.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
        // Fewer helpers than asked for (no threads to be had): the walk reads what they do not.
    }
}

void CWalkAhead::TakeSpareLocked(Piece& piece)
{
    if (!m_spare.empty()) {
        piece = std::move(m_spare.back());
        m_spare.pop_back();
    }
    piece.count = 0;
}

bool CWalkAhead::ReadPiece(Folder& folder, Piece& piece, std::vector<FolderPtr>& kids, size_t limit,
                           const std::function<bool()>& stop)
{
    piece.count = 0;
    if (!folder.reader) {
        folder.readHandle = folder.handle;
        if (!folder.readHandle)
            return true;
        folder.reader = std::make_unique<CFolderReader>(*folder.readHandle, folder.path, m_bKindsOnly);
        if (!folder.reader->Ok())
            return true;
    }
    while (piece.count < limit) {
        if (stop())
            return false;
        if (piece.entries.size() == piece.count)
            piece.entries.emplace_back();
        FolderEntry& entry = piece.entries[piece.count];
        if (!folder.reader->Next(entry))
            return true;
        ++piece.count;
        if (m_bDeep && Enters(entry)) {
            auto kid = std::make_shared<Folder>();
            kid->name = entry.data.cFileName;
            kid->path = JoinPath(folder.path, kid->name);
            kids.push_back(std::move(kid));
        }
    }
    return false;
}

void CWalkAhead::PublishChildrenLocked(Folder& folder, std::vector<FolderPtr>& kids)
{
    if (!kids.empty())
        WakeLocked();
    for (FolderPtr& kid : kids) {
        // Below a folder the walk has given up, only the walk opens folders (relative to its
        // handle taken back); a helper would keep one descriptor per such level.
        if (!folder.givenUp && folder.readHandle && folder.marked) {
            kid->parent = folder.readHandle;
            kid->at = m_queue.insert(folder.end, kid);
            kid->queued = true;
        }
        folder.children.push_back(std::move(kid));
    }
    kids.clear();
}

void CWalkAhead::MarkLocked(Folder& folder)
{
    // A folder the walk opened itself goes first: whatever comes before it in the walk's order
    // is walked already.
    if (!folder.queued) {
        folder.at = m_queue.insert(m_queue.begin(), folder.shared_from_this());
        folder.queued = true;
    }
    if (!folder.marked) {
        folder.end = m_queue.insert(std::next(folder.at), nullptr);
        folder.marked = true;
    }
}

void CWalkAhead::FinishLocked(Folder& folder)
{
    folder.done = true;
    folder.reader.reset();
    folder.readHandle.reset();
    if (folder.queued)
        m_queue.erase(folder.at);
    if (folder.marked)
        m_queue.erase(folder.end);
    folder.queued = folder.marked = false;
}

void CWalkAhead::WakeLocked()
{
    if (m_wait.Counted())
        m_wait.work.notify_one();
}

void CWalkAhead::TakenLocked()
{
    // Helpers held back go on only once the walk has taken a good part of what they read, so
    // that they are not woken for every folder it enters.
    if (m_bHeld && m_nAheadEntries < kMaxAheadEntries / 2 && m_nAheadFolders < m_nMaxAheadFolders / 2) {
        m_bHeld = false;
        WakeLocked();
    }
}

CWalkAhead::FolderPtr CWalkAhead::FindWorkLocked()
{
    if (!m_bActive || m_bStop || m_bHeld)
        return nullptr;
    if (m_nAheadEntries >= kMaxAheadEntries || m_nAheadFolders >= m_nMaxAheadFolders) {
        m_bHeld = true;
        return nullptr;
    }
    for (const FolderPtr& folder : m_queue) {
        if (!folder || folder->lister != Folder::Lister::None || folder->done || folder->givenUp)
            continue;
        if (folder->opened || folder->parent)
            return folder;
    }
    return nullptr;
}

void CWalkAhead::Help()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        if (!m_leaving.empty()) {
            std::vector<FolderPtr> leaving;
            leaving.swap(m_leaving);
            lock.unlock();
            leaving.clear(); // their handles closed
            lock.lock();
        }
        FolderPtr folder = FindWorkLocked();
        if (!folder && !m_bShutdown) {
            if (!m_wait.SpinThenWait(lock,
                                     [&] { return m_bShutdown || (folder = FindWorkLocked()) != nullptr; }))
                continue;
        }
        if (m_bShutdown)
            return;
        ++m_nBusy;
        folder->lister = Folder::Lister::Helper;
        // Helpers wake one another, so that the walk wakes one at most.
        if (m_wait.nIdle > 0 && FindWorkLocked())
            m_wait.work.notify_one();
        std::shared_ptr<CFolderHandle> parent;
        if (!folder->opened) {
            parent = std::move(folder->parent);
            folder->aheadCounted = true;
            ++m_nAheadFolders;
        }
        Piece piece;
        std::vector<FolderPtr> kids;
        std::exception_ptr error;
        bool ended = false;
        try {
            MarkLocked(*folder);
            TakeSpareLocked(piece);
            lock.unlock();
            if (parent) {
                auto handle = std::make_shared<CFolderHandle>(parent->OpenChild(folder->name));
                const int openError = handle->IsOpen() ? 0 : errno;
                parent.reset();
                lock.lock();
                folder->opened = true;
                folder->openError = openError;
                if (handle->IsOpen())
                    folder->handle = std::move(handle);
                else
                    ended = true;
                if (!folder->handle && folder->aheadCounted) {
                    folder->aheadCounted = false;
                    --m_nAheadFolders;
                }
                m_ready.notify_all(); // the walk may be waiting to enter it
                lock.unlock();
            }
            if (!ended)
                ended = ReadPiece(*folder, piece, kids, kPiece, [this] { return m_bStopNow.load(); });
        } catch (...) {
            error = std::current_exception();
        }
        if (!lock.owns_lock())
            lock.lock();
        --m_nBusy;
        folder->lister = Folder::Lister::None;
        if (!m_bStop) {
            try {
                if (piece.count > 0) {
                    m_nAheadEntries += piece.count;
                    folder->pieces.push_back(std::move(piece));
                }
                PublishChildrenLocked(*folder, kids);
            } catch (...) {
                error = std::current_exception();
            }
            if (error) {
                folder->error = error;
                ended = true;
            }
            if (ended)
                FinishLocked(*folder);
        }
        m_ready.notify_all();
    }
}

CWalkAhead::Walk::Walk(CWalkAhead& ahead, CFolderHandle root, const std::string& path, bool deep,
                       bool kindsOnly)
    : m_ahead(ahead)
{
    if (!ahead.m_bStarted && ahead.m_nHelpers > 0)
        ahead.StartHelpers();
    auto folder = std::make_shared<Folder>();
    folder->path = path;
    folder->opened = true;
    folder->handle = std::make_shared<CFolderHandle>(std::move(root));
    {
        std::lock_guard lock(ahead.m_lock);
        ahead.m_bActive = true;
        ahead.m_bStop = false;
        ahead.m_bStopNow = false;
        ahead.m_bDeep = deep;
        ahead.m_bKindsOnly = kindsOnly;
        ahead.m_nAheadEntries = 0;
        ahead.m_nAheadFolders = 0;
        ahead.m_bHeld = false;
        folder->at = ahead.m_queue.insert(ahead.m_queue.begin(), folder);
        folder->queued = true;
    }
    m_root = std::move(folder);
    {
        std::lock_guard lock(ahead.m_lock);
        ahead.WakeLocked();
    }
}

CWalkAhead::Walk::~Walk()
{
    std::unique_lock lock(m_ahead.m_lock);
    m_ahead.m_bStop = true;
    m_ahead.m_bStopNow = true;
    m_ahead.m_ready.wait(lock, [&] { return m_ahead.m_nBusy == 0; });
    m_ahead.m_queue.clear();
    m_ahead.m_leaving.clear();
    m_ahead.m_bActive = false;
    m_ahead.m_nAheadEntries = 0;
    m_ahead.m_nAheadFolders = 0;
}

const std::string& CWalkAhead::Walk::PathOf(const Folder& folder) const
{
    return folder.path;
}

const CFolderHandle* CWalkAhead::Walk::Handle(const Folder& folder) const
{
    // Only the walk changes the handle of a folder it is in, so it reads it without the lock.
    return folder.handle && folder.handle->IsOpen() ? folder.handle.get() : nullptr;
}

bool CWalkAhead::Walk::NextPiece(Folder& folder, Piece& piece, const Idle& idle)
{
    CWalkAhead& a = m_ahead;
    std::unique_lock lock(a.m_lock);
    for (;;) {
        if (!folder.pieces.empty()) {
            if (a.m_spare.size() < kMaxSpare)
                a.m_spare.push_back(std::move(piece));
            piece = std::move(folder.pieces.front());
            folder.pieces.pop_front();
            a.m_nAheadEntries -= piece.count;
            a.TakenLocked();
            return true;
        }
        if (folder.error)
            std::rethrow_exception(folder.error);
        if (folder.done)
            return false;
        if (folder.lister == Folder::Lister::None) {
            // Nobody is reading it: the walk reads the next piece itself rather than wait.
            folder.lister = Folder::Lister::Walk;
            a.MarkLocked(folder);
            lock.unlock();
            std::vector<FolderPtr> kids;
            bool ended = false;
            try {
                ended = a.ReadPiece(folder, piece, kids, kPiece, [&] { return idle(false); });
            } catch (...) {
                lock.lock();
                folder.lister = Folder::Lister::None;
                throw;
            }
            lock.lock();
            folder.lister = Folder::Lister::None;
            a.PublishChildrenLocked(folder, kids);
            if (ended)
                a.FinishLocked(folder);
            if (!ended)
                a.WakeLocked(); // a helper may go on with it
            if (piece.count > 0)
                return true;
            if (ended)
                return false;
            lock.unlock();
            if (idle(true))
                return false;
            lock.lock();
            continue;
        }
        if (!a.m_ready.wait_for(lock, kWaitSlice, [&] {
                return !folder.pieces.empty() || folder.done || folder.lister == Folder::Lister::None;
            })) {
            lock.unlock();
            if (idle(true))
                return false;
            lock.lock();
        }
    }
}

CWalkAhead::FolderPtr CWalkAhead::Walk::EnterChild(Folder& parent, const CFolderHandle& parentHandle,
                                                   const Idle& idle)
{
    CWalkAhead& a = m_ahead;
    std::unique_lock lock(a.m_lock);
    if (parent.children.empty())
        return nullptr;
    FolderPtr child = std::move(parent.children.front());
    parent.children.pop_front();
    // A helper that has taken it is opening it, or has.
    while (!child->opened && child->lister == Folder::Lister::Helper) {
        if (!a.m_ready.wait_for(lock, kWaitSlice,
                                [&] { return child->opened || child->lister != Folder::Lister::Helper; })) {
            lock.unlock();
            if (idle(true))
                return nullptr;
            lock.lock();
        }
    }
    if (child->aheadCounted) {
        child->aheadCounted = false;
        --a.m_nAheadFolders;
        a.TakenLocked();
    }
    const bool tooMany =
        child->opened && !child->handle && (child->openError == EMFILE || child->openError == ENFILE);
    if (child->opened && !tooMany)
        return child->handle ? child : nullptr;

    // Not opened yet (or a helper ran out of descriptors): the walk opens it, relative to the
    // parent's handle as a helper would, or to its own when it gave the parent up and took it back.
    child->lister = Folder::Lister::Walk;
    std::shared_ptr<CFolderHandle> from = std::move(child->parent);
    lock.unlock();
    CFolderHandle handle = from ? from->OpenChild(child->name) : parentHandle.OpenChild(child->name);
    from.reset();
    lock.lock();
    child->lister = Folder::Lister::None;
    child->opened = true;
    if (!handle.IsOpen()) {
        a.FinishLocked(*child);
        return nullptr;
    }
    child->handle = std::make_shared<CFolderHandle>(std::move(handle));
    child->done = false;
    child->openError = 0;
    return child;
}

void CWalkAhead::Walk::GiveUp(Folder& folder, const Idle& idle)
{
    CWalkAhead& a = m_ahead;
    std::unique_lock lock(a.m_lock);
    while (folder.lister == Folder::Lister::Helper) {
        if (!a.m_ready.wait_for(lock, kWaitSlice, [&] { return folder.lister != Folder::Lister::Helper; })) {
            lock.unlock();
            if (idle(true))
                return;
            lock.lock();
        }
    }
    folder.givenUp = true;
    // Its subfolders no helper has opened yet are left for the walk, which opens them relative
    // to this folder's handle once it has taken it back.
    for (FolderPtr& kid : folder.children)
        if (!kid->opened && kid->lister == Folder::Lister::None && kid->queued) {
            a.m_queue.erase(kid->at);
            kid->queued = false;
            kid->parent.reset();
        }
    // The rest of its listing is read now, so that no descriptor stays open for it below.
    folder.lister = Folder::Lister::Walk;
    while (!folder.done) {
        Piece piece;
        a.TakeSpareLocked(piece);
        lock.unlock();
        std::vector<FolderPtr> kids;
        bool ended = false;
        bool stopped = false;
        try {
            ended = a.ReadPiece(folder, piece, kids, kPiece, [&] { return stopped = idle(false); });
        } catch (...) {
            lock.lock();
            folder.lister = Folder::Lister::None;
            throw;
        }
        lock.lock();
        if (piece.count > 0) {
            a.m_nAheadEntries += piece.count;
            folder.pieces.push_back(std::move(piece));
        }
        a.PublishChildrenLocked(folder, kids);
        if (ended)
            a.FinishLocked(folder);
        if (stopped)
            break;
    }
    folder.lister = Folder::Lister::None;
    folder.handle.reset();
}

void CWalkAhead::Walk::TakeBack(Folder& folder, CFolderHandle handle)
{
    auto taken = std::make_shared<CFolderHandle>(std::move(handle));
    std::lock_guard lock(m_ahead.m_lock);
    folder.handle = std::move(taken);
    folder.givenUp = false;
}

void CWalkAhead::Walk::Leave(FolderPtr folder, Piece piece)
{
    CWalkAhead& a = m_ahead;
    std::vector<FolderPtr> leaving;
    std::unique_lock lock(a.m_lock);
    if (a.m_spare.size() < kMaxSpare)
        a.m_spare.push_back(std::move(piece));
    // Closing a descriptor costs as much as reading a small folder: a helper does it, unless none
    // has come by for a while.
    a.m_leaving.push_back(std::move(folder));
    if (a.m_helpers.empty() || a.m_leaving.size() >= std::min<size_t>(kMostLeaving, a.m_nMaxAheadFolders / 8))
        leaving.swap(a.m_leaving);
    lock.unlock();
}
