#include "output/export_texts.h"

#include "core/write_failure_text.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The context a translator finds these texts under.
struct Export {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

} // namespace

QString ExportDoneText(const QString& file, const ExportResult& result)
{
    const QString rows = QLocale().toString(result.written);
    QString text = result.written == 1 ? Export::tr("Exported 1 file to %1").arg(file)
                                       : Export::tr("Exported %1 files to %2").arg(rows, file);
    if (result.leftOut == 1)
        text += Export::tr("; 1 file was left out: its name holds a tab or a line break");
    else if (result.leftOut > 1)
        text += Export::tr("; %1 files were left out: their names hold a tab or a line break")
                    .arg(QLocale().toString(result.leftOut));
    return text;
}

QString ExportFailedText(const QString& file, const ExportResult& result)
{
    return WriteFailedText(file, result.failure);
}
