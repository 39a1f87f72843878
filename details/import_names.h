#pragma once
// The module names in a PE image's import directory, in table order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CExeImage;

// No path is longer, so a longer import name names nothing.
inline constexpr size_t kMaxImportNameLength = 4096;

// Reads the import directory entries up to the one whose Name is 0. An entry or a name that lies
// in no section, or a name that runs past the end of the file, ends the list there; a name with no
// terminator within 4096 bytes is skipped. An import directory whose Size is 0 holds no imports.
// The work is bounded by the file's size: no more entries are read than the file holds, and the
// list ends once the bytes of names read (each entry's own, also when entries share one name)
// exceed the file's size, which names that are not shared never do.
std::vector<std::string> ReadImportNames(const CExeImage& image);
// The same, but an entry whose Name is the address of an earlier entry's is left out without its
// name being read again: for the module walk, which a second mention of a module changes nothing
// for, and which a table of a million entries naming one module must not cost a million names.
// The names are kept end to end in one block, so a table of many names costs no string per name.
class CImportNames {
  public:
    size_t Size() const { return m_ends.size(); }
    std::string_view operator[](size_t i) const
    {
        const size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_bytes).substr(begin, m_ends[i] - begin);
    }
    void Add(std::string_view name)
    {
        m_bytes += name;
        m_ends.push_back(m_bytes.size());
    }

  private:
    std::string m_bytes;
    std::vector<size_t> m_ends;
};
CImportNames ReadDistinctImportNames(const CExeImage& image);
