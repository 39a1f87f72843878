#include "details/file_type.h"

#include "details/icon_extract.h"
#include "res/strings.h"

#include <array>
#include <string_view>

namespace {

struct FileTypeRow {
    std::string_view extension;
    unsigned stringId;
    int typeIndex;
};

// Looked up in this order; the type index also picks the stock icon (700 + index).
constexpr std::array<FileTypeRow, 31> kFileTypes{{
    {"exe", 302, 1},  {"dll", 303, 2},  {"sys", 303, 2},  {"ocx", 304, 2},  {"386", 305, 2},
    {"avi", 306, 15}, {"bat", 307, 9},  {"bmp", 308, 10}, {"cnt", 309, 4},  {"cpl", 310, 2},
    {"doc", 311, 11}, {"drv", 312, 2},  {"fon", 313, 5},  {"frm", 314, 6},  {"grp", 315, 12},
    {"hlp", 316, 3},  {"ico", 317, 1},  {"ini", 318, 8},  {"inf", 319, 8},  {"log", 320, 13},
    {"msg", 321, 14}, {"mov", 322, 15}, {"qtc", 323, 2},  {"reg", 324, 7},  {"scr", 325, 1},
    {"txt", 326, 16}, {"ttf", 327, 5},  {"vbx", 328, 2},  {"wav", 329, 17}, {"wri", 330, 18},
    {"zip", 331, 19},
}};

constexpr unsigned kUnknownTypeSuffix = 332; // " File"
constexpr int kStockIconBase = 700;
constexpr int kOwnIconType = 1;

constexpr char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

} // namespace

void LookupFileType(const std::string& path, std::string& description, int& typeIndex, FileIcon& icon, bool large)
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

    bool known = false;
    for (const FileTypeRow& row : kFileTypes) {
        if (EqualsIgnoringAsciiCase(extension, row.extension)) {
            description = LoadResString(row.stringId);
            typeIndex = row.typeIndex;
            known = true;
            break;
        }
    }
    if (!known) {
        description.assign(extension);
        description += LoadResString(kUnknownTypeSuffix);
    }

    if (typeIndex == kOwnIconType && ExtractFirstIcon(path, large, icon))
        return;
    icon = FileIcon{};
    icon.nStockId = kStockIconBase + typeIndex;
}
