#pragma once
// The File menu's output commands: Export, Print, Print Direct and Print Preview on the view's
// rows, and the application's Print Setup.
#include "core/command.h"

class CListPrint;
class IListWindow;

CommandModule OutputCommands();

// The printer fonts and measures of the list's current or last print job.
CListPrint& ListPrintState(IListWindow& list);
