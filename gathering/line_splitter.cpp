#include "gathering/line_splitter.h"

void CLineSplitter::Append(std::string_view bytes)
{
    if (bytes.empty())
        return;
    m_bAny = true;
    if (m_bOverlong)
        return;
    // Room for the CR that an LF end takes off.
    const size_t limit = m_nMaxLine + (m_end == '\n' ? 1 : 0);
    if (bytes.size() > limit - m_partial.size()) {
        m_bOverlong = true;
        m_partial.clear();
        return;
    }
    m_partial.append(bytes);
}

void CLineSplitter::EndLine(bool atEnd)
{
    if (atEnd && m_end == '\n' && !m_partial.empty() && m_partial.back() == '\r')
        m_partial.pop_back();
    if (!m_bOverlong && m_partial.size() <= m_nMaxLine)
        m_sink(m_partial);
    else if (m_overlong)
        m_overlong();
    m_partial.clear();
    m_bOverlong = false;
    m_bAny = false;
}

void CLineSplitter::Feed(std::string_view bytes)
{
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lf = bytes.find(m_end, start);
        if (lf == std::string_view::npos) {
            Append(bytes.substr(start));
            return;
        }
        Append(bytes.substr(start, lf - start));
        EndLine(true);
        start = lf + 1;
    }
}

void CLineSplitter::Finish()
{
    // The last line has no end of its own: a CR at its end stays.
    if (m_bAny)
        EndLine(false);
}
