#include "details/machine_name.h"

#include <cstdio>

namespace {

struct Named {
    uint32_t machine;
    const char* name;
};

// IMAGE_FILE_MACHINE_*
constexpr Named kPeMachines[] = {
    {0x014C, "x86"},         {0x8664, "x64"},       {0xAA64, "ARM64"},  {0x01C0, "ARM"},
    {0x01C4, "ARM Thumb-2"}, {0xA641, "ARM64EC"},   {0xA64E, "ARM64X"}, {0x0200, "IA-64"},
    {0x5032, "RISC-V 32"},   {0x5064, "RISC-V 64"},
};
// e_machine
constexpr Named kElfMachines[] = {
    {3, "x86"},        {62, "x86-64"}, {183, "AArch64"}, {40, "ARM"},        {8, "MIPS"},  {20, "PowerPC"},
    {21, "PowerPC64"}, {22, "S/390"},  {243, "RISC-V"},  {258, "LoongArch"}, {2, "SPARC"}, {43, "SPARC V9"},
};

} // namespace

std::string MachineName(ModuleFormat format, uint32_t machine)
{
    if (format == ModuleFormat::Pe) {
        for (const Named& n : kPeMachines)
            if (n.machine == machine)
                return n.name;
    } else {
        for (const Named& n : kElfMachines)
            if (n.machine == machine)
                return n.name;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", machine);
    return hex;
}
