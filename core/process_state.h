#pragma once
// Everything the program keeps for the whole run, in one owner: the settings values, the sort
// state, the next image index, the last dates of Set File Dates and which dates its check boxes
// change. Each use reads the current value, so a change counts from the next call on. Tests make a
// fresh one with ScopedProcessState instead of resetting values one by one.
#include "core/display_formats.h"
#include "platform/filetime.h"
#include "platform/non_copyable.h"

#include <array>
#include <string>

// The order of the rows: what the comparisons read and a column click changes.
struct SortOrder {
    // -1: never sorted; else 2 * column + direction (0 ascending, 1 descending).
    int SortState = -1;
    // The column that orders rows equal in the sort column.
    int TieBreakColumn = 0;
};

// Which dates Change Dates sets (the check boxes' states, 1 or 0): each file's dialog starts from
// them and leaves the user's choice in them for the next file and the next command.
struct DateChecks {
    int lastWrite = 1;
    int creation = 1;
    int lastAccess = 1;
};

struct ProcessState {
    // The settings that outlive a run (app/settings.h reads and writes them).
    int ShowIntro = 1;
    int SizeFormat = 1;
    int DateFormat = 1;
    int FilterNonExes = 0;
    int DeepFileOpen = 0;
    int PrintPath = 1;
    int ExportPath = 1;
    int ShowFolderColumn = 1; // the list's Folder column is shown
    std::string OpenFileFolder;
    std::string OpenFileListFolder;
    std::string OpenFileName;
    std::string OpenFileListName;

    // The rows' order, which the sorts are handed.
    SortOrder Order;
    // The image index the next file with its own icon receives; 20 at start and after Remove All.
    int NextImageIndex = 20;
    // The average character width of the application font in pixels, measured at start-up.
    int AveCharWidth = 7;

    // The last accepted UTC time of each date group (last modified, creation, last accessed),
    // offered by "Use Last Date" in every later Set File Dates dialog.
    std::array<win::FILETIME, 3> LastDates{};
    int LastDatesValid = 0;
    // Which dates the user last chose to change; carried from one dialog and command to the next.
    DateChecks ChangeChecks;

    // DateFormat and SizeFormat as the formatting takes them.
    DisplayFormats Formats() const { return DisplayFormats{DateFormat, SizeStyleOf(SizeFormat)}; }
};

// The state of this run.
ProcessState& Process();

// Puts a fresh state in place for its own life and the earlier one back afterwards.
class ScopedProcessState : private CNonCopyable {
  public:
    ScopedProcessState();
    ~ScopedProcessState();

  private:
    ProcessState m_state;
    ProcessState* m_previous;
};
