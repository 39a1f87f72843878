// Reads the real PE files that Debian packages install (Wine's PE system folders, the mingw-w64
// runtime, distlib's launchers, NSIS's stubs and plug-ins) and compares, file by file, what our
// readers find with what python3-pefile (imports, version fields and strings) and icoutils'
// wrestool (every resource's place and size, the first icon group's entries) find. Each peer runs
// once over the whole set.
#include "details/exe_image.h"
#include "details/icon_extract.h"
#include "details/icon_group.h"
#include "details/import_names.h"
#include "details/resource_directory.h"
#include "details/version_info.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const kFolders[] = {
    "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows",
    "/usr/lib/x86_64-linux-gnu/wine/i386-windows",
    "/usr/lib/python3/dist-packages/distlib",
    "/usr/x86_64-w64-mingw32/lib",
    "/usr/i686-w64-mingw32/lib",
    "/usr/share/nsis/Stubs",
    "/usr/share/nsis/Plugins/amd64-unicode",
    "/usr/share/nsis/Plugins/x86-ansi",
    "/usr/share/nsis/Plugins/x86-unicode",
    "/usr/share/nsis/Contrib/UIs",
};

// Regular files of the folders that begin with "MZ" (import libraries and scripts are left out).
std::vector<std::string> RealPeFiles()
{
    std::vector<std::string> files;
    for (const char* folder : kFolders) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            if (!e.is_regular_file())
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            char mz[2] = {};
            if (in.read(mz, 2) && mz[0] == 'M' && mz[1] == 'Z')
                files.push_back(e.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Unescape(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        fields.push_back(Unescape(f));
    return fields;
}

struct PefileView {
    std::vector<std::string> imports;
    std::optional<std::array<uint32_t, 4>> fixed;
    std::vector<std::array<std::string, 3>> strings; // langcp, key, value
    std::optional<std::string> translation;
    std::optional<std::string> error;
};

struct WrestoolResource {
    std::string type, name;
    uint16_t language = 0;
    uint64_t offset = 0, size = 0;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quote(const std::string& s)
{
    return "'" + s + "'";
}

std::string Python()
{
    return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

std::map<std::string, PefileView> RunPefile(const testutil::TempDir& tmp, const std::string& list)
{
    const std::string script = (fs::path(TAVREL_DETAILS_TESTS_DIR) / "pefile_dump.py").string();
    const std::string out = tmp.file("pefile.tsv");
    const std::string cmd =
        "PYTHONIOENCODING=utf-8 " + Python() + " " + Quote(script) + " < " + Quote(list) + " > " + Quote(out);
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::map<std::string, PefileView> views;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() < 3)
            continue;
        PefileView& v = views[f[0]];
        if (f[1] == "IMPORT")
            v.imports.push_back(f[2]);
        else if (f[1] == "FIXED" && f.size() == 6)
            v.fixed = std::array<uint32_t, 4>{uint32_t(std::stoul(f[2])), uint32_t(std::stoul(f[3])),
                                              uint32_t(std::stoul(f[4])), uint32_t(std::stoul(f[5]))};
        else if (f[1] == "STRING" && f.size() >= 4)
            v.strings.push_back({f[2], f[3], f.size() > 4 ? f[4] : std::string()});
        else if (f[1] == "TRANSLATION")
            v.translation = f[2];
        else if (f[1] == "ERROR")
            v.error = f[2];
    }
    return views;
}

// Parses wrestool -l lines such as
//   --type=14 --name='MAINICON' --language=1033 [type=group_icon offset=0x1af28 size=104]
std::optional<WrestoolResource> ParseWrestoolLine(const std::string& line)
{
    auto field = [&](const std::string& key, const std::string& next) -> std::optional<std::string> {
        const size_t at = line.find(key);
        if (at == std::string::npos)
            return std::nullopt;
        const size_t begin = at + key.size();
        const size_t end = line.find(next, begin);
        if (end == std::string::npos)
            return std::nullopt;
        std::string value = line.substr(begin, end - begin);
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        return value;
    };
    const auto type = field("--type=", " --name=");
    const auto name = field("--name=", " --language=");
    const auto lang = field("--language=", " [");
    const auto offset = field("offset=", " size=");
    const auto size = field(" size=", "]");
    if (!type || !name || !lang || !offset || !size)
        return std::nullopt;
    return WrestoolResource{*type, *name, uint16_t(std::stoul(*lang)), std::stoull(*offset, nullptr, 16),
                            std::stoull(*size)};
}

std::map<std::string, std::vector<WrestoolResource>> RunWrestoolList(const testutil::TempDir& tmp,
                                                                     const std::string& list)
{
    const std::string out = tmp.file("wrestool.txt");
    const std::string cmd = "xargs -d '\\n' sh -c 'for f; do printf \"FILE\\t%s\\n\" \"$f\"; wrestool -l "
                            "\"$f\" 2>/dev/null; done' _ < " +
                            Quote(list) + " > " + Quote(out);
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::map<std::string, std::vector<WrestoolResource>> byFile;
    std::ifstream in(out);
    std::string file;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("FILE\t", 0) == 0)
            file = line.substr(5);
        else if (const std::optional<WrestoolResource> r = ParseWrestoolLine(line))
            byFile[file].push_back(*r);
    }
    return byFile;
}

