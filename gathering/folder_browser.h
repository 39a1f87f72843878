#pragma once
// One use of the platform's folder dialog, started at the top of the file system with nothing
// chosen. The dialog itself goes through the prompts seam, so tests answer it.
#include <QString>

#include <string>

class QWidget;

class CFolderBrowser {
  public:
    // titleId 0: no title.
    CFolderBrowser(QWidget* owner, unsigned titleId);

    void LoadTitle(unsigned titleId);
    // A line shown in the dialog under the folders (what choosing one will add).
    void SetNote(const QString& note) { m_strNote = note; }
    // Shows the dialog; true when a folder was chosen.
    bool Browse();
    // The chosen folder's path, as the file system spells it.
    const std::string& GetPath() const { return m_strPath; }

  private:
    QWidget* m_pOwner;
    QString m_strTitle;
    QString m_strNote;
    std::string m_strPath;
};
