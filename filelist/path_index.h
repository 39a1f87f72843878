#pragma once
// An open-addressing hash set of row numbers, keyed by a 32-bit hash of the row's path. It keeps
// no strings of its own: a lookup asks the caller whether a candidate row has the wanted path, so
// an index entry costs 8 bytes per slot instead of a node per row.
#include <cstdint>
#include <string_view>
#include <vector>

class CPathIndex {
  public:
    // A path's hash, taken of what comes up to its last separator and of the rest apart, so that
    // records holding their folder's prefix once can hash their paths without putting them
    // together: Hash(path) == Hash(hash of the prefix, rest) where the prefix ends at that
    // separator.
    static uint32_t Hash(std::string_view path);
    static uint32_t Hash(size_t prefixHash, std::string_view rest);

    void Clear();
    // Makes room for n rows without further growth.
    void Reserve(size_t n);
    // Adds a row. A second row with an equal path is found only after the first.
    void Insert(uint32_t hash, int row);
    // Asks for the slot a hash starts at, ahead of an Insert or a Find of it.
    void Prefetch(uint32_t hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & m_nMask]);
    }
    size_t Count() const { return m_nCount; }
    // Bytes held by the table (for measuring).

    // The first inserted row with this hash for which isMatch(row) holds, or -1.
    template <class Pred> int Find(uint32_t hash, Pred isMatch) const
    {
        if (m_slots.empty())
            return -1;
        for (size_t i = hash & m_nMask;; i = (i + 1) & m_nMask) {
            const Slot& s = m_slots[i];
            if (s.row < 0)
                return -1;
            if (s.hash == hash && isMatch(s.row))
                return s.row;
        }
    }

  private:
    struct Slot {
        uint32_t hash = 0;
        int32_t row = -1; // -1: empty
    };
    void Grow(size_t slots);

    std::vector<Slot> m_slots;
    size_t m_nMask = 0;
    size_t m_nCount = 0;
};
