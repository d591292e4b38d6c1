#include "URulerLinesLocate.h"

#include "UException.h"

URulerLinesLocate::URulerLinesLocate(ULine* p_lines, int n_count) : m_pLines(p_lines), m_nCount(n_count)
{
    // A count that does not describe the array would send rulers reading
    // past it; such a command carries no lines.
    if (n_count < 0 || (p_lines == nullptr && n_count != 0))
    {
        ZUF_ASSERT(n_count >= 0 && (p_lines != nullptr || n_count == 0));
        m_nCount = 0;
    }
}

URulerLinesLocate::~URulerLinesLocate()
{
    delete[] m_pLines;
}
