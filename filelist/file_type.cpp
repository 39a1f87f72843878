#include "filelist/file_type.h"

#include "res/resource_ids.h"
#include "res/strings.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

struct FileTypeRow {
    std::string_view extension;
    unsigned stringId;
    int typeIndex;
};

// Looked up in this order; the type index also picks the stock icon (700 + index).
constexpr std::array<FileTypeRow, 31> kFileTypes{{
    {"exe", IDS_TYPE_APPLICATION, 1},
    {"dll", IDS_TYPE_APP_EXTENSION, 2},
    {"sys", IDS_TYPE_APP_EXTENSION, 2},
    {"ocx", IDS_TYPE_ACTIVEX, 2},
    {"386", IDS_TYPE_VIRTUAL_DEVICE_DRIVER, 2},
    {"avi", IDS_TYPE_VIDEO_CLIP, 15},
    {"bat", IDS_TYPE_BATCH_FILE, 9},
    {"bmp", IDS_TYPE_BITMAP, 10},
    {"cnt", IDS_TYPE_HELP_CONTENTS, 4},
    {"cpl", IDS_TYPE_CONTROL_PANEL, 2},
    {"doc", IDS_TYPE_WORDPAD_DOCUMENT, 11},
    {"drv", IDS_TYPE_DEVICE_DRIVER, 2},
    {"fon", IDS_TYPE_FONT, 5},
    {"frm", IDS_TYPE_FORM, 6},
    {"grp", IDS_TYPE_GROUP, 12},
    {"hlp", IDS_TYPE_HELP, 3},
    {"ico", IDS_TYPE_ICON, 1},
    {"ini", IDS_TYPE_CONFIGURATION, 8},
    {"inf", IDS_TYPE_SETUP_INFORMATION, 8},
    {"log", IDS_TYPE_LOG, 13},
    {"msg", IDS_TYPE_MESSAGE, 14},
    {"mov", IDS_TYPE_QUICKTIME_MOVIE, 15},
    {"qtc", IDS_TYPE_QUICKTIME_COMPONENT, 2},
    {"reg", IDS_TYPE_REGISTRATION, 7},
    {"scr", IDS_TYPE_SCREEN_SAVER, 1},
    {"txt", IDS_TYPE_TEXT, 16},
    {"ttf", IDS_TYPE_TRUETYPE_FONT, 5},
    {"vbx", IDS_TYPE_VISUAL_BASIC_CONTROL, 2},
    {"wav", IDS_TYPE_SOUND, 17},
    {"wri", IDS_TYPE_WRITE_DOCUMENT, 18},
    {"zip", IDS_TYPE_ZIP, 19},
}};

constexpr int kOwnIconType = 1;

// Every listed extension has three characters: compare them folded and packed into one number.
constexpr uint32_t PackFolded(std::string_view ext)
{
    uint32_t v = 0;
    for (char c : ext)
        v = (v << 8) | static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return v;
}

constexpr bool AllThreeCharacters()
{
    for (const FileTypeRow& row : kFileTypes)
        if (row.extension.size() != 3)
            return false;
    return true;
}
static_assert(AllThreeCharacters());

constexpr std::array<uint32_t, kFileTypes.size()> kPackedExtensions = [] {
    std::array<uint32_t, kFileTypes.size()> packed{};
    for (size_t i = 0; i < kFileTypes.size(); ++i)
        packed[i] = PackFolded(kFileTypes[i].extension);
    return packed;
}();

const FileTypeRow* FindFileType(std::string_view extension)
{
    if (extension.size() != 3)
        return nullptr;
    const uint32_t packed = PackFolded(extension);
    for (size_t i = 0; i < kPackedExtensions.size(); ++i)
        if (kPackedExtensions[i] == packed)
            return &kFileTypes[i];
    return nullptr;
}

} // namespace

int FileTypeIndexOf(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return 0;
    const FileTypeRow* row = FindFileType(path.substr(dot + 1));
    return row ? row->typeIndex : 0;
}

void LookupFileType(const std::string& path, std::string& description, int& typeIndex, FileIcon& icon,
                    const std::function<bool(FileIcon&)>& extractOwn)
{
    description.clear();
    typeIndex = 0;
    icon = FileIcon{};

    // The last dot anywhere counts, also one in a folder name: "/Old.Files/notes" has the
    // extension "Files/notes".
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return;
    const std::string_view extension = std::string_view(path).substr(dot + 1);

    if (const FileTypeRow* row = FindFileType(extension)) {
        description = LoadResString(row->stringId);
        typeIndex = row->typeIndex;
    } else {
        description.assign(extension);
        description += LoadResString(IDS_TYPE_FILE_SUFFIX);
    }

    if (typeIndex == kOwnIconType && extractOwn(icon))
        return;
    icon = FileIcon{};
    icon.nStockId = static_cast<int>(IDI_TYPE_FIRST) + typeIndex;
}
