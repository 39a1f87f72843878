#include "details/import_names.h"

#include "details/exe_image.h"
#include "details/pe_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace {

// Name addresses met, never 0 (an entry whose Name is 0 ends the table): open addressing over one
// array, so a table of many distinct names costs no node per name.
class CAddressSet {
  public:
    // True when rva was not in the set; it is then.
    bool Insert(uint32_t rva)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t at = Spread(rva) & mask;; at = (at + 1) & mask) {
            if (m_slots[at] == 0) {
                m_slots[at] = rva;
                ++m_count;
                return true;
            }
            if (m_slots[at] == rva)
                return false;
        }
    }

  private:
    // Addresses of names laid out one after another differ in their low bits alone.
    static size_t Spread(uint32_t rva) { return size_t(rva) * 0x9E3779B97F4A7C15ull >> 32; }

    void Grow()
    {
        std::vector<uint32_t> slots(std::max<size_t>(64, m_slots.size() * 2), 0);
        const size_t mask = slots.size() - 1;
        for (const uint32_t rva : m_slots)
            if (rva != 0) {
                size_t at = Spread(rva) & mask;
                while (slots[at] != 0)
                    at = (at + 1) & mask;
                slots[at] = rva;
            }
        m_slots = std::move(slots);
    }

    std::vector<uint32_t> m_slots;
    size_t m_count = 0;
};

template <class Names> Names ReadNames(const CExeImage& image, bool distinct)
{
    Names names;
    if (image.GetDirectorySize(CExeImage::kImportDirectory) == 0)
        return names;
    const uint32_t tableRva = image.GetDirectoryRva(CExeImage::kImportDirectory);
    if (tableRva == 0)
        return names;
    // Entries are read as the loader sees them, so one whose end lies in a zero-filled tail
    // counts; an entry of zeros there ends the table. No more are read than the file holds.
    const size_t maxNameBytes = image.File().Size();
    const size_t maxEntries = image.File().Size() / pe::kImportDescriptorSize + 1;
    size_t nameBytes = 0;
    CAddressSet seen;
    // The table's file bytes as one view; an entry past them is read as the loader maps it.
    const ByteReader table = image.RvaToPointer(tableRva);
    for (size_t i = 0; i < maxEntries; ++i) {
        const uint64_t at = uint64_t(tableRva) + i * pe::kImportDescriptorSize;
        std::array<uint8_t, pe::kImportDescriptorSize> bytes;
        if (const std::optional<std::span<const uint8_t>> inView =
                table.Bytes(i * pe::kImportDescriptorSize, pe::kImportDescriptorSize))
            std::copy(inView->begin(), inView->end(), bytes.begin());
        else if (at > UINT32_MAX || !image.ReadRva(static_cast<uint32_t>(at), bytes))
            break;
        const ByteRecord<pe::kImportDescriptorSize> entry{
            std::span<const uint8_t, pe::kImportDescriptorSize>(bytes)};
        const uint32_t nameRva = entry.U32<pe::kImportName>();
        if (nameRva == 0)
            break;
        if (distinct && !seen.Insert(nameRva))
            continue;
        std::string_view name;
        const ByteReader::StringEnd end = image.RvaCString(nameRva, kMaxImportNameLength, name);
        if (end == ByteReader::StringEnd::PastEnd)
            break;
        nameBytes += end == ByteReader::StringEnd::Terminated ? name.size() + 1 : kMaxImportNameLength;
        if (nameBytes > maxNameBytes)
            break;
        if (end == ByteReader::StringEnd::Terminated) {
            if constexpr (std::is_same_v<Names, CImportNames>)
                names.Add(name);
            else
                names.emplace_back(name);
        }
    }
    return names;
}

} // namespace

std::vector<std::string> ReadImportNames(const CExeImage& image)
{
    return ReadNames<std::vector<std::string>>(image, false);
}

CImportNames ReadDistinctImportNames(const CExeImage& image)
{
    return ReadNames<CImportNames>(image, true);
}
