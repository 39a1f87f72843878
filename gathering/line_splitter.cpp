#include "gathering/line_splitter.h"

void CLineSplitter::Feed(std::string_view bytes)
{
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lf = bytes.find(m_end, start);
        if (lf == std::string_view::npos) {
            m_partial.append(bytes.substr(start));
            return;
        }
        m_partial.append(bytes.substr(start, lf - start));
        if (m_end == '\n' && !m_partial.empty() && m_partial.back() == '\r')
            m_partial.pop_back();
        m_sink(m_partial);
        m_partial.clear();
        start = lf + 1;
    }
}

void CLineSplitter::Finish()
{
    if (m_partial.empty())
        return;
    m_sink(m_partial);
    m_partial.clear();
}
