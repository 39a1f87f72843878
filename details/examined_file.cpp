#include "details/examined_file.h"

#include "details/elf_dependent_rows.h"
#include "details/elf_search.h"
#include "details/exe_image.h"
#include "details/file_dependent_rows.h"
#include "details/icon_extract.h"
#include "details/module_list.h"
#include "details/type_icon.h"
#include "details/version_info.h"
#include "platform/real_path.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The ELF facts and, for a file with a dynamic section, its libraries as the loader finds them,
// with LD_LIBRARY_PATH as this program's environment has it and, when it has one, without.
void ReadElfDetails(const std::string& path, const ByteReader& bytes, ExaminedFile& facts)
{
    ElfFacts elf = ReadElfFacts(bytes);
    if (!elf.Ok())
        return;
    if (elf.hasDynamic) {
        CElfFolderIndex index;
        const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
        auto rows = [&](bool withLibraryPath) -> std::optional<std::vector<DependentRow>> {
            ElfWalkOptions options;
            if (withLibraryPath && libraryPath)
                options.libraryPath = libraryPath;
            CElfWalk walk(index, options);
            if (walk.Build(path, elf) != CElfWalk::kBuilt)
                return std::nullopt;
            std::vector<DependentRow> found = ElfDependentRows(walk);
            std::sort(found.begin(), found.end(),
                      [](const DependentRow& a, const DependentRow& b) { return DependentRowLess(a, b); });
            return found;
        };
        if (std::optional<std::vector<DependentRow>> found = rows(true)) {
            facts.bHasDependentFiles = true;
            facts.dependents = std::move(*found);
            if (libraryPath && *libraryPath)
                facts.dependentsWithoutLibraryPath = rows(false);
        }
    }
    facts.elf = std::move(elf);
}

} // namespace

ExaminedFile ReadExaminedFile(const std::string& path, bool link)
{
    ExaminedFile facts;
    CExeImage image;
    image.Open(path);
    // A link's type is its target's, which may have another extension.
    std::string target;
    const bool followed = link && RealPathOf(path, target);
    LookupFileType(followed ? target : path, facts.strTypeDescription, facts.nTypeIndex, facts.largeIcon,
                   [&](FileIcon& icon) { return ReadFileIcon(image, IconSide(true), icon); });
    if (link)
        facts.strTypeDescription = QCoreApplication::translate("ExaminedFile", "Link to %1")
                                       .arg(QString::fromStdString(facts.strTypeDescription))
                                       .toStdString();
    facts.version = ReadVersionBlock(image);
    std::string text;
    if (facts.version && Succeeded(GetVersionText(*facts.version, text)))
        facts.versionText = std::move(text);
    CModuleList modules;
    facts.bHasDependentFiles = modules.Build(path, image) == CModuleList::kBuilt && modules.GetNext(nullptr);
    if (facts.bHasDependentFiles)
        facts.dependents = DependentFileRows(std::move(modules), path);
    else if (LooksLikeElf(image.File()))
        ReadElfDetails(path, image.File(), facts);
    return facts;
}
