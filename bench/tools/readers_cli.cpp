// The PE readers as a command of their own, for timing them as whole processes beside other
// programs that read the same files. Links only the toolkit-free layers.
//
//   readers_cli list ROOT...      prints every regular file under the roots that the loader would
//                                 take as a PE image (no links followed, one file system)
//   readers_cli read LIST         for each path of LIST: import names, version strings and a walk
//                                 of every resource, printed
//   readers_cli imports FILE      the module walk (as the Dependent Files page builds it)
//   readers_cli version FILE      the version text and strings of the chosen language
//   readers_cli icon FILE         the first icon, small and large
//                                 (these three print peak=, the growth of the peak resident size
//                                 over the read, in bytes)
//   readers_cli make FOLDER       writes the many-sections files (see MakeFiles)
//   readers_cli make-hostile FOLDER  writes the shapes of MakeHostileFiles
#include "details/exe_image.h"
#include "details/icon_extract.h"
#include "details/import_names.h"
#include "details/module_list.h"
#include "details/resource_directory.h"
#include "details/version_info.h"
#include "harness/proc_status.h"
#include "support/pe_builder.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kStringNames[] = {"Comments",        "CompanyName",      "FileDescription",
                                        "FileVersion",     "InternalName",     "LegalCopyright",
                                        "LegalTrademarks", "OriginalFilename", "PrivateBuild",
                                        "ProductName",     "ProductVersion",   "SpecialBuild"};

// Prints the version text and the strings of the first translation.
void PrintVersion(FILE* out, const CVersionBlock& block)
{
    std::string text;
    if (Succeeded(GetVersionText(block, text)))
        std::fprintf(out, "\tversion %s\n", text.c_str());
    if (const std::optional<VersionTranslation> t = block.QueryFirstTranslation())
        for (const char* name : kStringNames)
            if (const std::optional<std::string> value = block.QueryString(StringFileInfoPath(*t, name)))
                std::fprintf(out, "\t%s=%s\n", name, value->c_str());
}

int Read(const char* listPath)
{
    std::ifstream list(listPath);
    std::string path;
    FILE* out = stdout;
    while (std::getline(list, path)) {
        CExeImage image;
        image.Open(path);
        if (!image.IsLoaderPe())
            continue;
        std::fprintf(out, "%s\n", path.c_str());
        for (const std::string& name : ReadImportNames(image))
            std::fprintf(out, "\timport %s\n", name.c_str());
        if (const std::optional<CVersionBlock> block = ReadVersionBlock(image))
            PrintVersion(out, *block);
        size_t resources = 0, bytes = 0;
        CResourceDirectory(image).ForEach([&](const ResourceItem& item) {
            ++resources;
            bytes += item.data.Size();
            return true;
        });
        std::fprintf(out, "\tresources %zu %zu\n", resources, bytes);
    }
    return 0;
}

FILE* g_list = nullptr;

int Visit(const char* path, const struct stat* st, int type, struct FTW*)
{
    if (type != FTW_F || !S_ISREG(st->st_mode) || st->st_size < 64)
        return 0;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned char header[64];
    unsigned char signature[4] = {};
    bool pe = ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header) && header[0] == 'M' &&
              header[1] == 'Z';
    if (pe) {
        const uint32_t lfanew = uint32_t(header[0x3C]) | uint32_t(header[0x3D]) << 8 |
                                uint32_t(header[0x3E]) << 16 | uint32_t(header[0x3F]) << 24;
        pe = ::pread(fd, signature, 4, lfanew) == 4 && std::memcmp(signature, "PE\0\0", 4) == 0;
    }
    ::close(fd);
    if (pe)
        std::fprintf(g_list, "%s\n", path);
    return 0;
}

int List(int count, char** roots)
{
    g_list = stdout;
    for (int i = 0; i < count; ++i)
        ::nftw(roots[i], Visit, 64, FTW_PHYS | FTW_MOUNT);
    return 0;
}

// How far the peak resident size rose over what the constructor to the destructor did.
class CPeak {
  public:
    CPeak() : m_before(ProcStatusBytes("VmRSS:")) {}
    ~CPeak() { std::printf("peak=%ld\n", ProcStatusBytes("VmHWM:") - m_before); }
    CPeak(const CPeak&) = delete;
    CPeak& operator=(const CPeak&) = delete;

  private:
    long m_before;
};

