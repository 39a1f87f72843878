#include "output/app_printer.h"

#include <QCoreApplication>
#include <QPrinter>

#include <memory>

namespace {
std::unique_ptr<QPrinter> g_printer;
void FreeAppPrinter()
{
    g_printer.reset();
}
} // namespace

QPrinter& AppPrinter()
{
    if (!g_printer) {
        g_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer's system resources must go while the application still exists.
        qAddPostRoutine(FreeAppPrinter);
    }
    return *g_printer;
}
