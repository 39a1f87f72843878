#pragma once
// The recent-file list: at most 8 full paths of single files, newest first, kept in QSettings
// group "Recent File List" as File1 to File8. Loaded at start-up, saved at a normal exit.
#include <QString>

#include <functional>
#include <string>
#include <vector>

class CRecentFileList {
  public:
    static constexpr int kMaxEntries = 8;

    // Replaces the entries by the stored ones (empty and repeated values are dropped).
    void Load();
    // Writes File1..File8 (values beyond the entries are removed).
    void Save() const;

    // Makes path the newest entry; an entry with exactly this path moves instead of doubling.
    void Add(const std::string& path);
    // Removes entry number index (0 is the newest); out of range does nothing.
    void Remove(int index);
    void Clear();

    int Count() const { return static_cast<int>(m_entries.size()); }
    const std::string& At(int index) const { return m_entries.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Entries() const { return m_entries; }

    // Told after every change (the File menu rebuilds its entries).
    void SetChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

    // The menu text of entry index: "&1 /path/name", long paths shortened in the middle and '&'
    // doubled so that it shows as typed.
    static QString MenuText(int index, const std::string& path);

  private:
    void Changed() const;

    std::vector<std::string> m_entries;
    std::function<void()> m_changed;
};
