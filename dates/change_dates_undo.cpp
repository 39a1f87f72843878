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
    std::set<std::pair<uint64_t, uint64_t>> done;
    for (const PriorFileDates& prior : files) {
        if (!done.insert({prior.device, prior.inode}).second)
            continue;
        const RestoreResult r = RestoreDates(prior);
        if (!r.restored) {
            result.refused.emplace_back(prior.path, r.reason);
            continue;
        }
        ++result.restored;
        const int row = list.FindByPath(prior.path);
        CFileEntry* entry = row >= 0 ? list.GetItemData(row) : nullptr;
        win::WIN32_FIND_DATA data;
        if (entry && FindFile(entry->PathString(), data)) {
            CFileList::CopyFindData(*entry, data);
            list.RedrawItems(row, row);
        }
    }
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
    const QString count = QLocale().toString(result.restored);
    std::string text = (result.restored == 1 ? UndoChangeDates::tr("Dates put back on %1 file")
                                             : UndoChangeDates::tr("Dates put back on %1 files"))
                           .arg(count)
                           .toStdString();
    if (result.refused.empty())
        return text;
    // The name stays as its bytes: it need not be UTF-8.
    const auto& [path, reason] = result.refused.front();
    text += UndoChangeDates::tr("; not on ").toStdString() + NameOfPath(path) + " (" + reason + ")";
    if (result.refused.size() > 1)
        text += UndoChangeDates::tr(" and %1 more")
                    .arg(QLocale().toString(static_cast<qulonglong>(result.refused.size() - 1)))
                    .toStdString();
    return text;
}
