#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

// A shorter form of the PW switches: the exam mode and ten switches. Part of
// the exported interface; nothing here fills it.
class GAUGEWORK_EXPORT UPWAutoTraceParameterDataV2
{
public:
    static constexpr int s_nSwitchNum = 10;

    bool operator==(const UPWAutoTraceParameterDataV2& other) const;
    bool operator!=(const UPWAutoTraceParameterDataV2& other) const { return !(*this == other); }

    UGUID mExamMode{0};
    unsigned char m_aSwitch[s_nSwitchNum] = {};
};
