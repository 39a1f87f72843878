#pragma once
// The Date menu's Change Dates and the Edit menu's Undo Change Dates, commands of the view.
#include "core/command.h"

CommandModule DatesCommands();
