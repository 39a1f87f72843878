#include "details/details_commands.h"

#include "details/file_details.h"
#include "filelist/list_commands.h"
#include "filelist/list_window.h"
#include "kit/window_host.h"
#include "res/resource_ids.h"

namespace {

void OnFileDetails(CommandContext& context)
{
    // Only the first selected row in list order is shown.
    const int row = context.list->List().GetFirstSelected();
    if (row < 0)
        return;
    CFileDetails sheet(context.list->List().GetItemData(row), DialogParent(context));
    sheet.DoModal();
}

constexpr Command kCommands[] = {
    OnCommand(ID_FILE_DETAILS, OnFileDetails, HasSelection),
};

} // namespace

CommandModule DetailsCommands()
{
    return {kCommands, {}, {}};
}
