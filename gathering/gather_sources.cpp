/*
 * Hands the paths of each source to the walk and stops taking new ones once the gather is
 * cancelled. Chosen and dropped paths are looked up as they are added, while list lines pass
 * through a look-ahead that is given the look-up and the adding as separate steps.
 */
#include "gathering/gather_sources.h"

#include "gathering/file_names.h"
#include "gathering/gather_walk.h"
#include "gathering/lookup_ahead.h"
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
        // One dropped folder can add many files, so this sums files, not paths.
        added += gatherer.AddNamedItem(path);
    }
    return added;
}

FileListReadResult AddFileListLines(CGatherWalk& gatherer, const std::string& file)
{
    CLookupAhead ahead(
        CGatherWalk::Helpers(), &CGatherWalk::LookUpNamed,
        [&](const std::string& path, const win::WIN32_FIND_DATA* data) { gatherer.AddFoundItem(path, data); },
        [&](bool waiting) { return gatherer.Idle(waiting); });
    const FileListReadResult read = ReadFileList(
        file, [&](const std::string& line) { ahead.Add(line); }, [&] { return gatherer.Cancelled(); });
    // The result was fixed before this call: it tells how the reading of the list went, not how
    // many items were added.
    ahead.Finish();
    return read;
}
