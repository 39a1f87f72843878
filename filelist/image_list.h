#pragma once
// The rows' type images, toolkit-free: indices 0-19 are the built-in strip (one per type index),
// later indices are icons appended for files that carry their own (exe, ico, scr).
#include "details/file_icon.h"

#include <vector>

class CImageList {
  public:
    static constexpr int kStripCount = 20;

    // Back to the 20 strip images only.
    void Reset() { m_appended.clear(); }
    // Appends an icon; its index is kStripCount + (number appended before).
    int Append(FileIcon icon);
    int Count() const { return kStripCount + static_cast<int>(m_appended.size()); }
    // The appended icon at an index of 20 or more, or null for strip indices and out of range.
    const FileIcon* GetAppended(int index) const;

  private:
    std::vector<FileIcon> m_appended;
};
