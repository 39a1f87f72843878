#pragma once
// A version resource (VS_VERSIONINFO) held in memory and queried by sub-block path:
//   "\"                                   the fixed file information
//   "\VarFileInfo\Translation"            the translations (language, code page)
//   "\StringFileInfo\040904b0\FileVersion" a string of one translation
// Keys match without regard to ASCII letter case; the first of duplicate keys wins. A query
// succeeds only when the value's stated length is not zero. Every extent comes from a node's own
// length cut to its parent, and the walk ends at a zero length, so no input reads past the end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct VS_FIXEDFILEINFO {
    uint32_t dwSignature = 0;
    uint32_t dwStrucVersion = 0;
    uint32_t dwFileVersionMS = 0;
    uint32_t dwFileVersionLS = 0;
    uint32_t dwProductVersionMS = 0;
    uint32_t dwProductVersionLS = 0;
    uint32_t dwFileFlagsMask = 0;
    uint32_t dwFileFlags = 0;
    uint32_t dwFileOS = 0;
    uint32_t dwFileType = 0;
    uint32_t dwFileSubtype = 0;
    uint32_t dwFileDateMS = 0;
    uint32_t dwFileDateLS = 0;
};

} // namespace win

struct VersionTranslation {
    uint16_t nLanguage = 0;
    uint16_t nCodePage = 0;
};

class CVersionBlock {
  public:
    CVersionBlock() = default;
    // Copies the bytes of a VS_VERSIONINFO node.
    explicit CVersionBlock(std::span<const uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}

    bool Empty() const { return m_bytes.empty(); }
    std::span<const uint8_t> Bytes() const { return m_bytes; }

    // The raw value of the node at a sub-block path; nothing when the path names no node or the
    // node's value length is zero. For "\" at most the 52 bytes of the fixed block.
    std::optional<std::span<const uint8_t>> QueryValue(std::string_view subBlock) const;
    // The value as text (UTF-8), read to the first zero unit inside the node.
    std::optional<std::string> QueryString(std::string_view subBlock) const;

    std::optional<win::VS_FIXEDFILEINFO> QueryFixedFileInfo() const;
    // Every translation of "\VarFileInfo\Translation"; empty when the query fails.
    std::vector<VersionTranslation> QueryTranslations() const;
    std::optional<VersionTranslation> QueryFirstTranslation() const;

  private:
    struct Node {
        size_t begin = 0;
        size_t end = 0; // begin + wLength, cut to the parent
        uint16_t valueLength = 0;
        uint16_t type = 0;
        size_t valueBegin = 0; // after the key and its padding, at most end
        size_t childrenBegin = 0;
    };
    std::optional<Node> ReadNode(size_t offset, size_t parentEnd) const;
    std::optional<Node> FindNode(std::string_view subBlock) const;
    bool KeyEquals(const Node& node, std::string_view key) const;

    std::vector<uint8_t> m_bytes;
};

// "\StringFileInfo\%04x%04x\<name>" for a translation.
std::string StringFileInfoPath(const VersionTranslation& translation, std::string_view name);
// A version as "%d.%d.%d.%d": the high and low words of ms, then those of ls.
std::string FormatVersion(uint32_t ms, uint32_t ls);
