#include "gathering/gather_walk.h"

#include "gathering/file_names.h"
#include "gathering/walk_ahead.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"
#include "platform/processors.h"

#include <algorithm>

#include <utility>
#include <vector>

namespace {

constexpr uint32_t kHiddenAndOffline = win::kFileAttributeHidden | win::kFileAttributeOffline;

bool IsDotName(const std::string& name)
{
    return name == "." || name == "..";
}

// A path read from outside with a NUL in it names no file; looked up, it would name a shorter one.
bool Find(const std::string& path, win::WIN32_FIND_DATA& data)
{
    return path.find('\0') == std::string::npos && FindFile(path, data);
}

// Open folder handles a walk keeps at most, however deep the tree.
constexpr int kMaxOpenFolders = 64;

} // namespace

uint32_t CGatherWalk::SkippedAttributes() const
{
    return m_options.takeHidden ? win::kFileAttributeOffline : kHiddenAndOffline;
}

CGatherWalk::CGatherWalk(GatherOptions options, FileSink sink, RecentFileSink recent, ProgressSink progress)
    : m_options(options), m_sink(std::move(sink)), m_recent(std::move(recent)),
      m_progress(std::move(progress)), m_nextProgress(std::chrono::steady_clock::now() + kProgressInterval),
      m_nextPoll(std::chrono::steady_clock::now() + kPollInterval)
{
}

CGatherWalk::~CGatherWalk() = default;

void CGatherWalk::Tick()
{
    // Reading the clock for every entry would cost more than the entry; every 64th is plenty.
    if ((!m_progress && !m_poll) || (++m_nTicks & 63) != 0)
        return;
    Check();
}

void CGatherWalk::Check()
{
    const auto now = std::chrono::steady_clock::now();
    if (m_progress && now >= m_nextProgress) {
        m_nextProgress = now + kProgressInterval;
        m_progress(m_nAdded);
    }
    if (m_poll && now >= m_nextPoll) {
        m_poll();
        m_nextPoll = std::chrono::steady_clock::now() + kPollInterval;
    }
}

void CGatherWalk::Add(const win::WIN32_FIND_DATA& data, const std::string& path)
{
    m_sink(data, path);
    ++m_nAdded;
    Tick();
}

bool CGatherWalk::AddChosenFile(const std::string& path)
{
    Tick();
    win::WIN32_FIND_DATA data;
    if (m_bCancelled || !Find(path, data) || (data.dwFileAttributes & win::kFileAttributeDirectory))
        return false;
    Add(data, path);
    if (m_recent)
        m_recent(path);
    return true;
}

bool CGatherWalk::LookUpNamed(const std::string& path, win::WIN32_FIND_DATA& data)
{
    return Find(path, data);
}

unsigned CGatherWalk::Helpers()
{
    return FileSystemThreads() - 1;
}

void CGatherWalk::PrepareProcess()
{
    CWalkAhead::MakeDescriptorRoomForWalks();
}

bool CGatherWalk::Idle(bool waiting)
{
    if (waiting)
        Check();
    else
        Tick();
    return m_bCancelled;
}

int CGatherWalk::AddNamedItem(const std::string& path)
{
    if (m_bCancelled)
        return 0;
    win::WIN32_FIND_DATA data;
    return AddFoundItem(path, Find(path, data) ? &data : nullptr);
}

int CGatherWalk::AddFoundItem(const std::string& path, const win::WIN32_FIND_DATA* found)
{
    Tick();
    if (m_bCancelled || !found || (found->dwFileAttributes & SkippedAttributes()))
        return 0;
    const win::WIN32_FIND_DATA& data = *found;
    if (data.dwFileAttributes & win::kFileAttributeDirectory) {
        // The folder itself is walked even when it is a link: the user named it.
        if (m_options.deepFileOpen && !IsDotName(data.cFileName))
            return AddFolderFiles(path);
        return 0;
    }
    Add(data, path);
    if (m_recent)
        m_recent(path);
    return 1;
}

