/*
 * Passes the print setup command on to PrintSetup, with MainFrame() as its argument.
 */
#include "app/tavrel_app.h"

#include "app/main_frame.h"
#include "output/print_commands.h"

void CTavrelApp::OnFilePrintSetup()
{
    PrintSetup(MainFrame());
}
