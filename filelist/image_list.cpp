#include "filelist/image_list.h"

#include <algorithm>

#include <functional>
#include <string_view>

namespace {

size_t HashOf(const FileIcon& icon)
{
    const auto bytes = [](const auto& v) {
        return std::string_view(reinterpret_cast<const char*>(v.data()), v.size() * sizeof v[0]);
    };
    size_t h = std::hash<std::string_view>{}(bytes(icon.argb));
    h = h * 31 + std::hash<std::string_view>{}(bytes(icon.png));
    return ((h * 31 + size_t(icon.nStockId)) * 31 + size_t(icon.nWidth)) * 31 + size_t(icon.nHeight);
}

bool SameIcon(const FileIcon& a, const FileIcon& b)
{
    return a.nStockId == b.nStockId && a.nWidth == b.nWidth && a.nHeight == b.nHeight && a.argb == b.argb &&
           a.png == b.png;
}

} // namespace

int CImageList::Append(FileIcon icon)
{
    const size_t hash = HashOf(icon);
    const auto [first, last] = m_byContent.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (SameIcon(m_appended[it->second], icon))
            return kStripCount + static_cast<int>(it->second);
    m_appended.push_back(std::move(icon));
    m_byContent.emplace(hash, m_appended.size() - 1);
    return kStripCount + static_cast<int>(m_appended.size()) - 1;
}

const FileIcon* CImageList::GetAppended(int index) const
{
    if (index < kStripCount)
        return nullptr;
    const auto i = static_cast<size_t>(index - kStripCount);
    return i < m_appended.size() ? &m_appended[i] : nullptr;
}

void CImageList::TruncateTo(int count)
{
    const size_t keep = static_cast<size_t>(std::max(count - kStripCount, 0));
    if (keep >= m_appended.size())
        return;
    std::erase_if(m_byContent, [keep](const auto& item) { return item.second >= keep; });
    m_appended.resize(keep);
}
