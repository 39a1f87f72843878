#include "details/elf_version_rows.h"

#include "details/elf_layout.h"
#include "details/machine_name.h"

#include <QCoreApplication>

namespace {

struct ElfVersionText {
    Q_DECLARE_TR_FUNCTIONS(ElfVersionText)
};

std::string Tr(const char* text)
{
    return ElfVersionText::tr(text).toStdString();
}

std::string TypeText(const ElfFacts& facts)
{
    constexpr uint64_t kPie = 0x08000000;
    switch (facts.type) {
    case elf::kTypeRel:
        return Tr("Relocatable object");
    case elf::kTypeExec:
        return Tr("Executable");
    case elf::kTypeDyn:
        // A position-independent program is a shared object that names an interpreter.
        return (facts.flags1 & kPie) || facts.interpreter ? Tr("Position-independent executable")
                                                          : Tr("Shared object");
    case elf::kTypeCore:
        return Tr("Core dump");
    default:
        break;
    }
    return ElfVersionText::tr("Type %1").arg(facts.type).toStdString();
}

} // namespace

std::vector<std::pair<std::string, std::string>> ElfVersionRows(const ElfFacts& facts)
{
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back(Tr("Class"), facts.Is64() ? Tr("ELF64 (64-bit)") : Tr("ELF32 (32-bit)"));
    rows.emplace_back(Tr("Byte order"), facts.data == elf::kDataBig ? Tr("Big-endian") : Tr("Little-endian"));
    rows.emplace_back(Tr("Machine"), MachineName(ModuleFormat::Elf, facts.machine) + " (" +
                                         std::to_string(facts.machine) + ")");
    rows.emplace_back(Tr("Type"), TypeText(facts));
    // The loader's own names for the rest.
    if (facts.interpreter)
        rows.emplace_back(Tr("Interpreter"), *facts.interpreter);
    if (facts.soname)
        rows.emplace_back("SONAME", *facts.soname);
    if (!facts.buildId.empty())
        rows.emplace_back(Tr("Build ID"), facts.buildId);
    if (facts.rpath)
        rows.emplace_back("RPATH", *facts.rpath);
    if (facts.runpath)
        rows.emplace_back("RUNPATH", *facts.runpath);
    for (const std::string& name : facts.needed)
        rows.emplace_back("NEEDED", name);
    return rows;
}
