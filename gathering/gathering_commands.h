#pragma once
// The gathering commands: Open Files, Open Folder and Open File List (the frame's), Save File
// List (the view's), and files dropped on the frame.
#include "core/command.h"

#include <QList>
#include <QUrl>

#include <string>
#include <vector>

CommandModule GatheringCommands();

// Adds the dropped files and folders to the list once the drop has been answered (and once a
// gather or Change Dates under way has ended). context.parent outlives the wait or ends it.
void GatherDroppedFiles(const CommandContext& context, const QList<QUrl>& urls);

// Adds paths named on the command line as dropped items are added, once the event loop runs.
void GatherNamedPaths(const CommandContext& context, std::vector<std::string> paths);
