#include "dates/set_dates_help.h"

#include "app/help.h"

// Kept apart from the dialog, whose file also includes the resource numbers: both headers name
// the help base and command constants.
void RequestSetDatesHelp()
{
    constexpr uint32_t kSetFileDatesDialog = 134;
    AppWinHelp(HID_BASE_RESOURCE + kSetFileDatesDialog, HELP_CONTEXT);
}