std::string Describe(const ResourceName& n)
{
    return n.bIsString ? n.strName : std::to_string(n.nId);
}

std::string Translation(const VersionTranslation& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%04x 0x%04x", t.nLanguage, t.nCodePage);
    return text;
}

class RealPeFilesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        files = RealPeFiles();
        // scripts/test installs the packages; without them this check would prove nothing.
        ASSERT_GT(files.size(), 500u) << "install the packages of scripts/test-packages";
        std::string text;
        for (const std::string& f : files)
            text += f + "\n";
        list = tmp.write("files.txt", text);
    }

    testutil::TempDir tmp;
    std::vector<std::string> files;
    std::string list;
};

} // namespace

TEST_F(RealPeFilesTest, ImportsAndVersionsAgreeWithPefile)
{
    const std::map<std::string, PefileView> peer = RunPefile(tmp, list);
    std::vector<std::string> differences;
    size_t withVersion = 0, withImports = 0, pe32Plus = 0, pe32 = 0;
    for (const std::string& path : files) {
        const auto found = peer.find(path);
        const PefileView none;
        const PefileView& theirs = found == peer.end() ? none : found->second;
        CExeImage image;
        if (image.Open(path) != CExeImage::kReady) {
            differences.push_back(path + ": not read as a PE image" +
                                  (theirs.error ? "; pefile: " + *theirs.error : ""));
            continue;
        }
        if (theirs.error) {
            differences.push_back(path + ": pefile failed: " + *theirs.error);
            continue;
        }
        (image.GetLayout() == CExeImage::Layout::Pe32Plus ? pe32Plus : pe32)++;

        const std::vector<std::string> imports = ReadImportNames(image);
        withImports += !imports.empty();
        if (imports != theirs.imports)
            differences.push_back(path + ": imports differ");

        const std::optional<CVersionBlock> block = ReadVersionBlock(image, std::nullopt);
        const std::optional<win::VS_FIXEDFILEINFO> fixed = block ? block->QueryFixedFileInfo() : std::nullopt;
        withVersion += fixed.has_value();
        if (fixed.has_value() != theirs.fixed.has_value()) {
            differences.push_back(path + ": fixed block " + (fixed ? "found" : "missing"));
        } else if (fixed) {
            const std::array<uint32_t, 4> ours = {fixed->dwFileVersionMS, fixed->dwFileVersionLS,
                                                  fixed->dwProductVersionMS, fixed->dwProductVersionLS};
            if (ours != *theirs.fixed)
                differences.push_back(path + ": version numbers differ");
            const auto& [fileMs, fileLs, productMs, productLs] = *theirs.fixed;
            std::string text;
            if (fileMs || fileLs || productMs || productLs) {
                const std::string expected =
                    fileMs || fileLs ? FormatVersion(fileMs, fileLs) : FormatVersion(productMs, productLs);
                if (GetFileVersionText(path, text) != win::kOk || text != expected)
                    differences.push_back(path + ": version text \"" + text + "\", expected " + expected);
            }
        }
        for (const auto& [langcp, key, value] : theirs.strings) {
            const std::optional<std::string> ours =
                block ? block->QueryString("\\StringFileInfo\\" + langcp + "\\" + key) : std::nullopt;
            if (ours != value)
                differences.push_back(path + ": string " + langcp + "\\" + key + " is \"" +
                                      ours.value_or("(none)") + "\", pefile \"" + value + "\"");
        }
        // pefile keeps the last translation of the array.
        const std::vector<VersionTranslation> translations =
            block ? block->QueryTranslations() : std::vector<VersionTranslation>{};
        const std::optional<std::string> last =
            translations.empty() ? std::nullopt : std::optional(Translation(translations.back()));
        if (last != theirs.translation)
            differences.push_back(path + ": translation " + last.value_or("(none)") + ", pefile " +
                                  theirs.translation.value_or("(none)"));
    }
    for (size_t i = 0; i < differences.size() && i < 40; ++i)
        ADD_FAILURE() << differences[i];
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences";
    // The set holds what it is meant to: both layouts, imports and versions.
    EXPECT_GT(pe32Plus, 400u);
    EXPECT_GT(pe32, 10u);
    EXPECT_GT(withImports, 400u);
    EXPECT_GT(withVersion, 200u);
}

