#include "gathering/gather_sources.h"

#include "gathering/file_names.h"
#include "gathering/gatherer.h"
#include "platform/path_rules.h"

int AddChosenFiles(CGatherer& gatherer, const std::vector<std::string>& paths)
{
    int added = 0;
    for (const std::string& path : paths)
        if (gatherer.AddChosenFile(path))
            ++added;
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

int AddDroppedPaths(CGatherer& gatherer, const std::vector<std::string>& paths)
{
    int added = 0;
    for (const std::string& path : paths)
        added += gatherer.AddNamedItem(path);
    return added;
}

FileListReadResult AddFileListLines(CGatherer& gatherer, const std::string& file)
{
    return ReadFileList(file, [&](const std::string& line) { gatherer.AddNamedItem(line); });
}
