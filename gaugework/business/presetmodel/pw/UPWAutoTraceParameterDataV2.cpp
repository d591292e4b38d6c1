/*
 * Two objects are equal when exam mode and all ten switches match.
 */
#include "UPWAutoTraceParameterDataV2.h"

#include <algorithm>

bool UPWAutoTraceParameterDataV2::operator==(const UPWAutoTraceParameterDataV2& other) const
{
    return mExamMode == other.mExamMode && std::equal(m_aSwitch, m_aSwitch + s_nSwitchNum, other.m_aSwitch);
}
