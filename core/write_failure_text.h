#pragma once
// The words for a file that could not be written, the same for every writer (Export, Save File
// List, Print to File): what happened to it and why, in the system's words for the error.
#include "platform/replacing_file.h"

#include <QString>

// "list.txt could not be written: No space left on device.", "list.txt is read-only, so it was
// left as it was.", or, where a write in place failed and the earlier contents could not be put
// back, a plain word that the file is damaged and where its earlier contents are kept.
QString WriteFailedText(const QString& file, const WriteFailure& failure);
