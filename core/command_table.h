#pragma once
// The command vocabulary as data: main menu 128 in its order, the toolbar, the accelerator table
// and the list's context menu 135. The main frame builds its actions from these tables; the texts
// are marked for translation in context "Menu" and translated where the actions are made.
#include <span>

struct MenuItemDef {
    unsigned id;      // 0: a separator
    const char* text; // the item's text; '&' marks the mnemonic, "\t" starts the key hint
};

struct PopupDef {
    const char* title;
    std::span<const MenuItemDef> items;
};

struct AcceleratorDef {
    const char* keys; // in QKeySequence's portable text form
    unsigned id;
};

std::span<const PopupDef> MainMenu();
// Toolbar buttons in order; 0 is a separator.
std::span<const unsigned> ToolbarButtons();
std::span<const AcceleratorDef> Accelerators();
// Keys that the frame and the list handle besides the accelerator table (Select All and Delete
// in the list, F1 for the help contents, Ctrl+Q to quit); shown beside their menu items.
std::span<const AcceleratorDef> MenuKeys();
// Menu 135's one popup, "List Context".
const PopupDef& ListContextMenu();
