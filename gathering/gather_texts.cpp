#include "gathering/gather_texts.h"

#include <QLocale>

#include <cstring>

QString GatherProgressText(int filesAdded)
{
    return QStringLiteral("Adding files: %1 so far").arg(QLocale().toString(filesAdded));
}

QString LeftOutOfFileListText(int rows)
{
    if (rows == 1)
        return QStringLiteral("1 file was left out of the file list: its name holds a line break");
    return QStringLiteral("%1 files were left out of the file list: their names hold a line break")
        .arg(QLocale().toString(rows));
}

QString FileListErrorText(const QString& file, int error, bool writing)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    return writing ? QStringLiteral("An error occurred while writing %1.\n%2").arg(file, reason)
                   : QStringLiteral("An error occurred while reading %1.\n%2").arg(file, reason);
}
