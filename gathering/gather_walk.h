#pragma once
// The rules of a gather without the list: which files the chosen paths, dropped items, file list
// lines and folder walks yield. Each file found is handed to a sink with its find data; the
// window's sink adds a row, the command-line tool's takes the path. Toolkit-free.
#include "platform/non_copyable.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace win {
struct WIN32_FIND_DATA;
}
struct FolderEntry;
class CWalkAhead;

struct GatherOptions {
    bool deepFileOpen = false;  // walk subfolders
    bool filterNonExes = false; // the walk adds only executables (IsExecutable)
    bool takeHidden = false;    // hidden files and named hidden items are taken too
    // Files found by a walk reach the sink with their name and attributes only (no size or times),
    // for a caller that needs only the path: the listing's own kinds spare a look at each file.
    bool namesOnly = false;
};

class CGatherWalk : private CNonCopyable {
  public:
    // Told of every file found, in the order found.
    using FileSink = std::function<void(const win::WIN32_FIND_DATA& data, const std::string& path)>;
    // Told of every file that becomes the most recent entry of the recent-file list.
    using RecentFileSink = std::function<void(const std::string& path)>;
    // Told of the number of files added so far, at most once per progress interval.
    using ProgressSink = std::function<void(int filesAdded)>;

    // Told a few times a second however the gather goes, so that its caller can answer input.
    using PollSink = std::function<void()>;

    static constexpr std::chrono::milliseconds kProgressInterval{250};
    static constexpr std::chrono::milliseconds kPollInterval{25};

    CGatherWalk(GatherOptions options, FileSink sink, RecentFileSink recent = {}, ProgressSink progress = {});
    virtual ~CGatherWalk();

    // A file the user chose by name (Open Files): added whatever its attributes. False when the
    // path names no file.
    bool AddChosenFile(const std::string& path);

    // A dropped item or a file list line: hidden and offline items are skipped, a folder is walked
    // when subfolders are, a file is added and enters the recent-file list. Returns the number of
    // files added.
    int AddNamedItem(const std::string& path);

    // The same for a path whose find data was read already: data, or null when it names nothing
    // (LookUpNamed's answer).
    int AddFoundItem(const std::string& path, const win::WIN32_FIND_DATA* data);
    // How a dropped item or a file list line is looked up: false when it names nothing.
    static bool LookUpNamed(const std::string& path, win::WIN32_FIND_DATA& data);
    // Threads worth starting beside the gather's own to read the file system ahead of it: the
    // gather's own thread is one of FileSystemThreads.
    static unsigned Helpers();
    // Called at start-up, while the process has one thread: the room that walks need in the
    // descriptor table, made where it costs nothing.
    static void PrepareProcess();

    // The folder walk: the folder's files in the file system's order, depth first when subfolders
    // are walked. Hidden files are left out, hidden folders are walked; symlinked folders met on
    // the way are never entered (a link to a parent would never end). FIFOs, sockets and devices
    // are never added. Returns the number of files added.
    int AddFolderFiles(const std::string& folder);

    // Called at most once per poll interval while the gather runs.
    void SetPollSink(PollSink poll) { m_poll = std::move(poll); }
    // Called for every step of work done for the gather outside it (false) and a few times a
    // second while waiting for such work (true): progress and polling. True when cancelled.
    bool Idle(bool waiting);
    // Ends the gather early: the walk and the sources stop at the next entry, and every later
    // call adds nothing. The files found until then stay with the sink.
    void Cancel() { m_bCancelled = true; }
    bool Cancelled() const { return m_bCancelled; }

    // Whether the file being handed to the sink comes from the first walk of this gather, begun
    // before any file was found: its paths are then new to the gather, each met once.
    bool InFirstWalk() const { return m_bFirstWalk; }

    // Whether the file being handed to the sink was found by a folder walk, not named by the user.
    bool FoundByWalk() const { return m_bVisiting; }

    // Files handed to the sink so far.
    int FilesAdded() const { return m_nAdded; }
    const GatherOptions& Options() const { return m_options; }

  protected:
    // Told of every folder a walk begins at, before its files.
    virtual void WalkBegins(const std::string& folder) { (void)folder; }

  private:
    void Add(const win::WIN32_FIND_DATA& data, const std::string& path);
    // Progress and polling: Tick for every entry, Check when waiting.
    void Tick();
    void Check();
    // One entry of a folder being walked: a file is added; true for a subfolder to walk.
    bool Visit(const std::string& parent, const FolderEntry& entry);
    uint32_t SkippedAttributes() const;

    GatherOptions m_options;
    FileSink m_sink;
    RecentFileSink m_recent;
    ProgressSink m_progress;
    PollSink m_poll;
    bool m_bCancelled = false;
    bool m_bWalked = false;    // a folder walk has begun
    bool m_bFirstWalk = false; // inside the first walk, begun before any file was found
    bool m_bVisiting = false;  // handing on a file a walk found
    int m_nAdded = 0;
    unsigned m_nTicks = 0;
    std::chrono::steady_clock::time_point m_nextProgress;
    std::chrono::steady_clock::time_point m_nextPoll;
    std::unique_ptr<CWalkAhead> m_ahead; // the helpers reading folders ahead, once a walk needs them
    std::string m_strPathScratch;        // the path of the file being handed on, its buffer used again
};
