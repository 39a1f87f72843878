#pragma once
// The recent-file entries of one gather, handed on once at its end. The recent-file list keeps
// only the newest few, so a gather of 200,000 files need not rebuild the menu 200,000 times:
// handing on the last few distinct paths, oldest first, leaves the list exactly as handing on
// every path would.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class CRecentBatch {
  public:
    explicit CRecentBatch(size_t capacity) : m_nCapacity(capacity) {}

    void Add(const std::string& path)
    {
        const auto it = std::find(m_paths.begin(), m_paths.end(), path);
        if (it != m_paths.end())
            m_paths.erase(it);
        else if (m_nCapacity > 0 && m_paths.size() == m_nCapacity)
            m_paths.erase(m_paths.begin());
        if (m_nCapacity > 0)
            m_paths.push_back(path);
    }

    // Oldest first: the last one handed on becomes the newest entry.
    void Flush(const std::function<void(const std::string&)>& sink)
    {
        std::vector<std::string> paths;
        paths.swap(m_paths);
        for (const std::string& p : paths)
            sink(p);
    }

    const std::vector<std::string>& Pending() const { return m_paths; }

  private:
    size_t m_nCapacity;
    std::vector<std::string> m_paths;
};
