#pragma once
// One run of tavrel-deps: the executables named (found in folders, with -r in their subfolders
// too), each walked for the modules it needs, and the report written. Returns the exit status.
#include "deps/deps_options.h"

#include <cstdio>
#include <optional>
#include <string>

int RunDeps(const DepsOptions& options, const std::optional<std::string>& libraryPath, std::FILE* out,
            std::FILE* err);
