#pragma once
// The tables of the route targets, each the part of every subsystem's CommandModule that is
// its own. The frame routes a command view, frame, application; the first table that names it
// runs it. The document has no commands (nothing saves it), so it is no target.
#include "core/command.h"
#include "filelist/tavrel_view.h"

#include <span>

std::span<const Command> ViewCommandTable();
std::span<const Command> FrameCommandTable();
std::span<const Command> AppCommandTable();

// What a list view is built with: the view's table and the reader of the rows' own icons, with
// its host and document (null for a view standing alone).
CTavrelView::Setup ViewSetup(IWindowHost* host = nullptr, CTavrelDoc* document = nullptr);
