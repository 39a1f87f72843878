#pragma once
// What the Version page shows of an ELF file: its class, byte order, machine, type, interpreter,
// SONAME, build ID, RPATH, RUNPATH and each NEEDED name, as rows of a name and a value, in the
// user's language where they are words.
#include "details/elf_file.h"

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::string>> ElfVersionRows(const ElfFacts& facts);
