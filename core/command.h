#pragma once
// A command as data: the id it answers to (or a range of ids), what it does and when it is
// enabled, over the small context that the route target running it provides. Each subsystem
// offers its commands as a CommandModule (<folder>/<folder>_commands.h); app/command_routes.cpp
// assembles the tables of the view, the frame and the application from them. Toolkit-free.
#include <span>

class CRecentFileList;
class CTavrelDoc;
class ICommandHost;
class IListWindow;
class IStatusLine;
class QObject;

// What a command works on. Each route target fills in what it has; any of them may be null (a
// view standing alone has no frame, status line or document; the frame may have no view yet).
// The prompts a command shows go through kit/prompts.h, which tests answer.
struct CommandContext {
    IListWindow* list = nullptr;            // the rows and the window that shows them
    IStatusLine* status = nullptr;          // the status line
    QObject* window = nullptr;              // the window it runs in: its dialogs' parent (DialogParent)
    CTavrelDoc* document = nullptr;         // recent-file entries through SetPathName
    CRecentFileList* recentFiles = nullptr; // the File menu's recent-file list
    ICommandHost* host = nullptr;           // the main window: its route, its bars, its close
};

struct Command {
    unsigned first = 0;
    unsigned last = 0;
    void (*run)(CommandContext&) = nullptr;                   // handler of one command
    bool (*runRange)(CommandContext&, unsigned id) = nullptr; // handler of a range; whether handled
    bool (*enabled)(const CommandContext&) = nullptr;         // enabling rule; null: always enabled
};

constexpr Command OnCommand(unsigned id, void (*run)(CommandContext&),
                            bool (*enabled)(const CommandContext&) = nullptr)
{
    return Command{id, id, run, nullptr, enabled};
}

constexpr Command OnCommandRange(unsigned first, unsigned last, bool (*run)(CommandContext&, unsigned),
                                 bool (*enabled)(const CommandContext&) = nullptr)
{
    return Command{first, last, nullptr, run, enabled};
}

// A subsystem's commands, by the route target whose table they join.
struct CommandModule {
    std::span<const Command> view;  // commands on the rows
    std::span<const Command> frame; // commands on the window
    std::span<const Command> app;   // the rest
};

// The first entry of the table that names id, or null.
const Command* FindCommand(std::span<const Command> table, unsigned id);
