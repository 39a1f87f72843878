#include "output/print_commands.h"

#include "app/prompts.h"
#include "app/wait_cursor.h"
#include "output/app_printer.h"
#include "output/list_print.h"
#include "output/print_prompts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

bool PrintFileList(CListPrint& print, QWidget* parent, bool direct)
{
    CPrintInfo info;
    info.m_bDirect = direct;
    if (!print.OnPreparePrinting(info, parent))
        return false;
    bool started = false;
    {
        CWaitCursor wait;
        started = RunPrintJob(print, info);
    }
    if (info.m_bToFile)
        info.m_pPrinter->setOutputFileName(QString());
    if (!started)
        prompts::ShowMessage(parent, QStringLiteral("Failed to start print job."),
                             QString::fromStdString(LoadResString(IDS_APP_TITLE)));
    return started;
}

void PreviewFileList(CListPrint& print, QWidget* parent)
{
    CPrintInfo info;
    info.m_bPreview = true;
    if (!print.OnPreparePrinting(info, parent))
        return;
    QPrintPreviewDialog dialog(info.m_pPrinter, parent);
    // Room for a readable page: most of the screen, as a document window would get.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 4 / 5);
    // The preview paints the pages again whenever it needs them (zoom, page setup).
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&print, &info](QPrinter* printer) {
                         CPrintInfo job = info;
                         job.m_pPrinter = printer;
                         RunPrintJob(print, job);
                     });
    printprompts::RunPreviewDialog(dialog);
}

void PrintSetup(QWidget* parent)
{
    printprompts::RunPageSetupDialog(parent, AppPrinter());
}
