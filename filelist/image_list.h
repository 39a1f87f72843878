#pragma once
// The rows' type images, toolkit-free: indices 0-19 are the built-in strip (one per type index),
// later indices are icons appended for files that carry their own (exe, ico, scr). Identical icons
// share one entry: a folder of copies of one program holds its icon once.
#include "core/file_icon.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class CImageList {
  public:
    static constexpr int kStripCount = 20;

    // Back to the 20 strip images only.
    void Reset()
    {
        m_appended.clear();
        m_byContent.clear();
    }
    // Appends an icon and returns its index, kStripCount + (number appended before); an icon
    // identical to one appended before is not appended again, and that one's index is returned.
    int Append(FileIcon icon);
    int Count() const { return kStripCount + static_cast<int>(m_appended.size()); }
    // Drops the icons appended after the list held count images.
    void TruncateTo(int count);
    // The appended icon at an index of 20 or more, or null for strip indices and out of range.
    const FileIcon* GetAppended(int index) const;

  private:
    std::vector<FileIcon> m_appended;
    std::unordered_multimap<size_t, size_t> m_byContent; // a hash of the icon, to its position
};
