/*
 * Turns each callback of a list into one string, so that a test can compare the whole course of a
 * change with a literal vector. Most callbacks go through Log, which adds the announced row count;
 * the reset and reorder callbacks write their own text. The reorder pair also keeps the paths from
 * before and the index map from after. The vectors are public so that tests can read or clear them
 * between steps.
 */
#pragma once
// An observer of a CListControl that logs every announcement, with the row count observers have
// been told of at that moment, and the row order seen just before a reorder.
#include "filelist/list_control.h"

#include <string>
#include <vector>

namespace testlist {

inline std::vector<std::string> Paths(const CListControl& list)
{
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetItemCount(); ++i)
        paths.push_back(list.GetItemData(i)->PathString());
    return paths;
}

class RecordingObserver : public IListObserver {
  public:
    // Registers itself by address and unregisters in the destructor, so the list must outlive the
    // observer: declare it after the list.
    explicit RecordingObserver(CListControl& list) : m_list(list) { m_list.AddObserver(this); }
    ~RecordingObserver() override { m_list.RemoveObserver(this); }

    void OnRowsAboutToBeInserted(int first, int count) override { Log("aboutToInsert", first, count); }
    void OnRowsInserted(int first, int count) override { Log("inserted", first, count); }
    void OnRowsAboutToBeRemoved(int first, int count) override { Log("aboutToRemove", first, count); }
    void OnRowsRemoved(int first, int count) override { Log("removed", first, count); }
    void OnAboutToReset() override { events.push_back("aboutToReset"); }
    // Gives the real item count, as there is no row range to report.
    void OnReset() override { events.push_back("reset " + std::to_string(m_list.GetItemCount())); }
    void OnRowsChanged(int first, int last) override { Log("changed", first, last); }
    void OnSelectionChanged(int first, int last) override { Log("selection", first, last); }
    void OnAboutToReorder() override
    {
        events.push_back("aboutToReorder");
        // The paths are copied here because the rows have moved by the time OnReordered runs.
        pathsBeforeReorder = Paths(m_list);
    }
    void OnReordered(const std::vector<int>& newIndexOfOld) override
    {
        events.push_back("reordered");
        lastReorder = newIndexOfOld;
    }

    std::vector<std::string> events;
    std::vector<std::string> pathsBeforeReorder;
    std::vector<int> lastReorder;

  private:
    // The second number is a row count for inserts and removals, but the last row, included, for
    // changes and selections.
    void Log(const char* what, int a, int b)
    {
        events.push_back(std::string(what) + " " + std::to_string(a) + "," + std::to_string(b) + " of " +
                         std::to_string(m_list.GetAnnouncedCount()));
    }
    CListControl& m_list;
};

} // namespace testlist
