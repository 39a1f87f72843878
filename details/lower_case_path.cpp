/*
 * Returns the path or its folder part as a new string, letter case unchanged.
 */
#include "details/lower_case_path.h"

#include "platform/path_rules.h"

std::string LowerCasePath(std::string_view path, bool folderOnly)
{
    if (folderOnly)
        return GetFolderPart(path);
    if (path.size() > 1 && path.back() == kPathSeparator)
        path.remove_suffix(1);
    return std::string(path);
}
