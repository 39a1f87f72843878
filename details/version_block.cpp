#include "details/version_block.h"

#include "core/ascii_case.h"
#include "details/byte_reader.h"
#include "details/pe_layout.h"
#include "details/utf16.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kNodeHeaderSize = pe::kVersionNodeHeaderSize;
constexpr uint16_t kTextType = pe::kVersionTextType;

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40. Offsets count from the start of
// the block, not from the node.
size_t Align4(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}
size_t Min(size_t a, size_t b)
{
    return a < b ? a : b;
}

} // namespace

std::optional<CVersionBlock::Node> CVersionBlock::ReadNode(size_t offset, size_t parentEnd) const
{
    const ByteReader data(m_bytes);
    // The order matters: offset must be known to be at most parentEnd before the subtraction, or
    // the unsigned difference would wrap to a huge size.
    if (parentEnd > data.Size() || offset > parentEnd || parentEnd - offset < kNodeHeaderSize)
        return std::nullopt;
    const auto header = data.Record<kNodeHeaderSize>(offset);
    if (!header)
        return std::nullopt;
    const uint16_t length = header->U16<pe::kVersionNodeLength>();
    if (length == 0)
        return std::nullopt;
    Node node;
    node.begin = offset;
    // A stated length shorter than the header is accepted. The key loop then does not run, and the
    // value and the children both begin at end, which leaves a node without key, value or
    // children.
    node.end = offset + Min(length, parentEnd - offset);
    node.valueLength = header->U16<pe::kVersionNodeValueLength>();
    node.type = header->U16<pe::kVersionNodeType>();

    size_t keyEnd = offset + kNodeHeaderSize;
    while (keyEnd + 2 <= node.end && data.U16(keyEnd).value_or(0) != 0)
        keyEnd += 2;
    keyEnd = Min(keyEnd + 2, node.end); // past the terminator
    // For a root with a 6-byte header and the 15-letter key "VS_VERSION_INFO", keyEnd goes from 6
    // to 36, then to 38 past the terminator, and the value begins at 40. A 52-byte value puts the
    // first child at 92.
    node.valueBegin = Min(Align4(keyEnd), node.end);
    // A text node states its value length in 16-bit units, other nodes in bytes, so a text length
    // of 4 covers 8 bytes.
    const size_t declared = node.type == kTextType ? size_t(node.valueLength) * 2 : node.valueLength;
    node.childrenBegin = Min(Align4(node.valueBegin + Min(declared, node.end - node.valueBegin)), node.end);
    return node;
}

bool CVersionBlock::KeyEquals(const Node& node, std::string_view key) const
{
    // Clamping to the node keeps a key without a terminator from running on into the next node.
    const ByteReader nodeBytes = ByteReader(m_bytes).Clamp(node.begin, node.end - node.begin);
    const std::string stored = ReadUtf16Le(nodeBytes, kNodeHeaderSize, nodeBytes.Size() / 2, true);
    return EqualsNoCaseAscii(stored, key);
}

std::optional<CVersionBlock::Node> CVersionBlock::FindNode(std::string_view subBlock) const
{
    std::optional<Node> node = ReadNode(0, m_bytes.size());
    while (node && !subBlock.empty()) {
        const size_t slash = subBlock.find('\\');
        const std::string_view key = subBlock.substr(0, slash);
        // After the last key the rest becomes empty, which ends the outer loop with the node found
        // so far.
        subBlock = slash == std::string_view::npos ? std::string_view() : subBlock.substr(slash + 1);
        // Empty keys are skipped, so the leading backslash costs no level, and both "\" and an
        // empty path give the root.
        if (key.empty())
            continue;
        std::optional<Node> match;
        size_t offset = node->childrenBegin;
        while (std::optional<Node> child = ReadNode(offset, node->end)) {
            if (KeyEquals(*child, key)) {
                match = child;
                break;
            }
            // The next sibling starts at the 4-byte boundary after this one. Padding may carry the
            // offset past the parent's end; ReadNode then returns nothing and the search stops.
            // The offset has to grow on each turn, or the loop would not end.
            const size_t next = Align4(child->end);
            if (next <= offset)
                break;
            offset = next;
        }
        // Without a match this clears node, so a missing key at any level ends the walk with no
        // result.
        node = match;
    }
    return node;
}

