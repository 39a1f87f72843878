#include "gathering/gather_texts.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstring>

namespace {

// The context a translator finds these texts under.
struct FileList {
    Q_DECLARE_TR_FUNCTIONS(FileList)
};

} // namespace

QString GatherProgressText(int filesAdded)
{
    return QCoreApplication::translate("GatherTexts", "Adding files: %1 so far")
        .arg(QLocale().toString(filesAdded));
}

QString OpenFolderNoteText(bool subfolders, bool executablesOnly)
{
    if (subfolders && executablesOnly)
        return QCoreApplication::translate(
            "Gather",
            "Adds the executables of the folder and of all its subfolders (View > Options changes this).");
    if (subfolders)
        return QCoreApplication::translate(
            "Gather",
            "Adds every file of the folder and of all its subfolders (View > Options changes this).");
    if (executablesOnly)
        return QCoreApplication::translate(
            "Gather",
            "Adds the executables of the folder, not of its subfolders (View > Options changes this).");
    return QCoreApplication::translate(
        "Gather", "Adds every file of the folder, not of its subfolders (View > Options changes this).");
}

QString GatherAddedText(int newRows, int alreadyListed)
{
    const QString already = QLocale().toString(alreadyListed);
    if (newRows == 0) {
        if (alreadyListed == 0)
            return QCoreApplication::translate("Gather", "No files were added");
        if (alreadyListed == 1)
            return QCoreApplication::translate("Gather", "The file was already listed");
        return QCoreApplication::translate("Gather", "All %1 files were already listed").arg(already);
    }
    // Whole sentences for one and for more, each count an argument of its own.
    const QString added = QLocale().toString(newRows);
    if (newRows == 1) {
        if (alreadyListed == 0)
            return QCoreApplication::translate("Gather", "Added 1 file");
        if (alreadyListed == 1)
            return QCoreApplication::translate("Gather", "Added 1 file; 1 was already listed");
        return QCoreApplication::translate("Gather", "Added 1 file; %1 were already listed").arg(already);
    }
    if (alreadyListed == 0)
        return QCoreApplication::translate("Gather", "Added %1 files").arg(added);
    if (alreadyListed == 1)
        return QCoreApplication::translate("Gather", "Added %1 files; 1 was already listed").arg(added);
    return QCoreApplication::translate("Gather", "Added %1 files; %2 were already listed")
        .arg(added, already);
}

QString GatherStoppedText(int filesAdded)
{
    return QCoreApplication::translate("Gather", "Stopped after %Ln file(s)", nullptr, filesAdded);
}

QString GatherStopButtonText()
{
    return QCoreApplication::translate("Gather", "Stop");
}

QString FileListSavedText(const QString& file, int written, int leftOut)
{
    const QString saved = FileList::tr("Saved a list of %Ln file(s) to %1", nullptr, written).arg(file);
    if (leftOut == 0)
        return saved;
    //: Two clauses of one status line: what was done; what was left out.
    return FileList::tr("%1; %2").arg(
        saved, FileList::tr("left out %Ln file(s) with a line break in the name", nullptr, leftOut));
}

QString FileListErrorText(const QString& file, int error)
{
    return QCoreApplication::translate("GatherTexts", "An error occurred while reading %1.\n%2")
        .arg(file, QString::fromLocal8Bit(std::strerror(error)));
}
