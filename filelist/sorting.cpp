#include "filelist/sorting.h"

#include "core/ascii_case.h"
#include "filelist/list_control.h"
#include "platform/free_memory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

int Compare64(uint64_t a, uint64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The steps shared by both comparison functions: the re-sort keeps the ascending result for the
// column SortState names, the column click negates it there. A tie goes to the tie-break column
// once; a tie there is a tie (mayTieBreak is false within the tie-break).
inline int CompareWithTieBreak(const CFileEntry& a, const CFileEntry& b, int column, bool keepWhenSortedBy,
                               const SortOrder& order, bool mayTieBreak = true)
{
    int result = CompareColumn(a, b, column);
    if ((order.SortState == 2 * column) != keepWhenSortedBy)
        result = -result;
    if (result != 0 || column == order.TieBreakColumn || !mayTieBreak)
        return result;
    return CompareWithTieBreak(a, b, order.TieBreakColumn, keepWhenSortedBy, order, false);
}

// Sort keys: values per record that order as the ascending comparison of the column does
// wherever two keys differ. Sorting by them keeps most comparisons inside the key array.

// A-Z of eight bytes at once made a-z; other bytes (also those of 0x80 and up) stay.
uint64_t FoldAsciiWord(uint64_t x)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t low7 = x & (0x7F * kOnes);
    const uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;  // high bit set where b >= 'A'
    const uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kOnes; // high bit set where b > 'Z'
    const uint64_t upper = atLeastA & ~pastZ & ~x & (0x80 * kOnes);
    return x | (upper >> 2);
}

uint64_t BigEndianWord(const unsigned char* bytes)
{
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = (word << 8) | bytes[i];
    return word;
}

// Bytes from..from+n-1 of a record's path (its prefix, then its name) into out; those past the
// path's end are left as they are.
void CopyPathBytes(const CFileEntry& e, size_t from, size_t n, unsigned char* out)
{
    const std::string_view prefix = e.Prefix(), name = e.Name();
    size_t done = 0;
    if (from < prefix.size()) {
        done = std::min(prefix.size() - from, n);
        std::memcpy(out, prefix.data() + from, done);
    }
    const size_t at = from + done - prefix.size(); // into the name
    if (done < n && at < name.size())
        std::memcpy(out + done, name.data() + at, std::min(name.size() - at, n - done));
}

// The folded name (or whole path), big-endian, zero-padded so that a shorter one sorts first.
template <bool kWholePath> struct TextPieces {
    bool operator()(const CFileEntry& e, size_t from, size_t bytes, uint64_t& high, uint64_t& low) const
    {
        unsigned char piece[16] = {};
        const size_t length = kWholePath ? e.PathLength() : e.Name().size();
        if (from < length) {
            if constexpr (kWholePath)
                CopyPathBytes(e, from, std::min(bytes, sizeof piece), piece);
            else
                std::memcpy(piece, e.Name().data() + from, std::min({length - from, bytes, sizeof piece}));
        }
        high = FoldAsciiWord(BigEndianWord(piece));
        low = FoldAsciiWord(BigEndianWord(piece + 8));
        return length > from + bytes;
    }
    // The bytes of the piece from there on (the record itself must be at hand).
    void Prefetch(const CFileEntry& e, size_t from) const
    {
        const std::string_view prefix = kWholePath ? e.Prefix() : std::string_view();
        const std::string_view text = from < prefix.size() ? prefix : e.Name();
        const size_t at = from < prefix.size() ? from : from - prefix.size();
        const char* bytes = text.data() + std::min(at, text.size());
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 15);
    }
};

