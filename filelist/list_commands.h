#pragma once
// The list's own commands (Select All, Invert Selection, Remove Items, Remove All Items, Refresh)
// and the enabling rules that other subsystems' list commands share.
#include "core/command.h"

// The list has at least one row.
bool HasRows(const CommandContext& context);
// At least one row is selected.
bool HasSelection(const CommandContext& context);

CommandModule ListCommands();
