// Writes the seed corpora of the harnesses: small images, version blocks and icons made by the
// tests' builder, and a few file lists. Usage: make_seeds <folder>; writes one folder a harness.
#include "details/elf_layout.h"
#include "details/pe_layout.h"
#include "support/elf_builder.h"
#include "support/pe_builder.h"

#include <filesystem>
#include <iostream>
#include <string>

using namespace pebuild;

namespace {

void Seed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes)
{
    std::filesystem::create_directories(folder);
    WriteFile((folder / name).string(), bytes);
}

VersionResource FullVersion()
{
    VersionResource v = NumericVersion({4, 0, 0, 1380}, {4, 0, 0, 0});
    v.tables = {{"040904b0", {{"CompanyName", "Orrindale"}, {"FileVersion", "1, 0, 0, 1"}, {"", ""}}}};
    v.translations = {0x04B00409, 0x04E40407};
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<Bytes> icons = {MakeDib(16, 16, 4, TestPattern), MakeDib(32, 32, 32, TestPattern),
                                      MakeDib(16, 16, 1, TestPattern), MakeDib(8, 8, 24, TestPattern)};

    const auto image = root / "image";
    Seed(image, "pe32", PeBuilder().Import("kernel32.dll").Import("user32.dll").Build());
    Seed(image, "pe32plus", PeBuilder().Pe32Plus().Import("KERNEL32.dll").Import("sub\\x.dll").Build());
    Seed(image, "truncated-name",
         PeBuilder().Import("a.dll").Import("b.dll").TruncateLastImportName().Build());
    Seed(image, "no-section", PeBuilder().Import("a.dll").RawImport(0x7FFF0000).Build());
    Seed(image, "resources",
         PeBuilder().Import("a.dll").Version(FullVersion()).IconGroup(1, {icons[0]}).Build());

    // The many-sections class: as many section headers as fit under the harnesses' input size,
    // ahead of the real ones, with directories shared so that a walk of every path would be long.
    constexpr size_t kManySections = 1200;
    const Bytes versionBlock = BuildVersionBlock(FullVersion());
    Seed(image, "many-sections", PeBuilder().ExtraSections(kManySections).Import("a.dll").Build());
    Seed(image, "shared-name", PeBuilder().Import("kernel32.dll").SharedImportName(2000).Build());
    Seed(image, "imports-in-headers", PeBuilder().Import("a.dll").Import("b.dll").ImportsInHeaders().Build());

    // The loader's mapping: a name running into a zero-filled tail, and an image mapped flat
    // (SectionAlignment below the page size).
    Seed(image, "zero-tail",
         PeBuilder()
             .Import("a.dll")
             .Import("b.dll")
             .TruncateLastImportName()
             .ImportSectionVirtualSize(0x4000)
             .Build());
    Bytes flat = PeBuilder().Import("a.dll").Import("b.dll").Build();
    for (size_t i = 0; i < 4; ++i)
        flat[kPeOffset + pe::kOptionalHeader + pe::kOptSectionAlignment + i] = i == 1 ? 0x02 : 0;
    Seed(image, "flat", flat);
    // Distinct import names, each a module the walk must look for.
    PeBuilder distinct;
    for (int i = 0; i < 1000; ++i)
        distinct.Import("d" + std::to_string(1000000 + i) + ".dll");
    Seed(image, "distinct-names", distinct.Build());

    const auto version = root / "version";
    // One long string name with many languages on one data entry, and shared directories whose
    // section takes in the zero padding after them.
    Seed(version, "long-name-languages",
         PeBuilder().RawResourceSection(BuildLongNameLanguages(16, 3000, 8000, versionBlock)).Build());
    Seed(version, "dag-padded",
         PeBuilder().RawResourceSection(BuildSharedResourceDag(16, 200, versionBlock)).Build());
    ExtendSparse((version / "dag-padded").string(), 65536, ".rsrc");
    Seed(version, "many-sections-dag",
         PeBuilder()
             .ExtraSections(kManySections)
             .RawResourceSection(BuildSharedResourceDag(16, 200, versionBlock))
             .Build());
    Seed(version, "no-lfarlc", PeBuilder().DosLfarlc(0).Version(FullVersion()).Build());
    Seed(version, "block", BuildVersionBlock(FullVersion()));
    VersionResource bytesLengths = FullVersion();
    bytesLengths.stringLengthsInBytes = true;
    bytesLengths.fixedLength = 28;
    Seed(version, "block-odd", BuildVersionBlock(bytesLengths));
    Seed(version, "image", PeBuilder().Pe32Plus().Version(FullVersion()).Build());

    const auto icon = root / "icon";
    Seed(icon, "ico", BuildIcoFile({icons[0], icons[1], MakePng(16, 16)}));
    Seed(icon, "dib8", MakeDib(16, 16, 8, TestPattern));
    Seed(icon, "dib16", MakeDib(4, 4, 16, TestPattern));
    Seed(icon, "png", MakePng(8, 8));
    Seed(icon, "image", PeBuilder().IconGroup("MAIN", icons).IconGroup(2, {icons[2]}).Build());
    Seed(icon, "many-sections-dag",
         PeBuilder()
             .ExtraSections(kManySections)
             .RawResourceSection(BuildSharedResourceDag(14, 200, Bytes{0, 0, 1, 0, 1, 0}))
             .Build());
    Seed(icon, "dag-padded",
         PeBuilder().RawResourceSection(BuildSharedResourceDag(14, 200, Bytes{0, 0, 1, 0, 1, 0})).Build());
    ExtendSparse((icon / "dag-padded").string(), 65536, ".rsrc");
    Seed(icon, "ico-4", Bytes{0, 0, 1, 0});
    Seed(icon, "ico-5", Bytes{0, 0, 1, 0, 1});

    // The first byte picks the piece size the splitter is fed in.
    const auto lines = root / "file_list_lines";
    const std::string list = "\x03/home/user/release/setup.exe\r\n/home/user/release/readme.txt\n\r\n/last";
    Seed(lines, "list", Bytes(list.begin(), list.end()));

    const auto undo = root / "undo_file";
    // The fuzzer seals each input with the end line it calls for, so the seed leaves it out.
    const std::string undoText =
        "tavrel-stamp undo 2\n"
        "kind\tpath\tdevice\tinode\tbirth\tgeneration\tmodified\taccessed\tcreated\n"
        "file\t/rel/setup.exe\t2049\t131\t0\t0\t134425642872459992\t134425642872459992\t0\n"
        "link\t/rel/tab\\there\\n\t2049\t132\t5\t9\t1\t2\t3\n";
    Seed(undo, "undo", Bytes(undoText.begin(), undoText.end()));
    const std::string gitLog = std::string("\x01"
                                           "1700000000\0\na\0d/b\0\x01"
                                           "1600000000\0\nc\0\x02"
                                           "a\0d/b\0c\0",
                                           43);
    Seed(undo, "gitlog", Bytes(gitLog.begin(), gitLog.end()));
    for (const std::string date :
         {"2026-12-01T10:00:00Z", "20261201T100000+0100", "@-1.25", "2026-12-01 10:00,5"})
        Seed(undo, "date" + std::to_string(date.size()), Bytes(date.begin(), date.end()));
    // ELF files of both classes and byte orders, and the hostile shapes of the reader's tests,
    // small enough for the harness's input size.
    using elfbuild::ElfBuilder;
    const auto elfFolder = root / "elf";
    auto full = [] {
        return ElfBuilder()
            .Interpreter("/lib64/ld-linux-x86-64.so.2")
            .Needed("libc.so.6")
            .Soname("libs.so.1")
            .Rpath("$ORIGIN/../lib")
            .Runpath("/opt/x")
            .BuildId({1, 2, 3, 4});
    };
    Seed(elfFolder, "64-little", full().Build());
    Seed(elfFolder, "64-big", full().BigEndian().Machine(elf::kMachinePpc64).Build());
    Seed(elfFolder, "32-little", full().Class32().Machine(elf::kMachine386).Build());
    Seed(elfFolder, "32-big", full().Class32().BigEndian().Machine(elf::kMachineMips).Build());
    Seed(elfFolder, "shared-needed", ElfBuilder().SharedNeeded(2000, 200).Build());
    Seed(elfFolder, "tail-needed", ElfBuilder().TailNeeded(3000).Build());
    Seed(elfFolder, "many-notes", ElfBuilder().ExtraNotes(500).EmptyNotes(500).BuildId({9}).Build());
    Seed(elfFolder, "long-dynamic", ElfBuilder().LongDynamic(2000).Needed("a.so").Build());
    Seed(elfFolder, "short-load", ElfBuilder().Needed("a.so").ShortLoad(64).Build());
    return 0;
}
