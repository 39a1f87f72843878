#pragma once
// The short name of the machine a module is built for, as people who ship programs say it
// ("x64", "x86-64"); a number the table does not know is shown in hexadecimal.
#include "details/dependent_row.h"

#include <cstdint>
#include <string>

std::string MachineName(ModuleFormat format, uint32_t machine);
