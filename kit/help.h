#pragma once
// Help requests. Windows and dialogs ask with 0x20000 + their resource number; the mapping picks
// the bundled page (Quick Tips 101, Set File Dates 134, Options 136, File Details 200, contents).
#include <cstdint>
#include <functional>

class QWidget;

inline constexpr uint32_t HID_BASE_RESOURCE = 0x20000;
namespace win {
inline constexpr unsigned kHelpContext = 0x0001; // HELP_CONTEXT
inline constexpr unsigned kHelpFinder = 0x000B;  // HELP_FINDER
} // namespace win

// The application's help mapping (CTavrelApp::WinHelp): the Version and Dependent Files pages
// count as the File Details sheet; 134, 136 and 200 show their page with nCmd; anything else
// shows the contents.
void AppWinHelp(uint32_t dwData, unsigned nCmd);
// The topic that a request maps to: 101, 134, 136, 200, or 0 for the contents.
unsigned HelpTopicFor(uint32_t dwData);
// The help system itself: shows topic (0: the contents) in the help window.
void ShowHelpTopic(unsigned topic);

// F1 in widget (a dialog, a sheet or a page) asks for help with 0x20000 + resourceId.
void InstallHelpKey(QWidget* widget, unsigned resourceId);

// Tests watch which topic the help system was asked for instead of opening the window.
using HelpViewer = std::function<void(unsigned topic)>;
void SetHelpViewer(HelpViewer viewer); // null: the real help window
