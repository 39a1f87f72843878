#include "output/output_commands.h"

#include "core/status_line.h"
#include "filelist/list_commands.h"
#include "filelist/list_window.h"
#include "kit/window_host.h"
#include "output/export_command.h"
#include "output/list_print.h"
#include "output/print_commands.h"
#include "output/print_job_name.h"
#include "res/resource_ids.h"

#include <memory>

namespace {

QString JobName(const IListWindow& list)
{
    return PrintJobName(list.List().GetItemCount(), list.ListFile());
}

// The status line tells what the last save or print did, never an earlier one's success.
PrintStatus StatusOf(CommandContext& context)
{
    IStatusLine* status = context.status;
    return [status](const QString& text) {
        if (status)
            status->SetMessageText(text);
    };
}

void OnExport(CommandContext& context)
{
    ExportFileList(DialogParent(context), context.list->List(), StatusOf(context));
}

void OnFilePrint(CommandContext& context)
{
    PrintFileList(ListPrintState(*context.list), DialogParent(context), false, JobName(*context.list),
                  StatusOf(context));
}

void OnFilePrintDirect(CommandContext& context)
{
    PrintFileList(ListPrintState(*context.list), DialogParent(context), true, JobName(*context.list),
                  StatusOf(context));
}

void OnFilePrintPreview(CommandContext& context)
{
    PreviewFileList(ListPrintState(*context.list), DialogParent(context), JobName(*context.list));
}

void OnFilePrintSetup(CommandContext& context)
{
    PrintSetup(DialogParent(context));
}

constexpr Command kViewCommands[] = {
    OnCommand(ID_EXPORT, OnExport),
    OnCommand(ID_FILE_PRINT, OnFilePrint, HasRows),
    OnCommand(ID_FILE_PRINT_DIRECT, OnFilePrintDirect),
    OnCommand(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview, HasRows),
};

constexpr Command kAppCommands[] = {
    OnCommand(ID_FILE_PRINT_SETUP, OnFilePrintSetup),
};

} // namespace

CommandModule OutputCommands()
{
    return {kViewCommands, {}, kAppCommands};
}

CListPrint& ListPrintState(IListWindow& list)
{
    CListControl& rows = list.List();
    return list.CommandState().Get<CListPrint>([&rows] { return std::make_shared<CListPrint>(rows); });
}
