#include "output/print_job_name.h"

#include "platform/path_rules.h"

#include <QCoreApplication>
#include <QFile>

QString PrintJobName(int rows, const std::string& listFile)
{
    if (!listFile.empty())
        return QFile::decodeName(QByteArray::fromStdString(NameOfPath(listFile)));
    return QCoreApplication::translate("Print", "Tavrel — %Ln file(s)", nullptr, rows);
}
