#include "dates/change_dates_undo.h"

#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <set>
#include <utility>

void CChangeDatesUndo::CRecording::Add(const PriorFileDates& prior)
{
    if (!m_bStarted) {
        m_undo.m_files.clear();
        m_bStarted = true;
    }
    m_undo.m_files.push_back(prior);
}

UndoChangeDatesResult CChangeDatesUndo::Undo(CListControl& list)
{
    UndoChangeDatesResult result;
    std::vector<PriorFileDates> files = std::move(m_files);
    m_files.clear();
    // A file listed under two names (a link and its target) was recorded once per name; the first
    // record holds the dates it had before the run.
    std::set<std::pair<uint64_t, uint64_t>> done;
    std::set<std::pair<uint32_t, uint64_t>> restored;
    for (const PriorFileDates& prior : files) {
        if (!done.insert({prior.device, prior.inode}).second)
            continue;
        const RestoreResult r = RestoreDates(prior);
        if (!r.restored) {
            result.refused.emplace_back(prior.path, r.reason);
            continue;
        }
        ++result.restored;
        restored.insert({PackDevice(prior.device), prior.inode});
    }
    if (restored.empty())
        return result;
    // Every row that shows a file given its dates back is read again, whichever name it has.
    int first = -1, last = -1;
    const int rows = list.GetItemCount();
    for (int row = 0; row < rows; ++row) {
        CFileEntry* entry = list.GetItemData(row);
        if (!entry || !restored.contains({entry->m_nDevice, entry->m_nInode}))
            continue;
        win::WIN32_FIND_DATA data;
        if (!FindFile(entry->PathString(), data))
            continue;
        CFileList::CopyFindData(*entry, data);
        if (first < 0)
            first = row;
        last = row;
    }
    if (first >= 0)
        list.RedrawItems(first, last);
    return result;
}

namespace {

// The context a translator finds these texts under.
struct UndoChangeDates {
    Q_DECLARE_TR_FUNCTIONS(UndoChangeDates)
};

} // namespace

std::string UndoChangeDatesSummary(const UndoChangeDatesResult& result)
{
    const int n = result.restored;
    if (result.refused.empty())
        return UndoChangeDates::tr("Dates put back on %Ln file(s)", nullptr, n).toStdString();
    const auto& [path, reason] = result.refused.front();
    const QString name = QString::fromStdString(NameOfPath(path));
    const QString why = QString::fromStdString(reason);
    const int more = static_cast<int>(result.refused.size() - 1);
    if (more == 0)
        return UndoChangeDates::tr("Dates put back on %Ln file(s); not on %1 (%2)", nullptr, n)
            .arg(name, why)
            .toStdString();
    return UndoChangeDates::tr("Dates put back on %Ln file(s); not on %1 (%2) and %3 more", nullptr, n)
        .arg(name, why, QLocale().toString(more))
        .toStdString();
}
