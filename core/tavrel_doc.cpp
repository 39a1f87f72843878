#include "core/tavrel_doc.h"

#include "core/recent_files.h"

void CTavrelDoc::SetPathName(const std::string& path, bool addToMru)
{
    m_strPathName = path;
    if (addToMru && m_pRecentFiles)
        m_pRecentFiles->Add(path);
}
