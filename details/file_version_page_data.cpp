/*
 * Turns a version block into the texts of the Version page, without widgets. The numeric versions
 * are read first, then the strings of the first translation.
 */
#include "details/file_version_page_data.h"

#include "details/version_info.h"
#include "res/resource_ids.h"
#include "res/strings.h"

const std::vector<std::string>& OtherVersionNames()
{
    // Each name is the row's label and the key looked up, so the texts must stay as they are.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        // Runs once, on the first call. The numbers from IDS_VER_FIRST to IDS_VER_LAST must be
        // consecutive, and their order is the order of the rows.
        for (unsigned id = IDS_VER_FIRST; id <= IDS_VER_LAST; ++id)
            v.push_back(LoadResString(id));
        return v;
    }();
    return names;
}

VersionPageData ReadVersionPageData(const CVersionBlock& block)
{
    VersionPageData data;
    if (const auto fixed = block.QueryFixedFileInfo()) {
        // A version whose halves are both 0 counts as not given and sets no text; one nonzero half
        // is enough to show it.
        if (fixed->dwFileVersionMS != 0 || fixed->dwFileVersionLS != 0)
            data.strFileVersion = FormatVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        if (fixed->dwProductVersionMS != 0 || fixed->dwProductVersionLS != 0)
            data.strProductVersion = FormatVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }
    const auto translation = block.QueryFirstTranslation();
    // The numeric versions read so far are still returned.
    if (!translation)
        return data;
    data.bHasTranslation = true;
    auto query = [&](std::string_view name) {
        return block.QueryString(StringFileInfoPath(*translation, name));
    };
    if (auto text = query("FileDescription"))
        data.strDescription = std::move(*text);
    if (auto text = query("LegalCopyright"))
        data.strCopyright = std::move(*text);
    // A name the block has no text for gets no row.
    for (const std::string& name : OtherVersionNames())
        if (auto text = query(name))
            data.otherStrings.emplace_back(name, std::move(*text));
    return data;
}
