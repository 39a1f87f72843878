#include "res/strings.h"

#include "res/resource_ids.h"

#include <QtCore/qglobal.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct StringEntry {
    unsigned id;
    std::string_view text;
};

// Sorted by number (checked below). Command strings are "status-bar prompt\ntooltip".
constexpr StringEntry kStrings[] = {
    {IDS_DOC_TEMPLATE, "Tavrel\n\ntavrel\n\n\nTavrel.Document\ntavrel Document"},
    {IDS_BROWSE_FOLDER_TITLE, "Select a folder to add all files in that folder."},

    {IDS_FILE_DETAILS_CAPTION, "File Details"},
    {IDS_DEPENDENT_FILE_HEADING, "File"},
    {IDS_TYPE_APPLICATION, "Application"},
    {IDS_TYPE_APP_EXTENSION, "Application Extension"},
    {IDS_TYPE_ACTIVEX, "ActiveX"},
    {IDS_TYPE_VIRTUAL_DEVICE_DRIVER, "Virtual Device Driver"},
    {IDS_TYPE_VIDEO_CLIP, "Video Clip"},
    {IDS_TYPE_BATCH_FILE, "MS-DOS Batch File"},
    {IDS_TYPE_BITMAP, "Windows Bitmap"},
    {IDS_TYPE_HELP_CONTENTS, "Help Contents File"},
    {IDS_TYPE_CONTROL_PANEL, "Control Panel Extension"},
    {IDS_TYPE_WORDPAD_DOCUMENT, "WordPad Document"},
    {IDS_TYPE_DEVICE_DRIVER, "Device Driver"},
    {IDS_TYPE_FONT, "Font File"},
    {IDS_TYPE_FORM, "Form File"},
    {IDS_TYPE_GROUP, "Group File"},
    {IDS_TYPE_HELP, "Help File"},
    {IDS_TYPE_ICON, "Icon File"},
    {IDS_TYPE_CONFIGURATION, "Configuration Settings"},
    {IDS_TYPE_SETUP_INFORMATION, "Setup Information"},
    {IDS_TYPE_LOG, "Log File"},
    {IDS_TYPE_MESSAGE, "Message File"},
    {IDS_TYPE_QUICKTIME_MOVIE, "QuickTime Movie"},
    {IDS_TYPE_QUICKTIME_COMPONENT, "QuickTime Component"},
    {IDS_TYPE_REGISTRATION, "Registration File"},
    {IDS_TYPE_SCREEN_SAVER, "Screen Saver"},
    {IDS_TYPE_TEXT, "Text File"},
    {IDS_TYPE_TRUETYPE_FONT, "True Type Font File"},
    {IDS_TYPE_VISUAL_BASIC_CONTROL, "Visual Basic Control"},
    {IDS_TYPE_SOUND, "Sound File"},
    {IDS_TYPE_WRITE_DOCUMENT, "Write Document"},
    {IDS_TYPE_ZIP, "Zip File"},
    {IDS_TYPE_FILE_SUFFIX, " File"},

    {IDS_SIZE_BYTES, "%s bytes"},
    {IDS_SIZE_KB_AND_BYTES, "%s (%s bytes)"},
    {IDS_VERSION_ITEM_HEADING, "Item Name:"},
    {IDS_VERSION_VALUE_HEADING, "Value:"},
    {IDS_VER_COMMENTS, "Comments"},
    {IDS_VER_COMPANY_NAME, "CompanyName"},
    {IDS_VER_FILE_VERSION, "FileVersion"},
    {IDS_VER_INTERNAL_NAME, "InternalName"},
    {IDS_VER_LEGAL_TRADEMARKS, "LegalTrademarks"},
    {IDS_VER_ORIGINAL_FILENAME, "OriginalFilename"},
    {IDS_VER_PRIVATE_BUILD, "PrivateBuild"},
    {IDS_VER_PRODUCT_NAME, "ProductName"},
    {IDS_VER_PRODUCT_VERSION, "ProductVersion"},
    {IDS_VER_SPECIAL_BUILD, "SpecialBuild"},
    {IDS_AM, "AM"},
    {IDS_PM, "PM"},
    {IDS_KB, "KB"},
    {IDS_OPEN_FILES_FILTER, "All files (*.*)|*.*||"},
    {IDS_INVALID_DATE, "Invalid date entered.  Please try again."},
    {IDS_COL_FILE_NAME, "File Name"},
    {IDS_COL_SIZE, "Size"},
    {IDS_COL_LAST_MODIFIED, "Last Modified Date"},
    {IDS_COL_CREATION, "Creation Date"},
    {IDS_COL_LAST_ACCESSED, "Last Accessed Date"},
    {IDS_COL_FILE_PATH, "File Path"},

    {ID_OPEN_FOLDER, "Open folder\nOpen Folder"},
    {ID_SELECT_ALL, "Select all files\nSelect All Files"},
    {ID_INVERT_SELECTION, "Reverse which items are selected and which items are not\nInvert Selection"},
    {ID_REMOVE_ITEMS, "Remove selected items\nRemove Selected Items"},
    {ID_REMOVE_ALL_ITEMS, "Remove all items\nRemove All Items"},
    {ID_REFRESH, "Refresh displayed information\nRefresh"},
    {ID_FILE_DETAILS, "File details\nFile Details"},
    {ID_CHANGE_DATES, "Change date info for selected items\nChange Date"},
    {ID_OPTIONS, "Set program options\nSet Program Options"},
    {ID_QUICK_TIPS, "Display the quick tips help\nQuick Tips"},
    {ID_EXPORT, "Export the file date information\nExport File Info"},
    {ID_OPEN_FILE_LIST, "Open a previously saved list of files\nOpen File List"},
    {ID_SAVE_FILE_LIST, "Save the currently loaded files to a file list\nSave File List"},
    {ID_UNDO_CHANGE_DATES, "Put back the dates that the last Change Dates replaced\nUndo Change Dates"},

    {IDS_APP_TITLE, "Tavrel"},
    {IDS_IDLE_MESSAGE, " "},

    {ID_FILE_OPEN, "Open files\nOpen Files"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Print the file date information\nPrint File Info"},
    {ID_FILE_PRINT_PREVIEW, "Print preview\nPrint Preview"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE2, "Open this document"},
    {ID_FILE_MRU_FILE3, "Open this document"},
    {ID_FILE_MRU_FILE4, "Open this document"},
    {ID_FILE_MRU_FILE5, "Open this document"},
    {ID_FILE_MRU_FILE6, "Open this document"},
    {ID_FILE_MRU_FILE7, "Open this document"},
    {ID_FILE_MRU_FILE8, "Open this document"},
    {ID_FILE_MRU_FILE9, "Open this document"},
    {ID_FILE_MRU_FILE10, "Open this document"},
    {ID_FILE_MRU_FILE11, "Open this document"},
    {ID_FILE_MRU_FILE12, "Open this document"},
    {ID_FILE_MRU_FILE13, "Open this document"},
    {ID_FILE_MRU_FILE14, "Open this document"},
    {ID_FILE_MRU_FILE15, "Open this document"},
    {ID_FILE_MRU_FILE16, "Open this document"},
    {ID_APP_ABOUT, "Display program information\nAbout"},
    {ID_APP_EXIT, "Quit the application\nExit"},
    {ID_HELP_FINDER, "Display the help contents\nHelp Contents"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle Toolbar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
};

constexpr std::size_t kCount = std::size(kStrings);

static_assert(
    [] {
        for (std::size_t i = 1; i < kCount; ++i)
            if (kStrings[i - 1].id >= kStrings[i].id)
                return false;
        return true;
    }(),
    "the string table must be sorted by number without duplicates");

// The texts as std::string, built once, so callers get a reference that lives for the process.
const std::array<std::string, kCount>& Texts()
{
    static const std::array<std::string, kCount> texts = [] {
        std::array<std::string, kCount> a;
        for (std::size_t i = 0; i < kCount; ++i)
            a[i] = std::string(kStrings[i].text);
        return a;
    }();
    return texts;
}

} // namespace

// The bundled files (help pages) live in the static core library, whose resource object the
// linker would drop as unreferenced. Every program uses the string table, so it registers them.
static void RegisterBundledFiles()
{
    Q_INIT_RESOURCE(tavrel);
}
namespace {
const bool kBundledFilesRegistered = (RegisterBundledFiles(), true);
}

const std::string& LoadResString(unsigned id)
{
    static const std::string empty;
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, unsigned v) { return e.id < v; });
    if (it == end || it->id != id)
        return empty;
    return Texts()[static_cast<std::size_t>(it - std::begin(kStrings))];
}

std::string ResStringPrompt(unsigned id)
{
    const std::string& s = LoadResString(id);
    return s.substr(0, s.find('\n'));
}

std::string ResStringTip(unsigned id)
{
    const std::string& s = LoadResString(id);
    const auto nl = s.find('\n');
    return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}
