#include "output/print_job_name.h"

#include "platform/path_rules.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

QString PrintJobName(int rows, const std::string& listFile)
{
    if (!listFile.empty())
        return QFile::decodeName(QByteArray::fromStdString(NameOfPath(listFile)));
    const QString count = QLocale().toString(rows);
    return rows == 1 ? QCoreApplication::translate("Print", "Tavrel — %1 file").arg(count)
                     : QCoreApplication::translate("Print", "Tavrel — %1 files").arg(count);
}
