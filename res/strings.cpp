#include "res/strings.h"

#include "res/resource_ids.h"

#include <QCoreApplication>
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
    {IDS_DOC_TEMPLATE,
     QT_TRANSLATE_NOOP("Strings", "Tavrel\n\ntavrel\n\n\nTavrel.Document\ntavrel Document")},
    {IDS_BROWSE_FOLDER_TITLE,
     QT_TRANSLATE_NOOP("Strings", "Select a folder to add all files in that folder.")},

    {IDS_FILE_DETAILS_CAPTION, QT_TRANSLATE_NOOP("Strings", "File Details")},
    {IDS_DEPENDENT_FILE_HEADING, QT_TRANSLATE_NOOP("Strings", "File")},
    {IDS_TYPE_APPLICATION, QT_TRANSLATE_NOOP("Strings", "Application")},
    {IDS_TYPE_APP_EXTENSION, QT_TRANSLATE_NOOP("Strings", "Application Extension")},
    {IDS_TYPE_ACTIVEX, QT_TRANSLATE_NOOP("Strings", "ActiveX")},
    {IDS_TYPE_VIRTUAL_DEVICE_DRIVER, QT_TRANSLATE_NOOP("Strings", "Virtual Device Driver")},
    {IDS_TYPE_VIDEO_CLIP, QT_TRANSLATE_NOOP("Strings", "Video Clip")},
    {IDS_TYPE_BATCH_FILE, QT_TRANSLATE_NOOP("Strings", "MS-DOS Batch File")},
    {IDS_TYPE_BITMAP, QT_TRANSLATE_NOOP("Strings", "Windows Bitmap")},
    {IDS_TYPE_HELP_CONTENTS, QT_TRANSLATE_NOOP("Strings", "Help Contents File")},
    {IDS_TYPE_CONTROL_PANEL, QT_TRANSLATE_NOOP("Strings", "Control Panel Extension")},
    {IDS_TYPE_WORDPAD_DOCUMENT, QT_TRANSLATE_NOOP("Strings", "WordPad Document")},
    {IDS_TYPE_DEVICE_DRIVER, QT_TRANSLATE_NOOP("Strings", "Device Driver")},
    {IDS_TYPE_FONT, QT_TRANSLATE_NOOP("Strings", "Font File")},
    {IDS_TYPE_FORM, QT_TRANSLATE_NOOP("Strings", "Form File")},
    {IDS_TYPE_GROUP, QT_TRANSLATE_NOOP("Strings", "Group File")},
    {IDS_TYPE_HELP, QT_TRANSLATE_NOOP("Strings", "Help File")},
    {IDS_TYPE_ICON, QT_TRANSLATE_NOOP("Strings", "Icon File")},
    {IDS_TYPE_CONFIGURATION, QT_TRANSLATE_NOOP("Strings", "Configuration Settings")},
    {IDS_TYPE_SETUP_INFORMATION, QT_TRANSLATE_NOOP("Strings", "Setup Information")},
    {IDS_TYPE_LOG, QT_TRANSLATE_NOOP("Strings", "Log File")},
    {IDS_TYPE_MESSAGE, QT_TRANSLATE_NOOP("Strings", "Message File")},
    {IDS_TYPE_QUICKTIME_MOVIE, QT_TRANSLATE_NOOP("Strings", "QuickTime Movie")},
    {IDS_TYPE_QUICKTIME_COMPONENT, QT_TRANSLATE_NOOP("Strings", "QuickTime Component")},
    {IDS_TYPE_REGISTRATION, QT_TRANSLATE_NOOP("Strings", "Registration File")},
    {IDS_TYPE_SCREEN_SAVER, QT_TRANSLATE_NOOP("Strings", "Screen Saver")},
    {IDS_TYPE_TEXT, QT_TRANSLATE_NOOP("Strings", "Text File")},
    {IDS_TYPE_TRUETYPE_FONT, QT_TRANSLATE_NOOP("Strings", "True Type Font File")},
    {IDS_TYPE_VISUAL_BASIC_CONTROL, QT_TRANSLATE_NOOP("Strings", "Visual Basic Control")},
    {IDS_TYPE_SOUND, QT_TRANSLATE_NOOP("Strings", "Sound File")},
    {IDS_TYPE_WRITE_DOCUMENT, QT_TRANSLATE_NOOP("Strings", "Write Document")},
    {IDS_TYPE_ZIP, QT_TRANSLATE_NOOP("Strings", "Zip File")},
    {IDS_TYPE_FILE_SUFFIX, QT_TRANSLATE_NOOP("Strings", " File")},

    {IDS_SIZE_BYTES, QT_TRANSLATE_NOOP("Strings", "%1 bytes")},
    {IDS_SIZE_KB_AND_BYTES, QT_TRANSLATE_NOOP("Strings", "%1 (%2 bytes)")},
    {IDS_VERSION_ITEM_HEADING, QT_TRANSLATE_NOOP("Strings", "Item Name:")},
    {IDS_VERSION_VALUE_HEADING, QT_TRANSLATE_NOOP("Strings", "Value:")},
    {IDS_VER_COMMENTS, QT_TRANSLATE_NOOP("Strings", "Comments")},
    {IDS_VER_COMPANY_NAME, QT_TRANSLATE_NOOP("Strings", "CompanyName")},
    {IDS_VER_FILE_VERSION, QT_TRANSLATE_NOOP("Strings", "FileVersion")},
    {IDS_VER_INTERNAL_NAME, QT_TRANSLATE_NOOP("Strings", "InternalName")},
    {IDS_VER_LEGAL_TRADEMARKS, QT_TRANSLATE_NOOP("Strings", "LegalTrademarks")},
    {IDS_VER_ORIGINAL_FILENAME, QT_TRANSLATE_NOOP("Strings", "OriginalFilename")},
    {IDS_VER_PRIVATE_BUILD, QT_TRANSLATE_NOOP("Strings", "PrivateBuild")},
    {IDS_VER_PRODUCT_NAME, QT_TRANSLATE_NOOP("Strings", "ProductName")},
    {IDS_VER_PRODUCT_VERSION, QT_TRANSLATE_NOOP("Strings", "ProductVersion")},
    {IDS_VER_SPECIAL_BUILD, QT_TRANSLATE_NOOP("Strings", "SpecialBuild")},
    {IDS_AM, QT_TRANSLATE_NOOP("Strings", "AM")},
    {IDS_PM, QT_TRANSLATE_NOOP("Strings", "PM")},
    {IDS_KB, QT_TRANSLATE_NOOP("Strings", "KB")},
    {IDS_OPEN_FILES_FILTER, QT_TRANSLATE_NOOP("Strings", "All files (*.*)|*.*||")},
    {IDS_INVALID_DATE, QT_TRANSLATE_NOOP("Strings", "Invalid date entered.  Please try again.")},
    {IDS_COL_FILE_NAME, QT_TRANSLATE_NOOP("Strings", "File Name")},
    {IDS_COL_SIZE, QT_TRANSLATE_NOOP("Strings", "Size")},
    {IDS_COL_LAST_MODIFIED, QT_TRANSLATE_NOOP("Strings", "Last Modified Date")},
    {IDS_COL_CREATION, QT_TRANSLATE_NOOP("Strings", "Creation Date")},
    {IDS_COL_LAST_ACCESSED, QT_TRANSLATE_NOOP("Strings", "Last Accessed Date")},
    {IDS_COL_FILE_PATH, QT_TRANSLATE_NOOP("Strings", "File Path")},
    {IDS_COL_FOLDER, QT_TRANSLATE_NOOP("Strings", "Folder")},

    {ID_OPEN_FOLDER, QT_TRANSLATE_NOOP("Strings", "Open folder\nOpen Folder")},
    {ID_SELECT_ALL, QT_TRANSLATE_NOOP("Strings", "Select all files\nSelect All Files")},
    {ID_INVERT_SELECTION,
     QT_TRANSLATE_NOOP("Strings",
                       "Reverse which items are selected and which items are not\nInvert Selection")},
    {ID_REMOVE_ITEMS, QT_TRANSLATE_NOOP("Strings", "Remove selected items\nRemove Selected Items")},
    {ID_REMOVE_ALL_ITEMS, QT_TRANSLATE_NOOP("Strings", "Remove all items\nRemove All Items")},
    {ID_REFRESH, QT_TRANSLATE_NOOP("Strings", "Refresh displayed information\nRefresh")},
    {ID_FILE_DETAILS, QT_TRANSLATE_NOOP("Strings", "File details\nFile Details")},
    {ID_CHANGE_DATES, QT_TRANSLATE_NOOP("Strings", "Change date info for selected items\nChange Date")},
    {ID_OPTIONS, QT_TRANSLATE_NOOP("Strings", "Set program options\nSet Program Options")},
    {ID_QUICK_TIPS, QT_TRANSLATE_NOOP("Strings", "Display the quick tips help\nQuick Tips")},
    {ID_EXPORT, QT_TRANSLATE_NOOP("Strings", "Export the file date information\nExport File Info")},
    {ID_OPEN_FILE_LIST,
     QT_TRANSLATE_NOOP("Strings", "Open a previously saved list of files\nOpen File List")},
    {ID_SAVE_FILE_LIST,
     QT_TRANSLATE_NOOP("Strings", "Save the currently loaded files to a file list\nSave File List")},
    {ID_UNDO_CHANGE_DATES,
     QT_TRANSLATE_NOOP("Strings",
                       "Put back the dates that the last Change Dates replaced\nUndo Change Dates")},
    {ID_VIEW_FOLDER_COLUMN,
     QT_TRANSLATE_NOOP("Strings", "Show or hide the Folder column\nToggle Folder Column")},

    {IDS_APP_TITLE, QT_TRANSLATE_NOOP("Strings", "Tavrel")},
    {IDS_IDLE_MESSAGE, QT_TRANSLATE_NOOP("Strings", " ")},

    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Strings", "Open files\nOpen Files")},
    {ID_FILE_PRINT_SETUP,
     QT_TRANSLATE_NOOP("Strings", "Change the printer and printing options\nPrint Setup")},
    {ID_FILE_PRINT, QT_TRANSLATE_NOOP("Strings", "Print the file date information\nPrint File Info")},
    {ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Strings", "Print preview\nPrint Preview")},
    {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE2, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE3, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE4, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE5, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE6, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE7, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE8, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE9, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE10, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE11, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE12, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE13, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE14, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE15, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_FILE_MRU_FILE16, QT_TRANSLATE_NOOP("Strings", "Open this document")},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Strings", "Display program information\nAbout")},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("Strings", "Quit the application\nExit")},
    {ID_HELP_FINDER, QT_TRANSLATE_NOOP("Strings", "Display the help contents\nHelp Contents")},
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Strings", "Show or hide the toolbar\nToggle Toolbar")},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Strings", "Show or hide the status bar\nToggle Status Bar")},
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
// Each goes through the translators installed by then (context "Strings"; the entries are marked
// for Qt Linguist above), and stands as written where none has it.
const std::array<QString, kCount>& QTexts()
{
    static const std::array<QString, kCount> texts = [] {
        std::array<QString, kCount> a;
        for (std::size_t i = 0; i < kCount; ++i)
            a[i] = QCoreApplication::translate("Strings", kStrings[i].text.data());
        return a;
    }();
    return texts;
}

const std::array<std::string, kCount>& Texts()
{
    static const std::array<std::string, kCount> texts = [] {
        std::array<std::string, kCount> a;
        for (std::size_t i = 0; i < kCount; ++i)
            a[i] = QTexts()[i].toStdString();
        return a;
    }();
    return texts;
}

// The entry's place in the table, or -1.
std::ptrdiff_t IndexOf(unsigned id)
{
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, unsigned v) { return e.id < v; });
    return it == end || it->id != id ? -1 : it - std::begin(kStrings);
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
    const std::ptrdiff_t i = IndexOf(id);
    return i < 0 ? empty : Texts()[static_cast<std::size_t>(i)];
}

QString ResString(unsigned id)
{
    const std::ptrdiff_t i = IndexOf(id);
    return i < 0 ? QString() : QTexts()[static_cast<std::size_t>(i)];
}

QString ResStringPrompt(unsigned id)
{
    return ResString(id).section(QLatin1Char('\n'), 0, 0);
}

QString ResStringTip(unsigned id)
{
    const QString s = ResString(id);
    const qsizetype nl = s.indexOf(QLatin1Char('\n'));
    return nl < 0 ? QString() : s.mid(nl + 1);
}
