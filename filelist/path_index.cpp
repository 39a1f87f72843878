#include "filelist/path_index.h"

#include <functional>

namespace {
// Grow before the table is 70 % full, so that probe runs stay short.
constexpr size_t MaxCountFor(size_t slots)
{
    return slots / 10 * 7;
}
} // namespace

uint32_t CPathIndex::Hash(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const size_t split = slash == std::string_view::npos ? 0 : slash + 1;
    return Hash(std::hash<std::string_view>{}(path.substr(0, split)), path.substr(split));
}

uint32_t CPathIndex::Hash(size_t prefixHash, std::string_view rest)
{
    const uint64_t h = (static_cast<uint64_t>(prefixHash) * 0x9E3779B97F4A7C15ull) ^
                       static_cast<uint64_t>(std::hash<std::string_view>{}(rest));
    return static_cast<uint32_t>(h ^ (h >> 32));
}

void CPathIndex::Clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_nMask = 0;
    m_nCount = 0;
}

void CPathIndex::Reserve(size_t n)
{
    size_t slots = 16;
    while (MaxCountFor(slots) < n)
        slots *= 2;
    if (slots > m_slots.size())
        Grow(slots);
}

void CPathIndex::Grow(size_t slots)
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(slots, Slot{});
    m_nMask = slots - 1;
    if (m_nCount == 0)
        return;
    // Walk the old table from an empty slot, so that each probe run is visited from its start:
    // rows with one hash then keep their order (the first inserted is still found first).
    const size_t oldMask = old.size() - 1;
    size_t start = 0;
    while (old[start].row >= 0)
        ++start;
    for (size_t k = 1; k <= old.size(); ++k) {
        const Slot& s = old[(start + k) & oldMask];
        if (s.row < 0)
            continue;
        size_t i = s.hash & m_nMask;
        while (m_slots[i].row >= 0)
            i = (i + 1) & m_nMask;
        m_slots[i] = s;
    }
}

void CPathIndex::Insert(uint32_t hash, int row)
{
    if (m_nCount + 1 > MaxCountFor(m_slots.size()))
        Grow(m_slots.empty() ? 16 : m_slots.size() * 2);
    size_t i = hash & m_nMask;
    while (m_slots[i].row >= 0)
        i = (i + 1) & m_nMask;
    m_slots[i] = Slot{hash, row};
    ++m_nCount;
}
