#pragma once
// File Details (the view's command): the sheet of the first selected row.
#include "app/command.h"

CommandModule DetailsCommands();
