#pragma once
// What the File Details sheet shows of the file it examines, read from one opening of the file:
// its type and large icon, its version resource and version text, and whether its module list
// builds with an entry and its rows (the walk opens the modules it needs, but not the examined file
// again).
#include "core/file_icon.h"
#include "details/dependent_row.h"
#include "details/elf_file.h"
#include "details/version_block.h"

#include <optional>
#include <string>
#include <vector>

struct ExaminedFile {
    std::string strTypeDescription;
    int nTypeIndex = 0;
    FileIcon largeIcon;                     // the type's icon, as LookupFileType gives it (large)
    std::optional<CVersionBlock> version;   // the version resource, when it has one
    std::optional<std::string> versionText; // GetVersionText of it, when that succeeds
    bool bHasDependentFiles = false;
    std::vector<DependentRow> dependents; // the Dependent Files rows, from the one walk of the sheet
    std::optional<ElfFacts> elf;          // what an ELF file carries, for the Version page
    // An ELF file's rows found without LD_LIBRARY_PATH, when the environment sets one: the
    // page's switch shows them instead.
    std::optional<std::vector<DependentRow>> dependentsWithoutLibraryPath;
};

// link: the path is a symbolic link; its type is then the type of the file it leads to, told as
// "Link to <type>".
ExaminedFile ReadExaminedFile(const std::string& path, bool link = false);
