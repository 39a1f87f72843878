#pragma once
// app/'s own commands: Options (the view's), Toolbar and Status Bar (the frame's), and the
// application's: the recent files, Quick Tips, Help Topics, About and Exit.
#include "core/command.h"

CommandModule AppCommands();
