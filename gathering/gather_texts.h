#pragma once
// The status-bar and message texts of the gathering commands, composed from the counts and
// reasons the gather, the walk and the file list files return.
#include <QString>

// While a gather runs: how many files have been added so far.
QString GatherProgressText(int filesAdded);
// After Save File List: how many paths went to which file, and how many rows a line break in their
// path kept out.
QString FileListSavedText(const QString& file, int written, int leftOut);
// Open Folder's note: whether subfolders are walked and only executables are added.
QString OpenFolderNoteText(bool subfolders, bool executablesOnly);
// After a gather: how many files became new rows and how many were listed already.
QString GatherAddedText(int newRows, int alreadyListed);
// After a gather was stopped by the user: how many files it had added.
QString GatherStoppedText(int filesAdded);
// The button beside the count that stops the gather.
QString GatherStopButtonText();
// A file list that could not be read to its end (one that could not be written is told in the
// words of every writer, WriteFailedText).
QString FileListErrorText(const QString& file, int error);
