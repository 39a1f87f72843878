#include "gathering/gather_sources.h"

#include "gathering/file_names.h"
#include "gathering/gather_walk.h"
#include "platform/path_rules.h"

int AddChosenFiles(CGatherWalk& gatherer, const std::vector<std::string>& paths)
{
    int added = 0;
    for (const std::string& path : paths) {
        if (gatherer.Cancelled())
            break;
        if (gatherer.AddChosenFile(path))
            ++added;
    }
    return added;
}

void RememberChosenFiles(const std::vector<std::string>& paths, int added, std::string& openFileName,
                         std::string& openFileFolder)
{
    if (paths.empty())
        return;
    openFileName = NameOfPath(paths.front());
    if (added > 0)
        openFileFolder = GetFolderPart(paths.front());
}

int AddDroppedPaths(CGatherWalk& gatherer, const std::vector<std::string>& paths)
{
    int added = 0;
    for (const std::string& path : paths) {
        if (gatherer.Cancelled())
            break;
        added += gatherer.AddNamedItem(path);
    }
    return added;
}

FileListReadResult AddFileListLines(CGatherWalk& gatherer, const std::string& file)
{
    return ReadFileList(
        file, [&](const std::string& line) { gatherer.AddNamedItem(line); },
        [&] { return gatherer.Cancelled(); });
}
