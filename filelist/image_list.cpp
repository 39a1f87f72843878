#include "filelist/image_list.h"

#include <cstddef>

int CImageList::Append(FileIcon icon)
{
    m_appended.push_back(std::move(icon));
    return kStripCount + static_cast<int>(m_appended.size()) - 1;
}

const FileIcon* CImageList::GetAppended(int index) const
{
    if (index < kStripCount)
        return nullptr;
    const auto i = static_cast<size_t>(index - kStripCount);
    return i < m_appended.size() ? &m_appended[i] : nullptr;
}
