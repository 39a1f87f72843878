#pragma once
// The list's own commands (Select All, Invert Selection, Remove Items, Remove All Items, Refresh)
// and the enabling rules that other subsystems' list commands share.
#include "core/command.h"

// The list has at least one row.
bool HasRows(const CommandContext& context);
// At least one row is selected.
bool HasSelection(const CommandContext& context);
// No other command that changes the rows is under way (the list is not busy): the rules of the
// commands that add, remove or change rows. HasRows and HasSelection with it.
bool CanChangeRows(const CommandContext& context);
bool HasRowsToChange(const CommandContext& context);
bool HasSelectionToChange(const CommandContext& context);

CommandModule ListCommands();
