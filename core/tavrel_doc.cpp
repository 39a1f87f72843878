#include "core/tavrel_doc.h"

#include "core/recent_files.h"

CommandContext CTavrelDoc::Context() const
{
    CommandContext context;
    context.document = const_cast<CTavrelDoc*>(this);
    context.recentFiles = m_pRecentFiles;
    return context;
}

void CTavrelDoc::SetPathName(const std::string& path, bool addToMru)
{
    m_strPathName = path;
    if (addToMru && m_pRecentFiles)
        m_pRecentFiles->Add(path);
}
