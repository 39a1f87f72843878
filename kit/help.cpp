#include "kit/help.h"

#include "kit/help_window.h"
#include "res/resource_ids.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace {
HelpViewer& Viewer()
{
    static HelpViewer viewer;
    return viewer;
}
} // namespace

unsigned HelpTopicFor(uint32_t dwData)
{
    const uint32_t n = dwData - HID_BASE_RESOURCE;
    switch (n) {
    case IDD_FILE_VERSION:
    case IDD_FILE_DEPENDENT:
    case IDD_FILE_GENERAL:
        return IDH_FILE_DETAILS;
    case IDD_SET_FILE_DATES:
        return IDH_SET_FILE_DATES;
    case IDD_OPTIONS:
        return IDH_OPTIONS;
    default:
        return IDH_CONTENTS;
    }
}

void AppWinHelp(uint32_t dwData, unsigned)
{
    // The bundled pages have one way of showing a topic, whatever the caller's command asked.
    ShowHelpTopic(HelpTopicFor(dwData));
}

void ShowHelpTopic(unsigned topic)
{
    if (Viewer()) {
        Viewer()(topic);
        return;
    }
    CHelpWindow::Show(topic);
}

void InstallHelpKey(QWidget* widget, unsigned resourceId)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), widget); // owned by widget
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, widget,
                     [resourceId] { AppWinHelp(HID_BASE_RESOURCE + resourceId, win::kHelpContext); });
}

void SetHelpViewer(HelpViewer viewer)
{
    Viewer() = std::move(viewer);
}
