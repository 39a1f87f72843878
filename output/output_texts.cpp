#include "output/output_texts.h"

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

QString PrintedToFileText(int pages, const QString& file)
{
    return QCoreApplication::translate("Print", "Printed %Ln page(s) to %1", nullptr, pages).arg(file);
}

QString PrintedOnPrinterText(int pages, const QString& printer)
{
    return QCoreApplication::translate("Print", "Printed %Ln page(s) on %1", nullptr, pages).arg(printer);
}

QString PagesNotWrittenText(const QString& file, const QString& reason)
{
    return QCoreApplication::translate("Print", "Could not write %1: %2").arg(file, reason);
}

QString NotPrintedText(const QString& printer, const QString& reason)
{
    return QCoreApplication::translate("Print", "Could not print on %1: %2").arg(printer, reason);
}

QString PrintNotStartedText()
{
    return QCoreApplication::translate("PrintCommands", "Failed to start print job.");
}

QString PrintCancelledText()
{
    return QCoreApplication::translate("Print", "Printing was cancelled.");
}

QString PrintWaitingText()
{
    return QCoreApplication::translate("Print", "The job is waiting: the printer is paused");
}

QString PrintProgressText(int done, int total)
{
    return QCoreApplication::translate("Print", "Printing page %L1 of %L2.").arg(done + 1).arg(total);
}

QString PagesNotPreparedText()
{
    return QCoreApplication::translate("QObject", "The pages could not be prepared for printing.");
}

QString JobRefusedText()
{
    return QCoreApplication::translate("PrintSpool", "the print system did not take the job");
}

QString NoSuchPrinterText()
{
    return QCoreApplication::translate("PrintSpool", "the printer does not exist");
}
