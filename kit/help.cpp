#include "kit/help.h"

#include "kit/help_window.h"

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

HelpTopic HelpTopicOf(unsigned resourceId)
{
    switch (resourceId) {
    case IDD_FILE_VERSION:
    case IDD_FILE_DEPENDENT:
    case IDD_FILE_GENERAL:
        return HelpTopic::FileDetails;
    case IDD_SET_FILE_DATES:
        return HelpTopic::SetFileDates;
    case IDD_OPTIONS:
        return HelpTopic::Options;
    default:
        return HelpTopic::Contents;
    }
}

void ShowHelp(HelpTopic topic)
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
    const HelpTopic topic = HelpTopicOf(resourceId);
    QObject::connect(shortcut, &QShortcut::activated, widget, [topic] { ShowHelp(topic); });
}

void SetHelpViewer(HelpViewer viewer)
{
    Viewer() = std::move(viewer);
}
