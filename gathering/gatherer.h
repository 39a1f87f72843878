#pragma once
// One gather of files into the list: the files chosen in Open Files, the folder walk, dropped
// items and the lines of a file list. Every row goes in through AddFileEntry inside one list
// batch, so observers hear of the inserts once; Finish sorts once.
#include "filelist/list_control.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class CFileList;
struct WIN32_FIND_DATA;

struct GatherOptions {
    bool deepFileOpen = false;  // walk subfolders
    bool filterNonExes = false; // the walk adds only executable names
};

class CGatherer {
  public:
    // Told of every file that becomes the most recent entry of the recent-file list.
    using RecentFileSink = std::function<void(const std::string& path)>;
    // Told of the number of files added so far, at most once per progress interval.
    using ProgressSink = std::function<void(int filesAdded)>;

    static constexpr std::chrono::milliseconds kProgressInterval{250};

    CGatherer(CFileList& files, GatherOptions options, RecentFileSink recent = {},
              ProgressSink progress = {});
    ~CGatherer();
    CGatherer(const CGatherer&) = delete;
    CGatherer& operator=(const CGatherer&) = delete;

    // A file the user chose by name (Open Files): added whatever its attributes. False when the
    // path names no file.
    bool AddChosenFile(const std::string& path);

    // A dropped item or a file list line: hidden and offline items are skipped, a folder is walked
    // when subfolders are, a file is added and enters the recent-file list. Returns the number of
    // files added.
    int AddNamedItem(const std::string& path);

    // The folder walk: the folder's files in the file system's order, depth first when subfolders
    // are walked. Hidden files are left out, hidden folders are walked; symlinked folders met on
    // the way are never entered (a link to a parent would never end). FIFOs, sockets and devices
    // are never added. Returns the number of files added.
    int AddFolderFiles(const std::string& folder);

    // Ends the batch and sorts the list once. Called once, after the last item.
    void Finish();

    // AddFileEntry calls so far (a path already listed refreshes its row and counts too).
    int FilesAdded() const { return m_nAdded; }

  private:
    void Add(const WIN32_FIND_DATA& data, const std::string& path);
    void Tick();

    CFileList& m_files;
    GatherOptions m_options;
    RecentFileSink m_recent;
    ProgressSink m_progress;
    std::optional<CListBatch> m_batch;
    int m_nAdded = 0;
    unsigned m_nTicks = 0;
    std::chrono::steady_clock::time_point m_nextProgress;
};
