#include "UPWAutoTraceCompatibleData.h"

#include <algorithm>

UPWAutoTraceCompatibleData::UPWAutoTraceCompatibleData(const UPWAutoTraceParameterData& data)
    : mExamMode(data.mExamMode)
{
    std::copy(data.m_aSwitch, data.m_aSwitch + s_nSwitchNum, m_aSwitch);
}

bool UPWAutoTraceCompatibleData::operator==(const UPWAutoTraceCompatibleData& other) const
{
    return mExamMode == other.mExamMode && std::equal(m_aSwitch, m_aSwitch + s_nSwitchNum, other.m_aSwitch);
}
