#include "details/elf_version_rows.h"

#include "details/elf_layout.h"
#include "details/machine_name.h"

#include <QCoreApplication>

namespace {

struct ElfVersionText {
    Q_DECLARE_TR_FUNCTIONS(ElfVersionText)
};

// A text marked QT_TRANSLATE_NOOP("ElfVersionText", ...), translated.
std::string Tr(const char* text)
{
    return QCoreApplication::translate("ElfVersionText", text).toStdString();
}

std::string TypeText(const ElfFacts& facts)
{
    constexpr uint64_t kPie = 0x08000000;
    switch (facts.type) {
    case elf::kTypeRel:
        return Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Relocatable object"));
    case elf::kTypeExec:
        return Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Executable"));
    case elf::kTypeDyn:
        // A position-independent program is a shared object that names an interpreter.
        return (facts.flags1 & kPie) || facts.interpreter
                   ? Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Position-independent executable"))
                   : Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Shared object"));
    case elf::kTypeCore:
        return Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Core dump"));
    default:
        break;
    }
    return ElfVersionText::tr("Type %1").arg(facts.type).toStdString();
}

} // namespace

std::vector<std::pair<std::string, std::string>> ElfVersionRows(const ElfFacts& facts)
{
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back(Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Class")),
                      facts.Is64() ? Tr(QT_TRANSLATE_NOOP("ElfVersionText", "ELF64 (64-bit)"))
                                   : Tr(QT_TRANSLATE_NOOP("ElfVersionText", "ELF32 (32-bit)")));
    rows.emplace_back(Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Byte order")),
                      facts.data == elf::kDataBig ? Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Big-endian"))
                                                  : Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Little-endian")));
    rows.emplace_back(Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Machine")),
                      MachineName(ModuleFormat::Elf, facts.machine) + " (" + std::to_string(facts.machine) +
                          ")");
    rows.emplace_back(Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Type")), TypeText(facts));
    // The loader's own names for the rest.
    if (facts.interpreter)
        rows.emplace_back(Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Interpreter")), *facts.interpreter);
    if (facts.soname)
        rows.emplace_back("SONAME", *facts.soname);
    if (!facts.buildId.empty())
        rows.emplace_back(Tr(QT_TRANSLATE_NOOP("ElfVersionText", "Build ID")), facts.buildId);
    if (facts.rpath)
        rows.emplace_back("RPATH", *facts.rpath);
    if (facts.runpath)
        rows.emplace_back("RUNPATH", *facts.runpath);
    for (const std::string& name : facts.needed)
        rows.emplace_back("NEEDED", name);
    return rows;
}
