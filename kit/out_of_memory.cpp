#include "kit/out_of_memory.h"

#include "kit/prompts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>

void ReportOutOfMemory(QWidget* parent, const QString& what)
{
    prompts::ShowMessage(
        parent, QCoreApplication::translate("CMainFrame", "Not enough memory to finish: %1").arg(what),
        ResString(IDS_APP_TITLE));
}
