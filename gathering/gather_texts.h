#pragma once
// Status-bar and message texts of the gathering commands.
#include <QString>

// While a gather runs: how many files have been added so far.
QString GatherProgressText(int filesAdded);
// After Save File List: rows that could not be written because their path holds a line break.
QString LeftOutOfFileListText(int rows);
// A file list that could not be read or written to its end.
QString FileListErrorText(const QString& file, int error, bool writing);
