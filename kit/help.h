#pragma once
// Help: a topic by name shows its bundled page in the help window. A window that knows only its
// resource number (a dialog, a sheet's page) has its topic looked up by it.
#include "res/resource_ids.h"

#include <functional>

class QWidget;

// The bundled pages, numbered as the help files number their topics.
enum class HelpTopic : unsigned {
    Contents = IDH_CONTENTS,
    QuickTips = IDH_QUICK_TIPS,
    SetFileDates = IDH_SET_FILE_DATES,
    Options = IDH_OPTIONS,
    FileDetails = IDH_FILE_DETAILS,
};

// The topic of the window with resource number resourceId: the Version and Dependent Files pages
// count as the File Details sheet; Set File Dates and Options have their own; anything else shows
// the contents.
HelpTopic HelpTopicOf(unsigned resourceId);
// Shows topic in the help window.
void ShowHelp(HelpTopic topic);

// F1 in widget (a dialog, a sheet or a page) shows the topic of resourceId.
void InstallHelpKey(QWidget* widget, unsigned resourceId);

// Tests watch which topic was asked for instead of opening the window.
using HelpViewer = std::function<void(HelpTopic topic)>;
void SetHelpViewer(HelpViewer viewer); // null: the real help window
