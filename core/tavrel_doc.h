#pragma once
// The document: it holds no content and is never modified, so closing never asks to save. Its
// path name has one use: gatherers set it to each single file they add, which makes that file the
// newest entry of the recent-file list.
#include "core/cmd_target.h"

#include <string>

class CRecentFileList;

class CTavrelDoc : public CCmdTarget {
  public:
    explicit CTavrelDoc(CRecentFileList* recentFiles = nullptr) : m_pRecentFiles(recentFiles) {}

    // Sets the path name; with addToMru the path becomes the newest recent-file entry.
    void SetPathName(const std::string& path, bool addToMru = true);
    const std::string& GetPathName() const { return m_strPathName; }

    // New, Save and the other document commands have no handler (nothing saves this document):
    // its table is empty, and its context is the document alone.
    CommandContext Context() const override;

  private:
    CRecentFileList* m_pRecentFiles;
    std::string m_strPathName;
};
