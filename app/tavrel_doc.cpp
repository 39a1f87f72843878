#include "app/tavrel_doc.h"

#include "app/recent_files.h"

// New, Save and the other document commands have no handler: nothing saves this document.
std::span<const MessageMapEntry<CTavrelDoc>> CTavrelDoc::GetMessageMap()
{
    return {};
}

void CTavrelDoc::SetPathName(const std::string& path, bool addToMru)
{
    m_strPathName = path;
    if (addToMru && m_pRecentFiles)
        m_pRecentFiles->Add(path);
}
