#include "USvgStringParse.h"

#include <cstdlib>

char USvgStringParse::GetCommand()
{
    const size_t at = m_nComPos < m_Text.size() ? m_Text.find_first_of(m_ComMask, m_nComPos) : std::string::npos;
    if (at == std::string::npos)
    {
        m_nComPos = m_Text.size();
        return 0;
    }
    m_nComPos = at + 1;
    return m_Text[at];
}

double USvgStringParse::GetNum()
{
    const size_t start = m_nNumEnd < m_Text.size() ? m_Text.find_first_of(m_NumMask, m_nNumEnd) : std::string::npos;
    if (start == std::string::npos)
    {
        m_nNumStart = m_nNumEnd = m_Text.size();
        return 0;
    }
    size_t end = m_Text.find_first_of(m_SepMask, start);
    if (end == std::string::npos)
        end = m_Text.size();
    m_nNumStart = m_nNumEnd = end;
    return std::atof(m_Text.substr(start, end - start).c_str());
}

bool USvgStringParse::Next() const
{
    const size_t size = m_Text.size();
    return m_nNumStart >= size || m_nComPos >= size || m_nNumEnd >= size;
}
