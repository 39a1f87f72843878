#include "core/cmd_target.h"

const Command* FindCommand(std::span<const Command> table, unsigned id)
{
    for (const Command& command : table)
        if (id >= command.first && id <= command.last)
            return &command;
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(unsigned id)
{
    const Command* command = FindCommand(m_commands, id);
    if (!command)
        return false;
    CommandContext context = Context();
    if (command->runRange)
        return command->runRange(context, id);
    if (command->run)
        command->run(context);
    return true;
}

bool CCmdTarget::QueryCommand(unsigned id, bool& enabled) const
{
    const Command* command = FindCommand(m_commands, id);
    if (!command)
        return false;
    enabled = command->enabled ? command->enabled(Context()) : true;
    return true;
}

std::vector<std::pair<unsigned, unsigned>> CCmdTarget::BoundCommands() const
{
    std::vector<std::pair<unsigned, unsigned>> out;
    out.reserve(m_commands.size());
    for (const Command& command : m_commands)
        out.emplace_back(command.first, command.last);
    return out;
}
