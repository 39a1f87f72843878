#include "details/type_icon.h"

#include "details/icon_extract.h"

void LookupFileType(const std::string& path, std::string& description, int& typeIndex, FileIcon& icon,
                    bool large)
{
    LookupFileType(path, description, typeIndex, icon,
                   [&](FileIcon& own) { return ExtractFirstIcon(path, large, own); });
}

bool ReadOwnSmallIcon(const std::string& path, FileIcon& icon)
{
    return ExtractFirstIcon(path, false, icon);
}
