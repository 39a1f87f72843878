#include "output/export_texts.h"

#include "core/write_failure_text.h"

#include <QCoreApplication>

namespace {

// The context a translator finds these texts under.
struct Export {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

} // namespace

QString ExportDoneText(const QString& file, const ExportResult& result)
{
    const QString exported = Export::tr("Exported %Ln file(s) to %1", nullptr, result.written).arg(file);
    if (result.leftOut == 0)
        return exported;
    //: Two clauses of one status line: what was done; what was left out.
    return Export::tr("%1; %2").arg(
        exported,
        Export::tr("left out %Ln file(s) with a tab or a line break in the name", nullptr, result.leftOut));
}

QString ExportFailedText(const QString& file, const ExportResult& result)
{
    return WriteFailedText(file, result.failure);
}