// CompareNoCaseAscii of two records' whole paths, without putting them together.
int ComparePathsNoCase(const CFileEntry& a, const CFileEntry& b)
{
    const std::string_view pa = a.Prefix(), pb = b.Prefix();
    if (pa.data() == pb.data() && pa.size() == pb.size())
        return CompareNoCaseAscii(a.Name(), b.Name()); // one folder's records share their prefix
    const size_t la = a.PathLength(), lb = b.PathLength();
    auto at = [](const CFileEntry& e, std::string_view prefix, size_t i) {
        return static_cast<unsigned char>(
            LowerAscii(i < prefix.size() ? prefix[i] : e.Name()[i - prefix.size()]));
    };
    const size_t n = std::min(la, lb);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = at(a, pa, i), cb = at(b, pb, i);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// The size or the time itself; no key (0) for other columns, so the comparison decides.
uint64_t NumberKey(const CFileEntry& e, int column)
{
    switch (column) {
    case 1:
        return e.m_nSize;
    case 2:
        return FileTimeToU64(e.m_ftLastWrite);
    case 3:
        return FileTimeToU64(e.m_ftCreation);
    case 4:
        return FileTimeToU64(e.m_ftLastAccess);
    default:
        return 0;
    }
}

// Sorts by column with compare, ascending or descending in the column itself; false when stop
// ended it first.
template <class Compare>
bool SortByColumn(CListControl& list, int column, bool descending, Compare compare,
                  const std::function<bool()>& stop = {})
{
    if (column == 0)
        return list.SortItemsByPieces(TextPieces<false>{}, descending, compare, stop);
    if (column == kFolderColumn)
        return list.SortItemsByPieces(TextPieces<true>{}, descending, compare, stop);
    return list.SortItemsByKey([column](const CFileEntry& e) { return NumberKey(e, column); }, descending,
                               compare, stop);
}

} // namespace

int CompareColumn(const CFileEntry& a, const CFileEntry& b, int column)
{
    switch (column) {
    case 0:
        return CompareNoCaseAscii(a.Name(), b.Name());
    case 1:
        return Compare64(a.m_nSize, b.m_nSize);
    case 2:
        return CompareFileTime(a.m_ftLastWrite, b.m_ftLastWrite);
    case 3:
        return CompareFileTime(a.m_ftCreation, b.m_ftCreation);
    case 4:
        return CompareFileTime(a.m_ftLastAccess, b.m_ftLastAccess);
    case kFolderColumn:
        return ComparePathsNoCase(a, b);
    default:
        return 0;
    }
}

// Runs before the click updates SortState: it yields the order the updated state will describe.
int CompareForColumnClick(const CFileEntry& a, const CFileEntry& b, int column, const SortOrder& order)
{
    return CompareWithTieBreak(a, b, column, false, order);
}

int CompareForResort(const CFileEntry& a, const CFileEntry& b, int column, const SortOrder& order)
{
    return CompareWithTieBreak(a, b, column, true, order);
}

void ColumnClickSort(CListControl& list, int column, SortOrder& order)
{
    const SortOrder before = order;
    SortByColumn(list, column, before.SortState == 2 * column,
                 [column, &before](const CFileEntry& a, const CFileEntry& b) {
                     return CompareForColumnClick(a, b, column, before);
                 });
    order.TieBreakColumn = before.SortState / 2; // rounds toward zero: never sorted (-1) gives File Name
    order.SortState = (before.SortState == 2 * column) ? 2 * column + 1 : 2 * column;
}

bool SortFileList(CListControl& list, SortOrder& order, const std::function<bool()>& stop)
{
    if (order.SortState < 0)
        order.SortState = 0;
    const int column = order.SortState / 2;
    const SortOrder now = order;
    const bool sorted = SortByColumn(
        list, column, now.SortState != 2 * column,
        [column, &now](const CFileEntry& a, const CFileEntry& b) {
            return CompareForResort(a, b, column, now);
        },
        stop);
    if (!sorted)
        order.SortState = -1; // the rows are in no column's order
    // A gather ends here: what it and this sort held for the time being (the path index, the rows
    // array as it grew, the sort's items) goes back, instead of staying resident among the rows.
    // A column click keeps it, for the next click to use.
    ReturnFreeMemory();
    return sorted;
}