std::optional<std::span<const uint8_t>> CVersionBlock::QueryValue(std::string_view subBlock) const
{
    const std::optional<Node> node = FindNode(subBlock);
    if (!node || node->valueLength == 0)
        return std::nullopt;
    const std::span<const uint8_t> bytes(m_bytes);
    // Offset 0 can only be the root, since children begin after their parent's header.
    if (node->begin == 0) {
        // The fixed block is there whenever its stated length is not zero, whatever its signature,
        // and is read as far as that length goes (short ones exist). A block cut before the end
        // of its own stated value is damaged, not short.
        const size_t length = Min(node->valueLength, pe::kFixedFileInfoSize);
        if (node->end - node->valueBegin < length)
            return std::nullopt;
        return bytes.subspan(node->valueBegin, length);
    }
    if (node->valueBegin >= node->end)
        return std::nullopt;
    // The span runs to the node's end, not to the stated value length, which is tested only for
    // zero. It points into m_bytes and must not outlive this block.
    return bytes.subspan(node->valueBegin, node->end - node->valueBegin);
}

std::optional<std::string> CVersionBlock::QueryString(std::string_view subBlock) const
{
    // Unlike QueryValue, this gives an empty string, not nothing, when the stated length is
    // nonzero but no bytes are left in the node.
    const std::optional<Node> node = FindNode(subBlock);
    if (!node || node->valueLength == 0)
        return std::nullopt;
    const ByteReader value = ByteReader(m_bytes).Clamp(node->valueBegin, node->end - node->valueBegin);
    return ReadUtf16Le(value, 0, value.Size() / 2, true);
}

std::optional<win::VS_FIXEDFILEINFO> CVersionBlock::QueryFixedFileInfo() const
{
    const std::optional<std::span<const uint8_t>> value = QueryValue("\\");
    if (!value)
        return std::nullopt;
    // Fields that the value's length leaves out read as 0.
    uint8_t padded[pe::kFixedFileInfoSize] = {};
    // The path "\" names the root, whose value QueryValue caps at kFixedFileInfoSize, so the copy
    // fits the buffer.
    std::copy(value->begin(), value->end(), padded);
    const ByteReader r{std::span<const uint8_t>(padded)};
    win::VS_FIXEDFILEINFO info;
    // The order here is the layout: entry i is read at byte 4 * i, so dwFileVersionMS, entry 2,
    // comes from offset 8.
    uint32_t win::VS_FIXEDFILEINFO::*members[] = {
        &win::VS_FIXEDFILEINFO::dwSignature,        &win::VS_FIXEDFILEINFO::dwStrucVersion,
        &win::VS_FIXEDFILEINFO::dwFileVersionMS,    &win::VS_FIXEDFILEINFO::dwFileVersionLS,
        &win::VS_FIXEDFILEINFO::dwProductVersionMS, &win::VS_FIXEDFILEINFO::dwProductVersionLS,
        &win::VS_FIXEDFILEINFO::dwFileFlagsMask,    &win::VS_FIXEDFILEINFO::dwFileFlags,
        &win::VS_FIXEDFILEINFO::dwFileOS,           &win::VS_FIXEDFILEINFO::dwFileType,
        &win::VS_FIXEDFILEINFO::dwFileSubtype,      &win::VS_FIXEDFILEINFO::dwFileDateMS,
        &win::VS_FIXEDFILEINFO::dwFileDateLS,
    };
    for (size_t i = 0; i < std::size(members); ++i)
        info.*members[i] = r.U32(4 * i).value_or(0);
    return info;
}

std::vector<VersionTranslation> CVersionBlock::QueryTranslations() const
{
    std::vector<VersionTranslation> out;
    const std::optional<std::span<const uint8_t>> value = QueryValue("\\VarFileInfo\\Translation");
    if (!value)
        return out;
    const ByteReader r(*value);
    // Each four bytes hold a language and then a code page. The loop ends at the first offset
    // without a full record, so one to three bytes left over are ignored.
    for (size_t at = 0; const auto pair = r.Record<4>(at); at += 4)
        out.push_back({pair->U16<0>(), pair->U16<2>()});
    return out;
}

std::optional<VersionTranslation> CVersionBlock::QueryFirstTranslation() const
{
    const std::vector<VersionTranslation> all = QueryTranslations();
    if (all.empty())
        return std::nullopt;
    return all.front();
}

std::string StringFileInfoPath(const VersionTranslation& translation, std::string_view name)
{
    char segment[16];
    // Language 0x0409 with code page 1200 gives "040904b0". The lower-case digits do not matter to
    // the lookup, as KeyEquals ignores ASCII case.
    std::snprintf(segment, sizeof segment, "%04x%04x", translation.nLanguage, translation.nCodePage);
    std::string path = "\\StringFileInfo\\";
    path += segment;
    path += '\\';
    path += name;
    return path;
}

std::string FormatVersion(uint32_t ms, uint32_t ls)
{
    char text[32];
    // ms 0x000A0000 with ls 0x4A610001 gives "10.0.19041.1". Four words of up to five digits and
    // three dots fit the buffer.
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF);
    return text;
}
