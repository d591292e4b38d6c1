/*
 * Stores the host's function-id arrays as bare pointer and count pairs, with a flag choosing
 * between the two switch lists.
 */
#include "ZufSystemInfo.h"

ZufSystemInfo::ZufSystemInfo()
    : m_pDialogUnmaskedFuncs(nullptr), m_nDialogUnmaskedFuncsNum(0), m_pSwitchFuncsTrue(nullptr),
      m_nSwitchFuncsTrueNum(0), m_pSwitchFuncsFalse(nullptr), m_nSwitchFuncsFalseNum(0)
{
}

ZufSystemInfo::~ZufSystemInfo() = default;

void ZufSystemInfo::SetDialogSwitchFuncs(int* list, int count, bool kind)
{
    if (kind)
    {
        m_pSwitchFuncsTrue = list;
        m_nSwitchFuncsTrueNum = count;
    }
    else
    {
        m_pSwitchFuncsFalse = list;
        m_nSwitchFuncsFalseNum = count;
    }
}

// Until a list of that kind is set, the result is null and count becomes 0.
int* ZufSystemInfo::GetDialogSwitchFuncs(int& count, bool kind) const
{
    count = kind ? m_nSwitchFuncsTrueNum : m_nSwitchFuncsFalseNum;
    return kind ? m_pSwitchFuncsTrue : m_pSwitchFuncsFalse;
}
