#pragma once
// Help requests. Windows and dialogs ask with 0x20000 + their resource number; the mapping picks
// the bundled page (Quick Tips 101, Set File Dates 134, Options 136, File Details 200, contents).
#include <cstdint>

inline constexpr uint32_t HID_BASE_RESOURCE = 0x20000;
inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_FINDER = 0x000B;

// The application's help mapping (CTavrelApp::WinHelp).
void AppWinHelp(uint32_t dwData, unsigned nCmd);
// The topic that a request maps to: 101, 134, 136, 200, or 0 for the contents.
unsigned HelpTopicFor(uint32_t dwData);
