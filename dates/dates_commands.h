#pragma once
// The Date menu's Change Dates and the Edit menu's Undo Change Dates, commands of the view.
#include "core/command.h"

CommandModule DatesCommands();

// Whether Change Dates is under way (its dialogs run the event loop): files dropped meanwhile
// wait for it to end, so that no row comes or moves under it.
bool IsChangingDates();
