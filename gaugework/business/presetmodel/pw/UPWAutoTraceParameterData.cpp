/*
 * Equality needs the same exam mode and all 31 switch bytes alike.
 */
#include "UPWAutoTraceParameterData.h"

#include <algorithm>

bool UPWAutoTraceParameterData::operator==(const UPWAutoTraceParameterData& other) const
{
    return mExamMode == other.mExamMode && std::equal(m_aSwitch, m_aSwitch + SWITCH_NUM, other.m_aSwitch);
}
