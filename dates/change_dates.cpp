#include "dates/change_dates.h"

#include "app/process_state.h"
#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "platform/file_times.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"

#include <optional>

namespace {

struct TimesToApply {
    FILETIME lastWrite, lastAccess, creation;
};

// A zero time means the record holds no such time: writing it would date the file 1601.
const FILETIME* Given(const FILETIME& ft)
{
    return IsZeroFileTime(ft) ? nullptr : &ft;
}

// Writes the asked-for times into one file and reads the file back into its record. A date that is
// not to change is left to the file as it is now, not written back from the record: the record may
// be older than the file (edited since it was listed), and writing it back would turn the file's
// modified date back to before that edit.
void ChangeFile(CFileEntry& entry, const TimesToApply& apply, ChangeDatesResult& result,
                const PriorDatesSink& onChanged)
{
    const bool changeWrite = Process().ChangeLastWrite != 0;
    const bool changeAccess = Process().ChangeLastAccess != 0;
    const bool changeCreation = Process().ChangeCreation != 0;

    CWritableFile file;
    if (!file.Open(entry.m_strPath)) {
        ++result.notChanged;
        return;
    }
    const FileTimesSet set = file.SetFileTime(changeCreation ? Given(apply.creation) : nullptr,
                                              changeAccess ? Given(apply.lastAccess) : nullptr,
                                              changeWrite ? Given(apply.lastWrite) : nullptr);
    const OpenedFileFacts before = file.Opened();
    file.Close();
    if (onChanged && (set.lastWrite || set.lastAccess || set.creation))
        onChanged(PriorFileDates{entry.m_strPath, before.device, before.inode, before.lastWrite,
                                 before.lastAccess, before.creation});

    if ((changeWrite && !set.lastWrite) || (changeAccess && !set.lastAccess))
        ++result.notChanged;
    else
        ++result.changed;
    if (changeCreation && !set.creation)
        ++result.creationUnsupported;

    WIN32_FIND_DATA data;
    if (FindFile(entry.m_strPath, data)) {
        CFileList::CopyFindData(entry, data);
        return;
    }
    // Gone before it could be read back: the record keeps the times the file took.
    if (set.lastWrite)
        entry.m_ftLastWrite = apply.lastWrite;
    if (set.lastAccess)
        entry.m_ftLastAccess = apply.lastAccess;
    if (set.creation)
        entry.m_ftCreation = apply.creation;
}

std::string CountOfFiles(int n)
{
    return std::to_string(n) + (n == 1 ? " file" : " files");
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
            if (answer == static_cast<int>(IDCANCEL)) {
                result.cancelled = true;
                break;
            }
            if (io.m_bSkip)
                continue;
            if (io.m_bApplyAll) {
                applyAll = true;
                busy.Start();
            } else if (answer != static_cast<int>(IDOK)) {
                continue;
            }
            apply = {io.m_ftLastWrite, io.m_ftLastAccess, io.m_ftCreation};
        }
        ChangeFile(*entry, apply, result, onChanged);
        list.RedrawItems(i, i);
    }
    return result;
}

std::string ChangeDatesSummary(const ChangeDatesResult& result)
{
    std::string text;
    if (result.notChanged > 0)
        text = CountOfFiles(result.notChanged) + " could not be changed";
    if (result.creationUnsupported > 0) {
        if (text.empty())
            text = "Creation date not supported on " + CountOfFiles(result.creationUnsupported);
        else
            text += "; creation date not supported on " + CountOfFiles(result.creationUnsupported);
    }
    return text;
}
