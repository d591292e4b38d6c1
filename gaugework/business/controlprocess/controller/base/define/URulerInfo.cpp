/*
 * Answers two questions about a ruler record by lookup: whether a value meaning is requested, and
 * whether its type is among seven fixed codes.
 */
#include "URulerInfo.h"

#include <algorithm>

bool URulerInfo::CheckResultType(int32_t n_meaning) const
{
    return std::find(m_vecOutputItem.begin(), m_vecOutputItem.end(), n_meaning) != m_vecOutputItem.end();
}

bool URulerInfo::NeedRotation() const
{
    switch (static_cast<int32_t>(m_eRulerType))
    {
    case 12:
    case 14:
    case 20:
    case 82:
    case 98:
    case 142:
    case 151:
        return true;
    default:
        return false;
    }
}
