#pragma once
// File Details (the view's command): the sheet of the first selected row.
#include "core/command.h"

CommandModule DetailsCommands();
