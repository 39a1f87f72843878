#pragma once
// Command routing. Each class that handles commands is a target with a table of commands (its
// message map, assembled in app/command_routes.cpp from the subsystems' tables) and the context
// those commands work on. The main frame routes a command view, frame, application;
// the first table that names it runs it. Toolkit-free.
#include "core/command.h"

#include <span>
#include <utility>
#include <vector>

class CCmdTarget {
  public:
    explicit CCmdTarget(std::span<const Command> commands = {}) : m_commands(commands) {}
    virtual ~CCmdTarget() = default;

    // Runs the command when this target's table names it; true when it was handled. A range
    // handler may decline (returns false), and routing then goes on.
    bool OnCmdMsg(unsigned id);
    // True when this target's table names the command; enabled then holds its rule's answer
    // (true for an entry without a rule).
    bool QueryCommand(unsigned id, bool& enabled) const;
    // The ranges [first, last] of the ids that this target's table names.
    std::vector<std::pair<unsigned, unsigned>> BoundCommands() const;

    // What this target's commands work on.
    virtual CommandContext Context() const = 0;

  protected:
    CCmdTarget(const CCmdTarget&) = default;
    CCmdTarget& operator=(const CCmdTarget&) = default;

  private:
    std::span<const Command> m_commands;
};
