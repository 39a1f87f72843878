#pragma once
// For scripts that drive the program under a real X server (the smoke test): when the
// environment names a file in TAVREL_STATE_FILE, the main window writes the list's state there
// each time it changes, as "key=value" lines: rows, the headings shown, the focused row's name.
// Nothing is written when the variable is unset.
class CTavrelView;

void WriteStateFile(const CTavrelView& view);
