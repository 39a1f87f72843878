#include "app/command_table.h"

#include "res/resource_ids.h"

namespace {
constexpr MenuItemDef kFile[] = {
    {ID_FILE_OPEN, "&Open Files..."},
    {ID_OPEN_FOLDER, "Open &Folder..."},
    {0, nullptr},
    {ID_OPEN_FILE_LIST, "Open File &List..."},
    {ID_SAVE_FILE_LIST, "&Save File List..."},
    {0, nullptr},
    {ID_EXPORT, "&Export..."},
    {0, nullptr},
    {ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {0, nullptr},
    {ID_FILE_MRU_FILE1, "Recent File"},
    {0, nullptr},
    {ID_APP_EXIT, "E&xit"},
};
constexpr MenuItemDef kEdit[] = {
    {ID_UNDO_CHANGE_DATES, "&Undo Change Dates"}, {0, nullptr}, {ID_SELECT_ALL, "Select &All"},
    {ID_INVERT_SELECTION, "&Invert Selection"},   {0, nullptr}, {ID_REMOVE_ITEMS, "Remove Items"},
    {ID_REMOVE_ALL_ITEMS, "Remove All Items"},    {0, nullptr}, {ID_REFRESH, "&Refresh"},
};
constexpr MenuItemDef kView[] = {
    {ID_VIEW_TOOLBAR, "&Toolbar"},      {ID_VIEW_STATUS_BAR, "&Status Bar"}, {0, nullptr},
    {ID_FILE_DETAILS, "&File Details"}, {ID_OPTIONS, "&Options..."},
};
constexpr MenuItemDef kDate[] = {
    {ID_CHANGE_DATES, "&Change Dates..."},
};
constexpr MenuItemDef kHelp[] = {
    {ID_HELP_FINDER, "&Contents"},
    {ID_QUICK_TIPS, "&Quick Tips"},
    {0, nullptr},
    {ID_APP_ABOUT, "&About Tavrel"},
};
constexpr PopupDef kMainMenu[] = {
    {"&File", kFile}, {"&Edit", kEdit}, {"&View", kView}, {"&Date", kDate}, {"&Help", kHelp},
};

constexpr unsigned kToolbar[] = {ID_FILE_OPEN, ID_OPEN_FOLDER, 0, ID_FILE_PRINT, 0, ID_CHANGE_DATES};

constexpr AcceleratorDef kAccelerators[] = {
    {"Ctrl+O", ID_FILE_OPEN},   {"Ctrl+P", ID_FILE_PRINT},        {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+S", ID_FILE_SAVE},   {"Ctrl+Z", ID_UNDO_CHANGE_DATES}, {"Alt+Backspace", ID_UNDO_CHANGE_DATES},
    {"Ctrl+X", ID_EDIT_CUT},    {"Shift+Del", ID_EDIT_CUT},       {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY}, {"Ctrl+V", ID_EDIT_PASTE},        {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},       {"Shift+F6", ID_PREV_PANE},
};

constexpr AcceleratorDef kMenuKeys[] = {
    {"Ctrl+A", ID_SELECT_ALL},
    {"Del", ID_REMOVE_ITEMS},
    {"F1", ID_HELP_FINDER},
    {"Ctrl+Q", ID_APP_EXIT},
};

constexpr MenuItemDef kListContextItems[] = {
    {ID_FILE_DETAILS, "&File Details"},
    {ID_CHANGE_DATES, "&Change Dates..."},
};
constexpr PopupDef kListContext = {"List Context", kListContextItems};
} // namespace

std::span<const PopupDef> MainMenu()
{
    return kMainMenu;
}
std::span<const unsigned> ToolbarButtons()
{
    return kToolbar;
}
std::span<const AcceleratorDef> Accelerators()
{
    return kAccelerators;
}
std::span<const AcceleratorDef> MenuKeys()
{
    return kMenuKeys;
}
const PopupDef& ListContextMenu()
{
    return kListContext;
}
