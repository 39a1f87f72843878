#include "gathering/folder_browser.h"

#include "kit/prompts.h"
#include "res/strings.h"

#include <QDir>
#include <QFile>

CFolderBrowser::CFolderBrowser(QWidget* owner, unsigned titleId) : m_pOwner(owner)
{
    if (titleId > 0)
        LoadTitle(titleId);
}

void CFolderBrowser::LoadTitle(unsigned titleId)
{
    m_strTitle = ResString(titleId);
}

bool CFolderBrowser::Browse()
{
    const QString chosen = prompts::RunFolderDialog(m_pOwner, m_strTitle, QDir::rootPath(), m_strNote);
    if (chosen.isEmpty())
        return false;
    m_strPath = QFile::encodeName(chosen).toStdString();
    return true;
}
