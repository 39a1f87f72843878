#pragma once
// The File menu's output commands: Export, Print, Print Direct and Print Preview on the view's
// rows, and the application's Print Setup.
#include "app/command.h"

#include <span>

class CListPrint;
class IListWindow;

std::span<const Command> OutputCommands();
std::span<const Command> PrintSetupCommands();

// The printer fonts and measures of the list's current or last print job.
CListPrint& ListPrintState(IListWindow& list);
