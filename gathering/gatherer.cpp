#include "gathering/gatherer.h"

#include "filelist/file_list.h"
#include "filelist/sorting.h"
#include "platform/find_data.h"
#include "platform/real_path.h"

#include <exception>
#include <utility>

CGatherer::CGatherer(CFileList& files, GatherOptions options, RecentFileSink recent, ProgressSink progress)
    : CGatherWalk(
          options,
          [this, &files](const win::WIN32_FIND_DATA& data, const std::string& path) {
              // The first walk into a list that was empty meets every path once: no look-up. The
              // data was read by this very path a moment ago: a listed row takes it as it is.
              if (m_bListWasEmpty && InFirstWalk())
                  files.AddNewFileEntry(data, path, FoundByWalk());
              else
                  files.AddFreshFileEntry(data, path, FoundByWalk());
          },
          std::move(recent), std::move(progress)),
      m_files(files), m_bListWasEmpty(files.List().GetItemCount() == 0),
      m_nRowsBefore(files.List().GetItemCount()), m_mark(files.BeginUndo()),
      m_nUncaught(std::uncaught_exceptions())
{
    m_batch.emplace(m_files.List());
}

CGatherer::~CGatherer()
{
    if (!m_bDone && std::uncaught_exceptions() > m_nUncaught)
        Abandon();
    else if (!m_bDone)
        m_files.EndUndo();
}

void CGatherer::WalkBegins(const std::string& folder)
{
    std::string real;
    if (RealPathOf(folder, real))
        m_files.List().AddGatheredFolder(real);
}

void CGatherer::Finish(SortOrder& order)
{
    // Sorted before the batch tells its rows: into an empty list they then go in order, told
    // once, with no reorder for a view to follow. A gather stopped by the user is not sorted, and
    // Esc or Stop during the sort ends it (the rows keep the order they were found in): the
    // window answers again at once, whatever the count.
    if (Cancelled())
        SortFileList(m_files.List(), order, [] { return true; });
    else
        SortFileList(m_files.List(), order, [this] { return Idle(true); });
    if (m_batch)
        m_batch->End(); // out of memory here, the batch stays open for Abandon to take the rows back
    m_batch.reset();
    m_files.EndUndo();
    m_bDone = true;
}

void CGatherer::Abandon()
{
    if (m_bDone)
        return;
    m_bDone = true;
    m_files.RollBack(m_mark);
    m_batch.reset();
}
