#include "app/command_routes.h"

#include "app/app_commands.h"
#include "dates/dates_commands.h"
#include "details/details_commands.h"
#include "filelist/list_commands.h"
#include "gathering/gathering_commands.h"
#include "output/output_commands.h"

#include <initializer_list>
#include <vector>

namespace {

std::vector<Command> Join(std::initializer_list<std::span<const Command>> modules)
{
    std::vector<Command> table;
    for (std::span<const Command> module : modules)
        table.insert(table.end(), module.begin(), module.end());
    return table;
}

} // namespace

// The commands on the rows.
std::span<const Command> ViewCommandTable()
{
    static const std::vector<Command> table =
        Join({ListCommands(), DetailsCommands(), DatesCommands(), OptionsCommands(), OutputCommands(),
              GatheringViewCommands()});
    return table;
}

// The window's commands: gathering into the list, the bars.
std::span<const Command> FrameCommandTable()
{
    static const std::vector<Command> table = Join({GatheringFrameCommands(), FrameWindowCommands()});
    return table;
}

// The rest: recent files, help, Print Setup, About, Exit.
std::span<const Command> AppCommandTable()
{
    static const std::vector<Command> table = Join({ApplicationCommands(), PrintSetupCommands()});
    return table;
}
