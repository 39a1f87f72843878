#include "kit/app_services.h"

#include "kit/help_window.h"

#include <QPrinter>

namespace {
CAppServices* g_current = nullptr;
} // namespace

CAppServices::CAppServices() : m_previous(g_current)
{
    g_current = this;
}

CAppServices::~CAppServices()
{
    delete m_helpWindow.data(); // a window the help pages were left open in
    if (g_current == this)
        g_current = m_previous;
}

CAppServices* CAppServices::Current()
{
    return g_current;
}

QPrinter& CAppServices::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

CHelpWindow* CAppServices::HelpWindow() const
{
    return static_cast<CHelpWindow*>(m_helpWindow.data());
}

void CAppServices::SetHelpWindow(CHelpWindow* window)
{
    m_helpWindow = window;
}

QPrinter& AppPrinter()
{
    return CAppServices::Current()->Printer();
}
