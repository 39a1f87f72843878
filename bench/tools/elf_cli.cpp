// The ELF reader as a command of its own, for the bench of tavrel-deps beside libtree and lddtree
// and for the hostile files, each read by a process of its own. Links only the toolkit-free layers.
//
//   elf_cli list FOLDER     prints every regular file of the folder (not its subfolders) that is
//                           an ELF program or shared object with libraries to load
//   elf_cli make FOLDER     writes the hostile shapes of the reader's tests, at a few MB each
//   elf_cli read FILE       reads the file's facts; prints what it found and peak=, the growth of
//                           the peak resident size over the read, in bytes
#include "details/elf_file.h"
#include "harness/proc_status.h"
#include "platform/folder_names.h"
#include "platform/mapped_file.h"
#include "support/elf_builder.h"
#include "support/pe_builder.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int List(const std::string& folder)
{
    for (const ListedName& entry : ListFolderNames(folder)) {
        if (entry.kind != ListedKind::File)
            continue;
        const std::string path = folder + "/" + entry.name;
        CMappedFile file;
        if (!file.Open(path))
            continue;
        const ElfFacts facts = ReadElfFacts(ByteReader(file.Data()));
        if (facts.Ok() && !facts.needed.empty())
            std::printf("%s\n", path.c_str());
    }
    return 0;
}

int Make(const std::string& folder)
{
    using elfbuild::ElfBuilder;
    const struct {
        const char* name;
        ElfBuilder builder;
    } files[] = {
        {"shared-needed", ElfBuilder().SharedNeeded(200000, 4000)},
        {"tail-needed", ElfBuilder().TailNeeded(200000)},
        {"many-program-headers", ElfBuilder().ExtraNotes(60000).BuildId({1, 2, 3})},
        {"many-notes", ElfBuilder().EmptyNotes(300000).BuildId({4})},
        {"long-dynamic", ElfBuilder().LongDynamic(200000).Needed("libz.so.1")},
    };
    for (const auto& f : files)
        pebuild::WriteFile(folder + "/" + f.name + ".so", f.builder.Build());
    return 0;
}

int Read(const std::string& path)
{
    const long before = ProcStatusBytes("VmRSS:");
    CMappedFile file;
    if (!file.Open(path))
        return 1;
    const ElfFacts facts = ReadElfFacts(ByteReader(file.Data()));
    size_t bytes = 0;
    for (const std::string& name : facts.needed)
        bytes += name.size();
    std::printf("needed=%zu bytes=%zu build-id=%s\n", facts.needed.size(), bytes, facts.buildId.c_str());
    std::printf("peak=%ld\n", ProcStatusBytes("VmHWM:") - before);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "list") == 0)
        return List(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "make") == 0)
        return Make(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "read") == 0)
        return Read(argv[2]);
    std::fprintf(stderr, "usage: elf_cli list FOLDER | make FOLDER | read FILE\n");
    return 2;
}
