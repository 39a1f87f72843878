#include "core/command_table.h"

#include "res/resource_ids.h"

#include <QtCore/qglobal.h>

namespace {
constexpr MenuItemDef kFile[] = {
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Menu", "&Open Files...")},
    {ID_OPEN_FOLDER, QT_TRANSLATE_NOOP("Menu", "Open &Folder...")},
    {0, nullptr},
    {ID_OPEN_FILE_LIST, QT_TRANSLATE_NOOP("Menu", "Open File &List...")},
    {ID_SAVE_FILE_LIST, QT_TRANSLATE_NOOP("Menu", "&Save File List...")},
    {0, nullptr},
    {ID_EXPORT, QT_TRANSLATE_NOOP("Menu", "&Export...")},
    {0, nullptr},
    {ID_FILE_PRINT, QT_TRANSLATE_NOOP("Menu", "&Print...\tCtrl+P")},
    {ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Menu", "Print Pre&view")},
    {ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("Menu", "P&rint Setup...")},
    {0, nullptr},
    {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Menu", "Recent File")},
    {0, nullptr},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("Menu", "E&xit")},
};
constexpr MenuItemDef kEdit[] = {
    {ID_UNDO_CHANGE_DATES, QT_TRANSLATE_NOOP("Menu", "&Undo Change Dates")},
    {0, nullptr},
    {ID_SELECT_ALL, QT_TRANSLATE_NOOP("Menu", "Select &All")},
    {ID_INVERT_SELECTION, QT_TRANSLATE_NOOP("Menu", "&Invert Selection")},
    {0, nullptr},
    {ID_REMOVE_ITEMS, QT_TRANSLATE_NOOP("Menu", "Remove Items")},
    {ID_REMOVE_ALL_ITEMS, QT_TRANSLATE_NOOP("Menu", "Remove All Items")},
    {0, nullptr},
    {ID_REFRESH, QT_TRANSLATE_NOOP("Menu", "&Refresh")},
};
constexpr MenuItemDef kView[] = {
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Menu", "&Toolbar")},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Menu", "&Status Bar")},
    {ID_VIEW_FOLDER_COLUMN, QT_TRANSLATE_NOOP("Menu", "F&older Column")},
    {0, nullptr},
    {ID_FILE_DETAILS, QT_TRANSLATE_NOOP("Menu", "&File Details")},
    {ID_OPTIONS, QT_TRANSLATE_NOOP("Menu", "&Options...")},
};
constexpr MenuItemDef kDate[] = {
    {ID_CHANGE_DATES, QT_TRANSLATE_NOOP("Menu", "&Change Dates...")},
};
constexpr MenuItemDef kHelp[] = {
    {ID_HELP_FINDER, QT_TRANSLATE_NOOP("Menu", "&Contents")},
    {ID_QUICK_TIPS, QT_TRANSLATE_NOOP("Menu", "&Quick Tips")},
    {0, nullptr},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Menu", "&About Tavrel")},
};
constexpr PopupDef kMainMenu[] = {
    {QT_TRANSLATE_NOOP("Menu", "&File"), kFile}, {QT_TRANSLATE_NOOP("Menu", "&Edit"), kEdit},
    {QT_TRANSLATE_NOOP("Menu", "&View"), kView}, {QT_TRANSLATE_NOOP("Menu", "&Date"), kDate},
    {QT_TRANSLATE_NOOP("Menu", "&Help"), kHelp},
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
    {ID_FILE_DETAILS, QT_TRANSLATE_NOOP("Menu", "&File Details")},
    {ID_CHANGE_DATES, QT_TRANSLATE_NOOP("Menu", "&Change Dates...")},
};
constexpr PopupDef kListContext = {QT_TRANSLATE_NOOP("Menu", "List Context"), kListContextItems};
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
