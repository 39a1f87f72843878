#pragma once
// The file dialog of Save File List and Open File List: one filter, one remembered folder and name.
#include <string>

class QWidget;

// Shows the dialog; on OK remembers the chosen name and folder (OpenFileListName,
// OpenFileListFolder) and returns the chosen path. Empty when cancelled: nothing changes then.
std::string RunFileListDialog(QWidget* owner, bool save);
