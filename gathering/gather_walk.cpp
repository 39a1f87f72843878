#include "gathering/gather_walk.h"

#include "gathering/file_names.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"

#include <utility>
#include <vector>

namespace {

constexpr uint32_t kHiddenAndOffline = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_OFFLINE;

bool IsDotName(const std::string& name)
{
    return name == "." || name == "..";
}

// A path read from outside with a NUL in it names no file; looked up, it would name a shorter one.
bool Find(const std::string& path, WIN32_FIND_DATA& data)
{
    return path.find('\0') == std::string::npos && FindFile(path, data);
}

// One folder being walked: the entries met after its first subfolder wait here until that
// subfolder's walk is done, so that rows keep the depth-first order of the file system while
// no folder handle stays open below the current one.
struct WalkLevel {
    std::string folder;
    std::vector<FolderEntry> pending;
    size_t next = 0;
};

} // namespace

uint32_t CGatherWalk::SkippedAttributes() const
{
    return m_options.takeHidden ? FILE_ATTRIBUTE_OFFLINE : kHiddenAndOffline;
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

void CGatherWalk::Add(const WIN32_FIND_DATA& data, const std::string& path)
{
    m_sink(data, path);
    ++m_nAdded;
    Tick();
}

bool CGatherWalk::AddChosenFile(const std::string& path)
{
    Tick();
    WIN32_FIND_DATA data;
    if (m_bCancelled || !Find(path, data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    Add(data, path);
    if (m_recent)
        m_recent(path);
    return true;
}

int CGatherWalk::AddNamedItem(const std::string& path)
{
    Tick();
    WIN32_FIND_DATA data;
    if (m_bCancelled || !Find(path, data) || (data.dwFileAttributes & SkippedAttributes()))
        return 0;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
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
    std::vector<WalkLevel> stack;

    // Handles one entry of the folder on top of the stack; returns the subfolder to walk next,
    // or an empty string.
    auto visit = [this](const std::string& parent, const FolderEntry& entry) -> std::string {
        const WIN32_FIND_DATA& data = entry.data;
        switch (entry.kind) {
        case EntryKind::Folder:
            if (m_options.deepFileOpen && !entry.isSymlink && !IsDotName(data.cFileName))
                return JoinPath(parent, data.cFileName);
            return {};
        case EntryKind::File:
            if (data.dwFileAttributes & (SkippedAttributes() | FILE_ATTRIBUTE_DIRECTORY))
                return {};
            if (m_options.filterNonExes && !IsExecutableName(data.cFileName))
                return {};
            Add(data, JoinPath(parent, data.cFileName));
            return {};
        default: // FIFOs, sockets, devices, dangling links, entries that vanished
            return {};
        }
    };

    // Lists one folder: entries before its first subfolder are handled at once (for most
    // folders that is all of them); the rest wait in the level.
    auto open = [&](std::string path) {
        WalkLevel level;
        level.folder = std::move(path);
        bool deferring = false;
        std::string firstSub;
        ForEachFolderEntry(level.folder, [&](const FolderEntry& entry) {
            Tick();
            if (m_bCancelled)
                return false;
            if (deferring) {
                level.pending.push_back(entry);
                return true;
            }
            std::string sub = visit(level.folder, entry);
            if (!sub.empty()) {
                deferring = true;
                firstSub = std::move(sub);
            }
            return true;
        });
        if (m_bCancelled)
            firstSub.clear();
        stack.push_back(std::move(level));
        return firstSub;
    };

    std::string sub = open(folder);
    while (!m_bCancelled) {
        if (!sub.empty()) {
            sub = open(std::move(sub));
            continue;
        }
        if (stack.empty())
            break;
        WalkLevel& top = stack.back();
        if (top.next == top.pending.size()) {
            stack.pop_back();
            continue;
        }
        Tick();
        sub = visit(top.folder, top.pending[top.next++]);
    }
    return m_nAdded - before;
}
