#include "res/resource_ids.h"
#include "res/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, TextsAreExactlyAsQuoted)
{
    struct Case {
        unsigned id;
        const char* text;
    };
    const Case cases[] = {
        {IDS_APP_TITLE, "Tavrel"},
        {IDS_IDLE_MESSAGE, " "},
        {IDS_TYPE_FILE_SUFFIX, " File"},
        {IDS_INVALID_DATE, "Invalid date entered.  Please try again."},
        {IDS_OPEN_FILES_FILTER, "All files (*.*)|*.*||"},
        {IDS_SIZE_KB_AND_BYTES, "%1 (%2 bytes)"},
        {IDS_TYPE_TRUETYPE_FONT, "True Type Font File"},
        {IDS_VER_ORIGINAL_FILENAME, "OriginalFilename"},
        {IDS_COL_FILE_PATH, "File Path"},
        {IDS_BROWSE_FOLDER_TITLE, "Select a folder to add all files in that folder."},
        {IDS_DOC_TEMPLATE, "Tavrel\n\ntavrel\n\n\nTavrel.Document\ntavrel Document"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadResString(c.id), c.text) << "string " << c.id;
}

TEST(StringTable, UnknownNumbersGiveTheSameEmptyText)
{
    for (unsigned id : {0u, 417u, 5010u, ID_FILE_PRINT_DIRECT, ID_FILE_NEW, 99999u}) {
        EXPECT_TRUE(LoadResString(id).empty()) << id;
        EXPECT_EQ(&LoadResString(id), &LoadResString(0));
        EXPECT_EQ(ResStringPrompt(id).toStdString(), "");
        EXPECT_EQ(ResStringTip(id).toStdString(), "");
    }
    // The reference stays valid and unchanged across calls.
    const std::string& title = LoadResString(IDS_APP_TITLE);
    LoadResString(IDS_AM);
    EXPECT_EQ(title, "Tavrel");
}

// Every command of the main menu and the toolbar has its prompt and tooltip.
TEST(StringTable, MenuCommandsHavePromptAndTooltip)
{
    struct Case {
        unsigned id;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {ID_FILE_OPEN, "Open files", "Open Files"},
        {ID_OPEN_FOLDER, "Open folder", "Open Folder"},
        {ID_OPEN_FILE_LIST, "Open a previously saved list of files", "Open File List"},
        {ID_SAVE_FILE_LIST, "Save the currently loaded files to a file list", "Save File List"},
        {ID_EXPORT, "Export the file date information", "Export File Info"},
        {ID_FILE_PRINT, "Print the file date information", "Print File Info"},
        {ID_FILE_PRINT_PREVIEW, "Print preview", "Print Preview"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options", "Print Setup"},
        {ID_APP_EXIT, "Quit the application", "Exit"},
        {ID_SELECT_ALL, "Select all files", "Select All Files"},
        {ID_INVERT_SELECTION, "Reverse which items are selected and which items are not", "Invert Selection"},
        {ID_REMOVE_ITEMS, "Remove selected items", "Remove Selected Items"},
        {ID_REMOVE_ALL_ITEMS, "Remove all items", "Remove All Items"},
        {ID_REFRESH, "Refresh displayed information", "Refresh"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar", "Toggle Toolbar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar", "Toggle Status Bar"},
        {ID_FILE_DETAILS, "File details", "File Details"},
        {ID_OPTIONS, "Set program options", "Set Program Options"},
        {ID_CHANGE_DATES, "Change date info for selected items", "Change Date"},
        {ID_HELP_FINDER, "Display the help contents", "Help Contents"},
        {ID_QUICK_TIPS, "Display the quick tips help", "Quick Tips"},
        {ID_APP_ABOUT, "Display program information", "About"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResStringPrompt(c.id).toStdString(), c.prompt) << "command " << c.id;
        EXPECT_EQ(ResStringTip(c.id).toStdString(), c.tip) << "command " << c.id;
    }
    // The recent-file entries have a prompt and no tooltip.
    for (unsigned id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id) {
        EXPECT_EQ(LoadResString(id), "Open this document") << id;
        EXPECT_EQ(ResStringTip(id).toStdString(), "") << id;
    }
}

} // namespace