int Imports(const char* path)
{
    const CPeak peak;
    CModuleList modules;
    const int status = modules.Build(path);
    for (const CModuleEntry* e = modules.GetNext(nullptr); e; e = modules.GetNext(e))
        std::printf("%s\n", e->FullPath().c_str());
    std::printf("status %d, %zu modules\n", status, modules.GetCount());
    return 0;
}

int Version(const char* path)
{
    const CPeak peak;
    CExeImage image;
    image.Open(path);
    if (const std::optional<CVersionBlock> block = ReadVersionBlock(image))
        PrintVersion(stdout, *block);
    else
        std::printf("no version\n");
    return 0;
}

int Icon(const char* path)
{
    const CPeak peak;
    for (const bool large : {false, true}) {
        FileIcon icon;
        const bool found = ExtractFirstIcon(path, large, icon);
        std::printf("%s: %s %dx%d\n", large ? "large" : "small", found ? "icon" : "none", icon.nWidth,
                    icon.nHeight);
    }
    return 0;
}

// The many-sections class, each file as hostile as its kind allows: 65,535 section headers in
// all, ahead of the data, and for each reader a structure whose naive walk never ends in time.
int MakeFiles(const std::string& folder)
{
    using namespace pebuild;
    constexpr size_t kExtra = 65535 - 2;
    const Bytes version = BuildVersionBlock(NumericVersion({1, 2, 3, 4}));
    const Bytes group = [] {
        // One group naming image 1, which the DAG does not hold: every path is walked for it.
        Bytes g = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 1, 0};
        return g;
    }();
    PeBuilder()
        .ExtraSections(kExtra)
        .RawResourceSection(BuildSharedResourceDag(16, 65535, version))
        .WriteTo(folder, "sections-version-dag.exe");
    PeBuilder()
        .ExtraSections(kExtra)
        .RawResourceSection(BuildSharedResourceDag(14, 65535, group))
        .WriteTo(folder, "sections-icon-dag.exe");
    PeBuilder()
        .ExtraSections(kExtra)
        .Import("kernel32.dll")
        .Import("tavrel-missing.dll")
        .SharedImportName(524288)
        .WriteTo(folder, "sections-shared-import.exe");
    // 64 MB: as many import entries as fit, all sharing one name of 4,095 bytes.
    PeBuilder()
        .ExtraSections(kExtra)
        .Import(std::string(4095, 'x'))
        .SharedImportName(1700000)
        .WriteTo(folder, "sections-64mb-imports.exe");
    return 0;
}

// Shapes whose naive reading costs the product of two counts they hold, or grows with bytes that
// merely follow a structure; sparse where they are long.
int MakeHostileFiles(const std::string& folder)
{
    using namespace pebuild;
    const Bytes version = BuildVersionBlock(NumericVersion({1, 2, 3, 4}));
    PeBuilder()
        .RawResourceSection(BuildLongNameLanguages(16, 65535, 65535, version))
        .WriteTo(folder, "long-name-65535-languages.exe");
    for (const auto& [type, name] :
         {std::pair<uint16_t, const char*>{16, "shared-directories-256mib-version.exe"},
          std::pair<uint16_t, const char*>{14, "shared-directories-256mib-icon.exe"}}) {
        const Bytes data = type == 16 ? version : Bytes{0, 0, 1, 0, 1, 0};
        const std::string path =
            PeBuilder().RawResourceSection(BuildSharedResourceDag(type, 40000, data)).WriteTo(folder, name);
        ExtendSparse(path, size_t(256) << 20, ".rsrc");
    }
    PeBuilder distinct;
    char importName[32];
    for (size_t i = 0; i < 300000; ++i) {
        std::snprintf(importName, sizeof importName, "d%07zu.dll", i);
        distinct.Import(importName);
    }
    const std::string path = distinct.WriteTo(folder, "distinct-imports-16mib.exe");
    ExtendSparse(path, size_t(16) << 20);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: readers_cli list|read|imports|version|icon|make|make-hostile ARG...\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "list")
        return List(argc - 2, argv + 2);
    if (mode == "read")
        return Read(argv[2]);
    if (mode == "imports")
        return Imports(argv[2]);
    if (mode == "version")
        return Version(argv[2]);
    if (mode == "icon")
        return Icon(argv[2]);
    if (mode == "make")
        return MakeFiles(argv[2]);
    if (mode == "make-hostile")
        return MakeHostileFiles(argv[2]);
    std::fprintf(stderr, "readers_cli: unknown mode %s\n", argv[1]);
    return 2;
}
