#include "support/pe_builder.h"

#include "details/pe_layout.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace pebuild {
namespace {

constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kFileAlignment = 0x200;

size_t AlignUp(size_t v, size_t a)
{
    return (v + a - 1) / a * a;
}

void Put16(Bytes& b, size_t at, uint16_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    Put16(b, at, uint16_t(v));
    Put16(b, at + 2, uint16_t(v >> 16));
}
void Put64(Bytes& b, size_t at, uint64_t v)
{
    Put32(b, at, uint32_t(v));
    Put32(b, at + 4, uint32_t(v >> 32));
}
void Append16(Bytes& b, uint16_t v)
{
    Put16(b, b.size(), v);
}
void Append32(Bytes& b, uint32_t v)
{
    Put32(b, b.size(), v);
}
void PadTo4(Bytes& b)
{
    b.resize(AlignUp(b.size(), 4));
}

std::u16string Utf16(const std::string& utf8)
{
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t c = uint8_t(utf8[i]);
        char32_t cp;
        size_t n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if (c < 0xE0) {
            cp = c & 0x1F;
            n = 2;
        } else if (c < 0xF0) {
            cp = c & 0x0F;
            n = 3;
        } else {
            cp = c & 0x07;
            n = 4;
        }
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (uint8_t(utf8[i + k]) & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

void AppendUtf16(Bytes& b, const std::u16string& s, bool terminate)
{
    for (char16_t c : s)
        Append16(b, c);
    if (terminate)
        Append16(b, 0);
}

// One VS_VERSIONINFO node: header, key, padding, value, padding, children (each padded to 4).
Bytes VersionNode(const std::string& key, const Bytes& value, uint16_t valueLength, uint16_t type,
                  const std::vector<Bytes>& children)
{
    Bytes node(6, 0);
    AppendUtf16(node, Utf16(key), true);
    PadTo4(node);
    node.insert(node.end(), value.begin(), value.end());
    for (const Bytes& child : children) {
        PadTo4(node);
        node.insert(node.end(), child.begin(), child.end());
    }
    Put16(node, 0, uint16_t(node.size()));
    Put16(node, 2, valueLength);
    Put16(node, 4, type);
    return node;
}

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void AppendBe32(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(v >> s));
}

void PngChunk(Bytes& png, const char* type, const Bytes& data)
{
    AppendBe32(png, uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    AppendBe32(png, Crc32(body.data(), body.size()));
}

int CompareNames(const ResourceKey& a, const ResourceKey& b)
{
    const bool as = !a.strName.empty(), bs = !b.strName.empty();
    if (as != bs)
        return as ? -1 : 1; // named entries first
    if (as) {
        std::string ua = a.strName, ub = b.strName;
        for (char& c : ua)
            c = char(toupper(uint8_t(c)));
        for (char& c : ub)
            c = char(toupper(uint8_t(c)));
        return ua < ub ? -1 : ua > ub ? 1 : 0;
    }
    return a.nId < b.nId ? -1 : a.nId > b.nId ? 1 : 0;
}

struct KeyLess {
    bool operator()(const ResourceKey& a, const ResourceKey& b) const { return CompareNames(a, b) < 0; }
};

} // namespace

Bytes BuildVersionBlock(const VersionResource& v)
{
    Bytes fixed;
    if (v.hasFixed) {
        Bytes full(52, 0);
        Put32(full, 0, v.signature);
        Put32(full, 4, 0x00010000);
        for (size_t i = 0; i < 4; ++i)
            Put32(full, 8 + 4 * i, v.versions[i]);
        Put32(full, 24, 0x3F);
        Put32(full, 32, 0x00040004); // VOS_NT_WINDOWS32
        Put32(full, 36, 1);          // VFT_APP
        full.resize(std::min<size_t>(full.size(), v.fixedLength));
        fixed = full;
    }
    std::vector<Bytes> children;
    if (!v.tables.empty()) {
        std::vector<Bytes> tables;
        for (const VersionTable& t : v.tables) {
            std::vector<Bytes> strings;
            for (const VersionString& s : t.strings) {
                Bytes value;
                const std::u16string text = Utf16(s.value);
                AppendUtf16(value, text, true);
                const uint16_t units = uint16_t(text.size() + 1);
                strings.push_back(
                    VersionNode(s.key, value, v.stringLengthsInBytes ? uint16_t(units * 2) : units, 1, {}));
            }
            tables.push_back(VersionNode(t.key, {}, 0, 1, strings));
        }
        children.push_back(VersionNode("StringFileInfo", {}, 0, 1, tables));
    }
    if (!v.translations.empty()) {
        Bytes value;
        for (uint32_t t : v.translations)
            Append32(value, t);
        const Bytes var = VersionNode("Translation", value, uint16_t(value.size()), 0, {});
        children.push_back(VersionNode("VarFileInfo", {}, 0, 1, {var}));
    }
    return VersionNode("VS_VERSION_INFO", fixed, v.hasFixed ? v.fixedLength : 0, 0, children);
}

VersionResource NumericVersion(std::array<uint16_t, 4> file, std::array<uint16_t, 4> product)
{
    VersionResource v;
    v.versions = {uint32_t(file[0]) << 16 | file[1], uint32_t(file[2]) << 16 | file[3],
                  uint32_t(product[0]) << 16 | product[1], uint32_t(product[2]) << 16 | product[3]};
    return v;
}

uint32_t TestPattern(int x, int y)
{
    if (x == 0 && y == 0)
        return 0; // transparent
    static const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    return colours[((x / 4) + (y / 4)) % 4];
}

Bytes MakeDib(int width, int height, int bitCount, const std::function<uint32_t(int, int)>& pixel)
{
    std::vector<uint32_t> palette;
    if (bitCount <= 8) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t c = pixel(x, y) | 0xFF000000;
                if (std::find(palette.begin(), palette.end(), c) == palette.end() &&
                    palette.size() < (1u << bitCount))
                    palette.push_back(c);
            }
        palette.resize(size_t(1) << bitCount, 0xFF000000);
    }
    Bytes b(40, 0);
    Put32(b, 0, 40);
    Put32(b, 4, uint32_t(width));
    Put32(b, 8, uint32_t(height * 2));
    Put16(b, 12, 1);
    Put16(b, 14, uint16_t(bitCount));
    for (uint32_t c : palette)
        Append32(b, c & 0x00FFFFFF);
    const size_t stride = (size_t(width) * bitCount + 31) / 32 * 4;
    const size_t maskStride = (size_t(width) + 31) / 32 * 4;
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        Bytes line(stride, 0);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            const uint8_t r = uint8_t(c >> 16), g = uint8_t(c >> 8), bl = uint8_t(c);
            switch (bitCount) {
            case 32:
                line[x * 4] = bl;
                line[x * 4 + 1] = g;
                line[x * 4 + 2] = r;
                line[x * 4 + 3] = uint8_t(c >> 24);
                break;
            case 24:
                line[x * 3] = bl;
                line[x * 3 + 1] = g;
                line[x * 3 + 2] = r;
                break;
            case 16: {
                const uint16_t v = uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (bl >> 3));
                line[x * 2] = uint8_t(v);
                line[x * 2 + 1] = uint8_t(v >> 8);
                break;
            }
            default: {
                const size_t index =
                    size_t(std::find(palette.begin(), palette.end(), c | 0xFF000000) - palette.begin());
                const size_t bit = size_t(x) * bitCount;
                line[bit / 8] |= uint8_t((index % (1u << bitCount)) << (8 - bitCount - bit % 8));
            }
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        Bytes line(maskStride, 0);
        for (int x = 0; x < width; ++x)
            if ((pixel(x, y) >> 24) == 0)
                line[x / 8] |= uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

Bytes MakePng(int width, int height, const std::function<uint32_t(int, int)>& pixel)
{
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            raw.insert(raw.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
        }
    }
    // zlib stream of stored deflate blocks.
    Bytes z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        Append16(z, uint16_t(n));
        Append16(z, uint16_t(~n));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        if (raw.empty())
            break;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    AppendBe32(z, (b << 16) | a);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    AppendBe32(ihdr, uint32_t(width));
    AppendBe32(ihdr, uint32_t(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    PngChunk(png, "IHDR", ihdr);
    PngChunk(png, "IDAT", z);
    PngChunk(png, "IEND", {});
    return png;
}

namespace {

// The directory entry fields of an image: from its own header.
void DirFields(const Bytes& image, Bytes& out)
{
    int w = 0, h = 0, bits = 0;
    if (image.size() >= 24 && image[0] == 0x89) {
        w = (image[16] << 24) | (image[17] << 16) | (image[18] << 8) | image[19];
        h = (image[20] << 24) | (image[21] << 16) | (image[22] << 8) | image[23];
        bits = 32;
    } else if (image.size() >= 16) {
        w = int(image[4] | image[5] << 8);
        h = int(image[8] | image[9] << 8) / 2;
        bits = image[14] | image[15] << 8;
    }
    out.push_back(uint8_t(w >= 256 ? 0 : w));
    out.push_back(uint8_t(h >= 256 ? 0 : h));
    out.push_back(uint8_t(bits < 8 ? 1 << bits : 0));
    out.push_back(0);
    Append16(out, 1);
    Append16(out, uint16_t(bits));
    Append32(out, uint32_t(image.size()));
}

} // namespace

Bytes BuildIcoFile(const std::vector<Bytes>& images)
{
    Bytes ico;
    Append16(ico, 0);
    Append16(ico, 1);
    Append16(ico, uint16_t(images.size()));
    size_t offset = 6 + 16 * images.size();
    for (const Bytes& image : images) {
        DirFields(image, ico);
        Append32(ico, uint32_t(offset));
        offset += image.size();
    }
    for (const Bytes& image : images)
        ico.insert(ico.end(), image.begin(), image.end());
    return ico;
}

PeBuilder& PeBuilder::Pe32Plus(bool on)
{
    m_pe32Plus = on;
    return *this;
}
PeBuilder& PeBuilder::Machine(uint16_t machine)
{
    m_machine = machine;
    return *this;
}
PeBuilder& PeBuilder::Dll(bool on)
{
    m_dll = on;
    return *this;
}
PeBuilder& PeBuilder::Import(std::string name)
{
    m_imports.push_back({std::move(name), std::nullopt});
    return *this;
}
PeBuilder& PeBuilder::RawImport(uint32_t nameRva)
{
    m_imports.push_back({{}, nameRva});
    return *this;
}
PeBuilder& PeBuilder::ImportDirectorySize(uint32_t size)
{
    m_importSize = size;
    return *this;
}
PeBuilder& PeBuilder::TruncateLastImportName(bool on)
{
    m_truncateLastName = on;
    return *this;
}
PeBuilder& PeBuilder::DosLfarlc(uint16_t value)
{
    m_lfarlc = value;
    return *this;
}

PeBuilder& PeBuilder::ExtraSections(size_t count)
{
    m_extraSections = count;
    return *this;
}

PeBuilder& PeBuilder::ImportsInHeaders(bool on)
{
    m_importsInHeaders = on;
    return *this;
}

PeBuilder& PeBuilder::ImportSectionVirtualSize(uint32_t size)
{
    m_importVirtualSize = size;
    return *this;
}

PeBuilder& PeBuilder::SharedImportName(size_t copies)
{
    m_sharedNameCopies = copies;
    return *this;
}

PeBuilder& PeBuilder::DirectoryCount(uint32_t count)
{
    m_directoryCount = count;
    return *this;
}

PeBuilder& PeBuilder::Version(const VersionResource& version)
{
    return VersionBlock(BuildVersionBlock(version));
}

PeBuilder& PeBuilder::VersionBlock(Bytes block)
{
    return Resource(16, 1, kLangEnglishUs, std::move(block));
}

PeBuilder& PeBuilder::IconGroup(ResourceKey name, const std::vector<Bytes>& images)
{
    Bytes group;
    Append16(group, 0);
    Append16(group, 1);
    Append16(group, uint16_t(images.size()));
    for (const Bytes& image : images) {
        const uint16_t id = m_nextIconId++;
        Bytes fields;
        DirFields(image, fields);
        group.insert(group.end(), fields.begin(), fields.end());
        Append16(group, id);
        Resource(3, id, kLangEnglishUs, image);
    }
    return Resource(14, std::move(name), kLangEnglishUs, std::move(group));
}

PeBuilder& PeBuilder::Resource(ResourceKey type, ResourceKey name, uint16_t language, Bytes data)
{
    m_resources.push_back({std::move(type), std::move(name), language, std::move(data)});
    return *this;
}

PeBuilder& PeBuilder::RawResourceSection(Bytes section, uint32_t rva)
{
    m_rawResources = std::move(section);
    m_rawResourceRva = rva;
    return *this;
}

Bytes PeBuilder::BuildResourceSection(uint32_t rva) const
{
    using Languages = std::map<uint16_t, const Bytes*>;
    using Names = std::map<ResourceKey, Languages, KeyLess>;
    std::map<ResourceKey, Names, KeyLess> tree;
    for (const Res& r : m_resources)
        tree[r.type][r.name][r.language] = &r.data;

    // Sizes first: directories, then data entries, then name strings, then the data.
    size_t directories = 16 + 8 * tree.size();
    size_t leaves = 0, strings = 0;
    auto stringSize = [](const ResourceKey& k) {
        return k.strName.empty() ? 0 : AlignUp(2 + 2 * Utf16(k.strName).size(), 2);
    };
    for (const auto& [type, names] : tree) {
        directories += 16 + 8 * names.size();
        strings += stringSize(type);
        for (const auto& [name, langs] : names) {
            directories += 16 + 8 * langs.size();
            strings += stringSize(name);
            leaves += langs.size();
        }
    }
    const size_t entriesAt = directories;
    const size_t stringsAt = entriesAt + 16 * leaves;
    size_t dataAt = AlignUp(stringsAt + strings, 8);

    Bytes s(dataAt, 0);
    size_t nextDir = 0, nextEntry = entriesAt, nextString = stringsAt;
    auto nameField = [&](const ResourceKey& k) -> uint32_t {
        if (k.strName.empty())
            return k.nId;
        const std::u16string u = Utf16(k.strName);
        const size_t at = nextString;
        Put16(s, at, uint16_t(u.size()));
        for (size_t i = 0; i < u.size(); ++i)
            Put16(s, at + 2 + 2 * i, u[i]);
        nextString += AlignUp(2 + 2 * u.size(), 2);
        return 0x80000000u | uint32_t(at);
    };
    auto directory = [&](size_t count, size_t named) {
        const size_t at = nextDir;
        Put16(s, at + 12, uint16_t(named));
        Put16(s, at + 14, uint16_t(count - named));
        nextDir += 16 + 8 * count;
        return at;
    };
    auto namedCount = [](const auto& map) {
        size_t n = 0;
        for (const auto& item : map)
            n += item.first.strName.empty() ? 0 : 1;
        return n;
    };

    const size_t root = directory(tree.size(), namedCount(tree));
    size_t ti = 0;
    for (const auto& [type, names] : tree) {
        const size_t typeDir = directory(names.size(), namedCount(names));
        Put32(s, root + 16 + 8 * ti, nameField(type));
        Put32(s, root + 16 + 8 * ti + 4, 0x80000000u | uint32_t(typeDir));
        size_t ni = 0;
        for (const auto& [name, langs] : names) {
            const size_t langDir = directory(langs.size(), 0);
            Put32(s, typeDir + 16 + 8 * ni, nameField(name));
            Put32(s, typeDir + 16 + 8 * ni + 4, 0x80000000u | uint32_t(langDir));
            size_t li = 0;
            for (const auto& [lang, data] : langs) {
                const size_t entry = nextEntry;
                nextEntry += 16;
                Put32(s, langDir + 16 + 8 * li, lang);
                Put32(s, langDir + 16 + 8 * li + 4, uint32_t(entry));
                Put32(s, entry, uint32_t(rva + dataAt));
                Put32(s, entry + 4, uint32_t(data->size()));
                s.resize(dataAt);
                s.insert(s.end(), data->begin(), data->end());
                dataAt = AlignUp(s.size(), 8);
                ++li;
            }
            ++ni;
        }
        ++ti;
    }
    return s;
}

BuiltImage PeBuilder::BuildImage() const
{
    const bool plus = m_pe32Plus;
    const uint16_t machine = m_machine.value_or(plus ? kMachineAmd64 : kMachineI386);
    const size_t ptr = plus ? 8 : 4;
    const uint16_t optionalSize = plus ? 240 : 224;
    const size_t opt = kPeOffset + pe::kOptionalHeader;
    const size_t firstHeader = opt + optionalSize;

    struct Section {
        const char* name;
        uint32_t rva;
        Bytes data;
        bool exactRaw;
        uint32_t characteristics;
        std::optional<uint32_t> virtualSize;
    };
    std::vector<Section> sections;
    uint32_t nextRva = kSectionAlignment;
    BuiltImage out;

    if (m_rawResources || !m_resources.empty()) {
        const uint32_t rva = m_rawResources ? m_rawResourceRva : nextRva;
        sections.push_back({".rsrc", rva, m_rawResources ? *m_rawResources : BuildResourceSection(rva), false,
                            0x40000040, std::nullopt});
        out.resourceRva = rva;
        nextRva =
            uint32_t(AlignUp(rva + std::max<size_t>(sections.back().data.size(), 1), kSectionAlignment));
    }
    const size_t sectionCount =
        m_extraSections + sections.size() + (m_imports.empty() || m_importsInHeaders ? 0 : 1);
    // Imports kept in the headers follow the section table there.
    const size_t headerImports = firstHeader + pe::kSectionHeaderSize * sectionCount;
    Bytes importData;
    if (!m_imports.empty()) {
        const uint32_t rva = m_importsInHeaders ? uint32_t(headerImports) : nextRva;
        const size_t n = m_imports.size() + m_sharedNameCopies;
        const size_t descriptors = pe::kImportDescriptorSize * (n + 1);
        const size_t thunks = descriptors;       // one ILT of two slots per import
        const size_t iat = thunks + n * 2 * ptr; // then as many IAT slots
        size_t names = iat + n * 2 * ptr;
        Bytes d(names, 0);
        uint32_t lastName = 0;
        for (size_t i = 0; i < n; ++i) {
            uint32_t nameRva;
            if (i >= m_imports.size()) {
                nameRva = lastName;
            } else if (const ImportEntry& imp = m_imports[i]; imp.rawRva) {
                nameRva = *imp.rawRva;
            } else {
                nameRva = uint32_t(rva + d.size());
                d.insert(d.end(), imp.name.begin(), imp.name.end());
                if (!(m_truncateLastName && i + 1 == m_imports.size()))
                    d.push_back(0);
            }
            lastName = nameRva;
            Put32(d, pe::kImportDescriptorSize * i + pe::kImportOriginalFirstThunk,
                  uint32_t(rva + thunks + i * 2 * ptr));
            Put32(d, pe::kImportDescriptorSize * i + pe::kImportName, nameRva);
            Put32(d, pe::kImportDescriptorSize * i + pe::kImportFirstThunk,
                  uint32_t(rva + iat + i * 2 * ptr));
            for (size_t table : {thunks, iat}) {
                if (plus)
                    Put64(d, table + i * 2 * ptr, 0x8000000000000001ull);
                else
                    Put32(d, table + i * 2 * ptr, 0x80000001u);
            }
        }
        out.importRva = rva;
        if (m_importsInHeaders) {
            importData = std::move(d);
            out.importOffset = headerImports;
        } else {
            sections.push_back({".idata", rva, d, m_truncateLastName, 0xC0000040, m_importVirtualSize});
            nextRva = uint32_t(AlignUp(rva + d.size(), kSectionAlignment));
        }
    }
    const size_t headersSize = AlignUp(headerImports + importData.size(), kFileAlignment);

    Bytes b(headersSize, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Put16(b, 0x02, 0x90);
    Put16(b, 0x04, 3);
    Put16(b, 0x08, 4);
    Put16(b, pe::kDosLfarlc, m_lfarlc);
    Put32(b, pe::kDosLfanew, kPeOffset);
    const char stub[] = "This program cannot be run in DOS mode.";
    std::copy(stub, stub + sizeof stub - 1, b.begin() + 0x4E);

    const size_t pe = kPeOffset;
    b[pe] = 'P';
    b[pe + 1] = 'E';
    Put16(b, pe + pe::kFileMachine, machine);
    Put16(b, pe + pe::kFileNumberOfSections, uint16_t(sectionCount));
    Put16(b, pe + pe::kFileSizeOfOptionalHeader, optionalSize);
    Put16(b, pe + pe::kFileCharacteristics,
          uint16_t(0x0002 | (plus ? 0x0020 : 0x0100) | (m_dll ? 0x2000 : 0)));
    Put16(b, opt + pe::kOptMagic, plus ? pe::kMagicPe32Plus : pe::kMagicPe32);
    if (plus)
        Put64(b, opt + pe::kOpt64ImageBase, 0x140000000ull);
    else
        Put32(b, opt + pe::kOpt32ImageBase, 0x400000);
    Put32(b, opt + pe::kOptSectionAlignment, kSectionAlignment);
    Put32(b, opt + pe::kOptFileAlignment, kFileAlignment);
    Put16(b, opt + 40, 6);
    Put16(b, opt + 48, 6);
    Put32(b, opt + pe::kOptSizeOfImage, nextRva);
    Put32(b, opt + pe::kOptSizeOfHeaders, uint32_t(headersSize));
    Put16(b, opt + pe::kOptSubsystem, 2); // GUI
    Put32(b, opt + (plus ? pe::kOpt64NumberOfRvaAndSizes : pe::kOpt32NumberOfRvaAndSizes), m_directoryCount);
    const size_t dirs = opt + (plus ? pe::kOpt64DataDirectories : pe::kOpt32DataDirectories);
    const size_t importDir = dirs + pe::kDataDirectorySize * pe::kImportDirectory;
    const size_t resourceDir = dirs + pe::kDataDirectorySize * pe::kResourceDirectory;
    if (out.importRva) {
        const size_t n = m_imports.size() + m_sharedNameCopies;
        Put32(b, importDir + pe::kDataDirectoryRva, out.importRva);
        Put32(b, importDir + pe::kDataDirectoryLength,
              m_importSize.value_or(uint32_t(pe::kImportDescriptorSize * (n + 1))));
    }
    if (out.resourceRva) {
        Put32(b, resourceDir + pe::kDataDirectoryRva, out.resourceRva);
        Put32(b, resourceDir + pe::kDataDirectoryLength, uint32_t(sections.front().data.size()));
    }
    std::copy(importData.begin(), importData.end(), b.begin() + headerImports);

    size_t table = firstHeader;
    // Extra sections come first in the table, each a page of its own far above the real ones,
    // backed by the headers' first bytes.
    for (size_t i = 0; i < m_extraSections; ++i) {
        Put32(b, table + pe::kSectionVirtualSize, kSectionAlignment);
        Put32(b, table + pe::kSectionVirtualAddress, uint32_t(0x10000000u + i * kSectionAlignment));
        Put32(b, table + pe::kSectionSizeOfRawData, kFileAlignment);
        Put32(b, table + pe::kSectionPointerToRawData, 0);
        table += pe::kSectionHeaderSize;
    }
    size_t fileOffset = headersSize;
    for (const Section& s : sections) {
        const size_t raw = s.exactRaw ? s.data.size() : AlignUp(s.data.size(), kFileAlignment);
        std::copy(s.name, s.name + std::char_traits<char>::length(s.name),
                  b.begin() + table + pe::kSectionName);
        Put32(b, table + pe::kSectionVirtualSize, s.virtualSize.value_or(uint32_t(s.data.size())));
        Put32(b, table + pe::kSectionVirtualAddress, s.rva);
        Put32(b, table + pe::kSectionSizeOfRawData, uint32_t(raw));
        Put32(b, table + pe::kSectionPointerToRawData, uint32_t(fileOffset));
        Put32(b, table + pe::kSectionCharacteristics, s.characteristics);
        if (s.rva == out.importRva && out.importRva)
            out.importOffset = fileOffset;
        if (s.rva == out.resourceRva && out.resourceRva)
            out.resourceOffset = fileOffset;
        b.resize(fileOffset);
        b.insert(b.end(), s.data.begin(), s.data.end());
        b.resize(fileOffset + raw);
        fileOffset += raw;
        table += pe::kSectionHeaderSize;
    }
    if (sectionCount > 0xFFFF)
        throw std::logic_error("more sections than a file header can count");
    out.bytes = std::move(b);
    return out;
}

std::string PeBuilder::WriteTo(const std::string& folder, const std::string& name) const
{
    const std::string path = folder + "/" + name;
    WriteFile(path, Build());
    return path;
}

Bytes BuildSharedResourceDag(uint16_t type, size_t fanout, const Bytes& data, uint32_t rva)
{
    const size_t dirSize = pe::kResourceDirectoryHeaderSize + pe::kResourceEntrySize * fanout;
    const size_t names = dirSize, languages = 2 * dirSize, leaf = 3 * dirSize;
    const size_t dataAt = AlignUp(leaf + pe::kResourceDataEntrySize, 4);
    Bytes s(dataAt + data.size(), 0);
    const auto directory = [&](size_t at, uint32_t id, uint32_t target) {
        Put16(s, at + pe::kResourceIdCount, uint16_t(std::min<size_t>(fanout, 0xFFFF)));
        for (size_t i = 0; i < fanout; ++i) {
            const size_t entry = at + pe::kResourceDirectoryHeaderSize + pe::kResourceEntrySize * i;
            Put32(s, entry + pe::kResourceEntryName, id);
            Put32(s, entry + pe::kResourceEntryTarget, target);
        }
    };
    directory(0, type, pe::kResourceHighBit | uint32_t(names));
    directory(names, 1, pe::kResourceHighBit | uint32_t(languages));
    directory(languages, pe::kLangEnglishUs, uint32_t(leaf));
    Put32(s, leaf + pe::kResourceDataRva, uint32_t(rva + dataAt));
    Put32(s, leaf + pe::kResourceDataSize, uint32_t(data.size()));
    std::copy(data.begin(), data.end(), s.begin() + dataAt);
    return s;
}

Bytes BuildLongNameLanguages(uint16_t type, size_t languages, size_t nameUnits, const Bytes& data,
                             uint32_t rva)
{
    const size_t header = pe::kResourceDirectoryHeaderSize, entry = pe::kResourceEntrySize;
    const size_t names = header + entry, langs = names + header + entry,
                 leaf = langs + header + entry * languages;
    const size_t name = leaf + pe::kResourceDataEntrySize, dataAt = AlignUp(name + 2 + 2 * nameUnits, 4);
    Bytes s(dataAt + data.size(), 0);
    Put16(s, pe::kResourceIdCount, 1);
    Put32(s, header + pe::kResourceEntryName, type);
    Put32(s, header + pe::kResourceEntryTarget, pe::kResourceHighBit | uint32_t(names));
    Put16(s, names + pe::kResourceNamedCount, 1);
    Put32(s, names + header + pe::kResourceEntryName, pe::kResourceHighBit | uint32_t(name));
    Put32(s, names + header + pe::kResourceEntryTarget, pe::kResourceHighBit | uint32_t(langs));
    Put16(s, langs + pe::kResourceIdCount, uint16_t(std::min<size_t>(languages, 0xFFFF)));
    for (size_t i = 0; i < languages; ++i) {
        Put32(s, langs + header + entry * i + pe::kResourceEntryName, uint32_t(i + 1));
        Put32(s, langs + header + entry * i + pe::kResourceEntryTarget, uint32_t(leaf));
    }
    Put32(s, leaf + pe::kResourceDataRva, uint32_t(rva + dataAt));
    Put32(s, leaf + pe::kResourceDataSize, uint32_t(data.size()));
    Put16(s, name, uint16_t(std::min<size_t>(nameUnits, 0xFFFF)));
    for (size_t i = 0; i < nameUnits; ++i)
        Put16(s, name + 2 + 2 * i, 'N');
    std::copy(data.begin(), data.end(), s.begin() + static_cast<ptrdiff_t>(dataAt));
    return s;
}

void ExtendSparse(const std::string& path, size_t length, const char* section)
{
    if (section) {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        const auto read = [&](size_t at, size_t n) {
            uint32_t v = 0;
            for (size_t i = 0; i < n; ++i) {
                file.seekg(static_cast<std::streamoff>(at + i));
                v |= uint32_t(uint8_t(file.get())) << (8 * i);
            }
            return v;
        };
        const auto write = [&](size_t at, uint32_t v) {
            const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
            file.seekp(static_cast<std::streamoff>(at));
            file.write(bytes, 4);
        };
        const size_t count = read(kPeOffset + pe::kFileNumberOfSections, 2);
        const size_t table =
            kPeOffset + pe::kOptionalHeader + read(kPeOffset + pe::kFileSizeOfOptionalHeader, 2);
        for (size_t i = 0; i < count; ++i) {
            const size_t at = table + pe::kSectionHeaderSize * i;
            std::string name(8, '\0');
            file.seekg(static_cast<std::streamoff>(at));
            file.read(name.data(), 8);
            if (name.compare(0, std::strlen(section), section) != 0 || name[std::strlen(section)] != '\0')
                continue;
            const uint32_t pointer = read(at + pe::kSectionPointerToRawData, 4);
            write(at + pe::kSectionSizeOfRawData, uint32_t(length - pointer));
            write(at + pe::kSectionVirtualSize, uint32_t(length - pointer));
            break;
        }
        if (!file)
            throw std::runtime_error("cannot stretch a section of " + path);
    }
    if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0)
        throw std::runtime_error("cannot extend " + path);
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace pebuild
