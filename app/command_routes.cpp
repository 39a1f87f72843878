#include "app/command_routes.h"

#include "app/app_commands.h"
#include "dates/dates_commands.h"
#include "details/details_commands.h"
#include "details/type_icon.h"
#include "filelist/list_commands.h"
#include "gathering/gathering_commands.h"
#include "output/output_commands.h"

#include <vector>

namespace {

// One route target's table: that part of every subsystem's commands.
std::vector<Command> Assemble(std::span<const Command> CommandModule::*part)
{
    const CommandModule modules[] = {ListCommands(),   DetailsCommands(),   DatesCommands(),
                                     OutputCommands(), GatheringCommands(), AppCommands()};
    std::vector<Command> table;
    for (const CommandModule& module : modules)
        table.insert(table.end(), (module.*part).begin(), (module.*part).end());
    return table;
}

} // namespace

std::span<const Command> ViewCommandTable()
{
    static const std::vector<Command> table = Assemble(&CommandModule::view);
    return table;
}

std::span<const Command> FrameCommandTable()
{
    static const std::vector<Command> table = Assemble(&CommandModule::frame);
    return table;
}

std::span<const Command> AppCommandTable()
{
    static const std::vector<Command> table = Assemble(&CommandModule::app);
    return table;
}

CTavrelView::Setup ViewSetup(IWindowHost* host, CTavrelDoc* document)
{
    return CTavrelView::Setup{ViewCommandTable(), ReadOwnSmallIcon, host, document};
}
