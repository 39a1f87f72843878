#include "dates/change_dates.h"

#include "app/process_state.h"
#include "dates/change_file.h"

#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "res/resource_ids.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

// Files changed after "Apply To All Files" are repainted in runs of this many, not one by one.
constexpr int kRedrawRun = 4096;

struct TimesToApply {
    win::FILETIME lastWrite, lastAccess, creation;
};

// Changes one row's file and counts what happened.
void ChangeRow(CFileStamper& stamper, int row, CFileEntry& entry, const TimesToApply& apply,
               ChangeDatesResult& result, const PriorDatesSink& onChanged)
{
    const DatesToApply dates{apply.lastWrite,
                             apply.lastAccess,
                             apply.creation,
                             Process().ChangeLastWrite != 0,
                             Process().ChangeLastAccess != 0,
                             Process().ChangeCreation != 0};
    const FileStampResult r = ChangeFileDates(stamper, entry, dates);
    if (onChanged && (r.set.lastWrite || r.set.lastAccess || r.set.creation))
        onChanged(PriorFileDates{entry.m_strPath, r.before.device, r.before.inode, r.before.lastWrite,
                                 r.before.lastAccess, r.before.creation});
    if (ChangedAsAsked(r)) {
        ++result.changed;
    } else {
        ++result.notChanged;
        ++result.notChangedBy[static_cast<size_t>(r.outcome)];
        result.notChangedRows.push_back(row);
    }
    if (r.creationUnsupported)
        ++result.creationUnsupported;
}

// Rows changed since the last repaint, painted as one range.
class PendingRedraw {
  public:
    explicit PendingRedraw(CListControl& list) : m_list(list) {}
    ~PendingRedraw() { Flush(); }
    PendingRedraw(const PendingRedraw&) = delete;
    PendingRedraw& operator=(const PendingRedraw&) = delete;
    void Add(int row)
    {
        if (m_first < 0)
            m_first = row;
        m_last = row;
        if (++m_count >= kRedrawRun)
            Flush();
    }
    void Flush()
    {
        if (m_first >= 0)
            m_list.RedrawItems(m_first, m_last);
        m_first = m_last = -1;
        m_count = 0;
    }

  private:
    CListControl& m_list;
    int m_first = -1;
    int m_last = -1;
    int m_count = 0;
};

QString Count(int n)
{
    return QLocale().toString(n);
}

QString Files(int n)
{
    return n == 1 ? QCoreApplication::translate("ChangeDates", "%1 file").arg(Count(n))
                  : QCoreApplication::translate("ChangeDates", "%1 files").arg(Count(n));
}

// Ends the busy state on every way out of the command.
class BusyGuard {
  public:
    explicit BusyGuard(const ShowBusy& show) : m_show(show) {}
    ~BusyGuard()
    {
        if (m_busy)
            m_show(false);
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    void Start()
    {
        if (m_show && !m_busy) {
            m_busy = true;
            m_show(true);
        }
    }

  private:
    const ShowBusy& m_show;
    bool m_busy = false;
};

} // namespace

ChangeDatesResult ChangeDates(CListControl& list, const RunDatesDialog& runDialog,
                              const PriorDatesSink& onChanged, const ShowBusy& showBusy)
{
    ChangeDatesResult result;
    const int selected = list.GetSelectedCount();
    if (selected == 0)
        return result;
    const int rows = list.GetItemCount();
    bool applyAll = false;
    TimesToApply apply{};
    BusyGuard busy(showBusy); // only while no dialog is up
    CFileStamper stamper;
    PendingRedraw redraw(list);

    for (int i = 0; i < rows; ++i) {
        CFileEntry* entry = list.GetItemData(i);
        if (!entry || !list.IsSelected(i))
            continue;
        if (!applyAll) {
            CSetDatesData io;
            io.m_bSkip = selected > 1 ? 1 : 0;
            io.m_ftLastWrite = entry->m_ftLastWrite;
            io.m_ftLastAccess = entry->m_ftLastAccess;
            io.m_ftCreation = entry->m_ftCreation;
            io.m_bChangeLastWrite = Process().ChangeLastWrite;
            io.m_bChangeCreation = Process().ChangeCreation;
            io.m_bChangeLastAccess = Process().ChangeLastAccess;
            const int answer = runDialog(std::string(entry->Name()), io);
            Process().ChangeLastWrite = io.m_bChangeLastWrite;
            Process().ChangeCreation = io.m_bChangeCreation;
            Process().ChangeLastAccess = io.m_bChangeLastAccess;
            if (answer == static_cast<int>(win::kIdCancel)) {
                result.cancelled = true;
                break;
            }
            if (io.m_bSkip)
                continue;
            if (io.m_bApplyAll) {
                applyAll = true;
                busy.Start();
            } else if (answer != static_cast<int>(win::kIdOk)) {
                continue;
            }
            apply = {io.m_ftLastWrite, io.m_ftLastAccess, io.m_ftCreation};
        }
        ChangeRow(stamper, i, *entry, apply, result, onChanged);
        redraw.Add(i);
        if (!applyAll)
            redraw.Flush(); // the next dialog shows over a row that already shows its new dates
    }
    return result;
}

int SelectNotChanged(CListControl& list, const ChangeDatesResult& result)
{
    if (result.notChangedRows.empty())
        return -1;
    list.SetSelectedRange(0, list.GetItemCount() - 1, false);
    // Rows come top to bottom: neighbours join into one range.
    const std::vector<int>& rows = result.notChangedRows;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        list.SetSelectedRange(rows[i], rows[j], true);
        i = j + 1;
    }
    return rows.front();
}

std::string ChangeDatesSummary(const ChangeDatesResult& result, bool selected)
{
    // The reasons in the order the summary names them.
    static constexpr StampOutcome kOrder[] = {StampOutcome::ReadOnly, StampOutcome::Replaced,
                                              StampOutcome::Missing,  StampOutcome::Denied,
                                              StampOutcome::Failed,   StampOutcome::StoredDifferently};
    QString text;
    if (result.notChanged > 0) {
        QStringList reasons;
        for (const StampOutcome outcome : kOrder) {
            const int n = result.notChangedBy[static_cast<size_t>(outcome)];
            if (n > 0)
                reasons << Count(n) + QLatin1Char(' ') + QString::fromStdString(NotChangedReason(outcome));
        }
        text = QCoreApplication::translate("ChangeDates", "%1 not changed: %2")
                   .arg(Files(result.notChanged), reasons.join(QStringLiteral(", ")));
    }
    if (result.creationUnsupported > 0) {
        const QString creation =
            QCoreApplication::translate("ChangeDates", "creation date not supported on %1")
                .arg(Files(result.creationUnsupported));
        if (text.isEmpty())
            text = creation.left(1).toUpper() + creation.mid(1);
        else
            text += QStringLiteral("; ") + creation;
    }
    if (selected && result.notChanged > 0)
        text += QCoreApplication::translate("ChangeDates", " \u2014 they are selected");
    return text.toStdString();
}
