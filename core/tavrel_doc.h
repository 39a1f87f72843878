#pragma once
// The document: it holds no content and is never modified, so closing never asks to save. Its
// path name has one use: gatherers set it to each single file they add, which makes that file the
// newest entry of the recent-file list. It has no commands (nothing saves it), so it is not on the
// command route.

#include <string>

class CRecentFileList;

class CTavrelDoc {
  public:
    explicit CTavrelDoc(CRecentFileList* recentFiles = nullptr) : m_pRecentFiles(recentFiles) {}

    // Sets the path name; with addToMru the path becomes the newest recent-file entry.
    void SetPathName(const std::string& path, bool addToMru = true);
    const std::string& GetPathName() const { return m_strPathName; }

  private:
    CRecentFileList* m_pRecentFiles;
    std::string m_strPathName;
};
