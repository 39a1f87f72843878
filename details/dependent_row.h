#pragma once
// One module that an executable needs, as the Dependent Files page (and any report of a file's
// dependencies) shows it: PE imports and ELF needs alike. Facts only; the words are composed where
// the row is shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class ModuleFormat : uint8_t { Pe, Elf };

enum class ModuleState : uint8_t {
    Found,        // found, of the needing file's machine, and read as a module of its format
    NotFound,     // no folder searched holds it
    WrongMachine, // the file found by that name is built for another machine (or class)
    NotModule,    // the file found by that name cannot be read as a module of the format
};

// The step of the search that gave the module.
enum class FoundBy : uint8_t {
    None,               // not found
    Examined,           // the examined file itself, or a module named by its path
    SearchFolder,       // one of the folders a caller gave the search
    ExaminedFolder,     // PE: the examined file's folder
    CompatibilityLayer, // PE: a system folder of the Windows compatibility layer
    PathVariable,       // PE: a folder of PATH
    Rpath,              // ELF: DT_RPATH of the object named by via
    LdLibraryPath,      // ELF: LD_LIBRARY_PATH
    Runpath,            // ELF: DT_RUNPATH of the needing object
    LdSoConf,           // ELF: a folder of /etc/ld.so.conf or its includes
    DefaultFolder,      // ELF: the loader's default folders
    Interpreter,        // ELF: the program's interpreter, mapped before its needs
};

struct DependentRow {
    std::string name; // the name as the needing file gives it
    std::string path; // the file found, also one of the wrong machine or not a module; empty when not found
    ModuleFormat format = ModuleFormat::Pe;
    ModuleState state = ModuleState::Found;
    FoundBy foundBy = FoundBy::None;
    std::string via;      // the object whose search path gave the module (FoundBy::Rpath), else empty
    std::string neededBy; // the path of the first module found needing it
    // The folders searched, in order; one list is shared by every row of a walk that searched the
    // same folders, so a file naming many missing modules does not copy it for each.
    std::shared_ptr<const std::vector<std::string>> tried;
    uint32_t machine = 0;       // the machine the found file is built for (IMAGE_FILE_MACHINE_*, e_machine)
    uint32_t wantedMachine = 0; // the needing file's machine

    bool Missing() const { return state != ModuleState::Found; }
};
