#pragma once
// One gather of files into the list: the files chosen in Open Files, the folder walk, dropped
// items and the lines of a file list. Every row goes in through AddFileEntry inside one list
// batch, so observers hear of the inserts once; Finish sorts once.
#include "core/process_state.h"
#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "gathering/gather_walk.h"

#include <optional>

class CGatherer : public CGatherWalk {
  public:
    CGatherer(CFileList& files, GatherOptions options, RecentFileSink recent = {},
              ProgressSink progress = {});
    ~CGatherer() override;

    // Sorts the list once in order and ends the batch; a cancelled gather, or one cancelled during
    // the sort, leaves the rows unsorted (order's SortState -1). Called once, after the last item.
    void Finish(SortOrder& order);
    // Of the files handed on so far: those that became new rows, and those whose row was there
    // already (refreshed, or met twice in this gather).
    int NewRows() const { return m_files.List().GetItemCount() - m_nRowsBefore; }
    int AlreadyListed() const { return FilesAdded() - NewRows(); }
    // Puts the list back as it was before the gather (rows, refreshed records, images). A gather
    // ended by an exception (out of memory) does this itself.
    void Abandon();

  protected:
    void WalkBegins(const std::string& folder) override;

  private:
    CFileList& m_files;
    std::optional<CListBatch> m_batch;
    bool m_bListWasEmpty;
    int m_nRowsBefore;
    CFileList::Mark m_mark;
    bool m_bDone = false;
    int m_nUncaught;
};