TEST_F(RealPeFilesTest, ResourcesAndFirstIconsAgreeWithWrestool)
{
    const std::map<std::string, std::vector<WrestoolResource>> peer = RunWrestoolList(tmp, list);
    std::vector<std::string> differences;
    size_t withIcons = 0;
    for (const std::string& path : files) {
        CExeImage image;
        if (image.Open(path) != CExeImage::kReady)
            continue;
        const auto found = peer.find(path);
        const std::vector<WrestoolResource> none;
        const std::vector<WrestoolResource>& theirs = found == peer.end() ? none : found->second;

        std::vector<WrestoolResource> ours;
        CResourceDirectory(image).ForEach([&](const ResourceItem& item) {
            // wrestool 0.32 shows a string name under a string type as the type's string (pefile
            // reads those names as we do), and gives the data's address where it says offset.
            const bool bothStrings = item.type.bIsString && item.name.bIsString;
            ours.push_back({Describe(item.type), Describe(bothStrings ? item.type : item.name),
                            item.nLanguage, item.nDataRva, item.nDataSize});
            return true;
        });
        auto text = [](const WrestoolResource& r) {
            return r.type + "/" + r.name + "/" + std::to_string(r.language) + " at " +
                   std::to_string(r.offset) + " size " + std::to_string(r.size);
        };
        std::string difference;
        for (size_t i = 0; difference.empty() && i < std::max(ours.size(), theirs.size()); ++i) {
            const std::string a = i < ours.size() ? text(ours[i]) : "(none)";
            const std::string b = i < theirs.size() ? text(theirs[i]) : "(none)";
            if (a != b)
                difference = a + ", wrestool " + b;
        }
        if (!difference.empty()) {
            differences.push_back(path + ": resource " + difference);
            continue;
        }

        const auto firstGroup = std::find_if(theirs.begin(), theirs.end(),
                                             [](const WrestoolResource& r) { return r.type == "14"; });
        const std::optional<std::vector<IconDirEntry>> entries = ReadFirstIconGroup(image);
        if (entries.has_value() != (firstGroup != theirs.end())) {
            differences.push_back(path + ": first icon group " + (entries ? "found" : "missing"));
            continue;
        }
        if (!entries)
            continue;
        ++withIcons;
        // The .ico that wrestool writes for the group: its entries carry the group's fields.
        const std::string ico = tmp.file("first.ico");
        const std::string cmd = "wrestool -x -t14 " + Quote("--name=" + firstGroup->name) +
                                " --language=" + std::to_string(firstGroup->language) + " " + Quote(path) +
                                " > " + Quote(ico);
        if (std::system(cmd.c_str()) != 0) {
            differences.push_back(path + ": wrestool could not extract the first group");
            continue;
        }
        const std::string bytes = ReadAll(ico);
        const ByteReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        const std::optional<std::vector<IconDirEntry>> theirEntries =
            ReadIconDirectory(reader, IconDirKind::IcoFile);
        bool sameEntries = theirEntries && theirEntries->size() == entries->size();
        for (size_t i = 0; sameEntries && i < entries->size(); ++i) {
            const IconDirEntry& a = (*entries)[i];
            const IconDirEntry& b = (*theirEntries)[i];
            sameEntries = a.bWidth == b.bWidth && a.bHeight == b.bHeight && a.bColorCount == b.bColorCount &&
                          a.wPlanes == b.wPlanes && a.wBitCount == b.wBitCount &&
                          a.dwBytesInRes == b.dwBytesInRes;
        }
        if (!sameEntries)
            differences.push_back(path + ": first icon group entries differ");
        for (const bool large : {false, true}) {
            FileIcon icon;
            if (!ExtractFirstIcon(path, large, icon))
                differences.push_back(path + ": no icon extracted");
            else if (icon.argb.empty() && icon.png.empty())
                differences.push_back(path + ": an empty icon");
        }
    }
    for (size_t i = 0; i < differences.size() && i < 40; ++i)
        ADD_FAILURE() << differences[i];
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences";
    EXPECT_GT(withIcons, 20u);
}
