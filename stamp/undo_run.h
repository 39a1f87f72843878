#pragma once
// tavrel-stamp's undo file: written whole and synced before a run changes its first date
// (--save-undo), read and put back (--undo).
#include "stamp/undo_file.h"

#include <cstdio>
#include <string>
#include <vector>

// Writes the records through the replacing writer, which never follows a link at the name and
// never truncates a file it did not make; the file is on the disk when this returns true. False,
// said on err, when it could not be written whole (nothing was left at the name then).
bool SaveUndoFile(const std::string& file, const std::vector<UndoRecord>& records, std::FILE* err);

// --undo FILE: puts back the dates saved in the file, on entries that are still the same ones.
// Returns the exit status.
int RunUndo(const std::string& file, bool dryRun, bool verbose, bool quiet, std::FILE* out, std::FILE* err);
