#include "dates/change_file.h"

#include "platform/find_data.h"

#include <QCoreApplication>

FileIdentity IdentityOf(const CFileEntry& entry, const std::vector<std::string>& gathered)
{
    const std::vector<std::string>* within = nullptr;
    if (entry.m_bLink && entry.m_bWalkLink)
        within = &gathered;
    // The record's creation time is the birth time wherever statx gives one, and compared only there.
    return FileIdentity{
        UnpackDevice(entry.m_nDevice), entry.m_nInode,      entry.m_bLink, FileTimeToU64(entry.m_ftCreation),
        entry.m_nGeneration,           entry.m_bGeneration, within};
}

FileStampResult ChangeFileDates(CFileStamper& stamper, CFileEntry& entry, const DatesToApply& dates,
                                const std::vector<std::string>& gathered)
{
    StampTimes times;
    if (dates.changeCreation)
        times.creation = &dates.creation;
    if (dates.changeLastAccess)
        times.lastAccess = &dates.lastAccess;
    if (dates.changeLastWrite)
        times.lastWrite = &dates.lastWrite;
    FileStampResult r = stamper.Stamp(entry.PathString(), IdentityOf(entry, gathered), times);
    if (r.readBack) {
        // The row shows what the file stores, which may not be what was asked.
        entry.m_nSize = r.after.size;
        entry.m_ftLastWrite = r.after.lastWrite;
        entry.m_ftLastAccess = r.after.lastAccess;
        entry.m_ftCreation = r.after.creation;
    }
    return r;
}

std::string NotChangedReason(StampOutcome outcome)
{
    const char* text = nullptr;
    switch (outcome) {
    case StampOutcome::Changed:
        return {};
    case StampOutcome::StoredDifferently:
        text = QT_TRANSLATE_NOOP("ChangeDates", "stored differently (the file system's limits)");
        break;
    case StampOutcome::ReadOnly:
        text = QT_TRANSLATE_NOOP("ChangeDates", "read-only");
        break;
    case StampOutcome::Replaced:
        text = QT_TRANSLATE_NOOP("ChangeDates", "replaced since it was listed");
        break;
    case StampOutcome::Missing:
        text = QT_TRANSLATE_NOOP("ChangeDates", "no longer there");
        break;
    case StampOutcome::Denied:
        text = QT_TRANSLATE_NOOP("ChangeDates", "access denied");
        break;
    case StampOutcome::Outside:
        text = QT_TRANSLATE_NOOP("ChangeDates", "link to a file outside the folder");
        break;
    case StampOutcome::Failed:
        text = QT_TRANSLATE_NOOP("ChangeDates", "refused by the file system");
        break;
    }
    return QCoreApplication::translate("ChangeDates", text).toStdString();
}
