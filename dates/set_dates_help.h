#pragma once
// F1 in the Set File Dates dialog: asks the application's help for the dialog's topic.
void RequestSetDatesHelp();
