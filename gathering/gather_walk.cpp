#include "gathering/gather_walk.h"

#include "gathering/file_names.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"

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

// One folder being walked: the entries met after its first subfolder wait here until that
// subfolder's walk is done, so that rows keep the depth-first order of the file system while
// no folder handle stays open below the current one.
struct WalkLevel {
    std::string folder;
    CFolderHandle handle; // closed when given up for the limit on open handles
    FolderId id;          // which folder the handle held, once given up
    std::vector<FolderEntry> pending;
    size_t next = 0;
};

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

int CGatherWalk::AddNamedItem(const std::string& path)
{
    Tick();
    win::WIN32_FIND_DATA data;
    if (m_bCancelled || !Find(path, data) || (data.dwFileAttributes & SkippedAttributes()))
        return 0;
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
    std::vector<WalkLevel> stack;
    int openHandles = 0;

    // Handles one entry of the folder on top of the stack; returns whether it is a subfolder to
    // walk next.
    auto visit = [this](const std::string& parent, const FolderEntry& entry) {
        const win::WIN32_FIND_DATA& data = entry.data;
        switch (entry.kind) {
        case EntryKind::Folder:
            return m_options.deepFileOpen && !entry.isSymlink && !IsDotName(data.cFileName);
        case EntryKind::File:
            if (data.dwFileAttributes & (SkippedAttributes() | win::kFileAttributeDirectory))
                return false;
            if (m_options.filterNonExes && !IsExecutableName(data.cFileName))
                return false;
            JoinPathInto(m_strPathScratch, parent, data.cFileName);
            Add(data, m_strPathScratch);
            return false;
        default: // FIFOs, sockets, devices, dangling links, entries that vanished
            return false;
        }
    };

    // Lists one opened folder: entries before its first subfolder are handled at once (for most
    // folders that is all of them); the rest wait in the level. Returns the first subfolder's
    // name, or an empty string.
    auto list = [&](WalkLevel& level) {
        bool deferring = false;
        std::string firstSub;
        ForEachEntryOf(
            level.handle, level.folder,
            [&](const FolderEntry& entry) {
                Tick();
                if (m_bCancelled)
                    return false;
                if (deferring) {
                    level.pending.push_back(entry);
                    return true;
                }
                if (visit(level.folder, entry)) {
                    deferring = true;
                    firstSub = entry.data.cFileName;
                }
                return true;
            },
            m_options.namesOnly);
        return m_bCancelled ? std::string() : firstSub;
    };

    // Goes down into a subfolder of the top level, opened relative to it. Only so many handles
    // stay open: past that, the level nearest the root gives its handle up and takes it back
    // through ".." from its child when the walk returns to it.
    auto descend = [&](const std::string& name) {
        WalkLevel& parent = stack.back();
        WalkLevel child;
        child.folder = JoinPath(parent.folder, name);
        child.handle = parent.handle.OpenChild(name);
        if (!child.handle.IsOpen())
            return std::string();
        if (++openHandles > kMaxOpenFolders) {
            for (WalkLevel& level : stack)
                if (level.handle.IsOpen()) {
                    level.id = level.handle.Id();
                    level.handle.Close();
                    --openHandles;
                    break;
                }
        }
        stack.push_back(std::move(child));
        return list(stack.back());
    };

    auto ascend = [&] {
        WalkLevel done = std::move(stack.back());
        stack.pop_back();
        if (!stack.empty() && !stack.back().handle.IsOpen() && done.handle.IsOpen()) {
            stack.back().handle = done.handle.OpenParent(stack.back().id);
            if (stack.back().handle.IsOpen())
                ++openHandles;
        }
        if (done.handle.IsOpen())
            --openHandles;
    };

    {
        WalkLevel root;
        root.folder = folder;
        root.handle = CFolderHandle::Open(folder);
        if (!root.handle.IsOpen())
            return 0;
        ++openHandles;
        stack.push_back(std::move(root));
    }
    std::string sub = list(stack.back());
    while (!m_bCancelled) {
        if (!sub.empty()) {
            sub = descend(sub);
            continue;
        }
        if (stack.empty())
            break;
        WalkLevel& top = stack.back();
        if (top.next == top.pending.size()) {
            ascend();
            continue;
        }
        Tick();
        const FolderEntry& entry = top.pending[top.next++];
        // A level whose handle could not be had back cannot open its subfolders safely.
        if (visit(top.folder, entry) && top.handle.IsOpen())
            sub = entry.data.cFileName;
    }
    return m_nAdded - before;
}