bool CGatherWalk::Visit(const std::string& parent, const FolderEntry& entry)
{
    const win::WIN32_FIND_DATA& data = entry.data;
    switch (entry.kind) {
    case EntryKind::Folder:
        return m_options.deepFileOpen && CWalkAhead::Enters(entry) && !IsDotName(data.cFileName);
    case EntryKind::File:
        if (data.dwFileAttributes & (SkippedAttributes() | win::kFileAttributeDirectory))
            return false;
        JoinPathInto(m_strPathScratch, parent, data.cFileName);
        if (m_options.filterNonExes && !IsExecutable(data.cFileName, m_strPathScratch))
            return false;
        m_bVisiting = true;
        {
            struct Done {
                bool& flag;
                ~Done() { flag = false; }
            } done{m_bVisiting};
            Add(data, m_strPathScratch);
        }
        return false;
    default: // FIFOs, sockets, devices, dangling links, entries that vanished
        return false;
    }
}

int CGatherWalk::AddFolderFiles(const std::string& folder)
{
    const int before = m_nAdded;
    if (m_bCancelled)
        return 0;
    const bool outerFirst = m_bFirstWalk;
    m_bFirstWalk = outerFirst || (!m_bWalked && m_nAdded == 0);
    m_bWalked = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_bFirstWalk, outerFirst};

    CFolderHandle root = CFolderHandle::Open(folder);
    if (!root.IsOpen())
        return 0;
    WalkBegins(folder);
    if (!m_ahead)
        m_ahead = std::make_unique<CWalkAhead>(Helpers());
    CWalkAhead::Walk walk(*m_ahead, std::move(root), folder, m_options.deepFileOpen, m_options.namesOnly);
    const CWalkAhead::Idle idle = [this](bool waiting) { return Idle(waiting); };

    // The folders the walk is in, root first. Only so many handles stay open: past that, the
    // level nearest the root gives its handle up and takes it back through ".." from its child
    // when the walk returns to it.
    struct Level {
        CWalkAhead::FolderPtr folder;
        CWalkAhead::Piece piece;
        size_t next = 0;
        FolderId id; // which folder the handle held, once given up
    };
    std::vector<Level> stack;
    stack.push_back(Level{walk.Root(), {}, 0, {}});
    int openHandles = 1;
    const CFolderHandle closed;
    while (!m_bCancelled && !stack.empty()) {
        Level& top = stack.back();
        if (top.next < top.piece.count) {
            Tick();
            const FolderEntry& entry = top.piece.entries[top.next++];
            if (!Visit(walk.PathOf(*top.folder), entry))
                continue;
            // A level whose handle could not be had back opens no subfolder of its own.
            const CFolderHandle* handle = walk.Handle(*top.folder);
            CWalkAhead::FolderPtr child = walk.EnterChild(*top.folder, handle ? *handle : closed, idle);
            if (!child)
                continue;
            stack.push_back(Level{std::move(child), {}, 0, {}});
            if (++openHandles > kMaxOpenFolders) {
                for (Level& level : stack)
                    if (const CFolderHandle* open = walk.Handle(*level.folder)) {
                        level.id = open->Id();
                        walk.GiveUp(*level.folder, idle);
                        --openHandles;
                        break;
                    }
            }
            continue;
        }
        top.next = 0;
        if (walk.NextPiece(*top.folder, top.piece, idle))
            continue;
        Level done = std::move(stack.back());
        stack.pop_back();
        const CFolderHandle* doneHandle = walk.Handle(*done.folder);
        if (!stack.empty() && !walk.Handle(*stack.back().folder) && doneHandle) {
            CFolderHandle parent = doneHandle->OpenParent(stack.back().id);
            if (parent.IsOpen()) {
                walk.TakeBack(*stack.back().folder, std::move(parent));
                ++openHandles;
            }
        }
        if (doneHandle)
            --openHandles;
        walk.Leave(std::move(done.folder), std::move(done.piece));
    }
    return m_nAdded - before;
}
