#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPWAutoTraceParameterData.h"

// The PW switches as older frame data holds them: the exam mode and the 19
// general switches (PS to VolFlowTAMEAN).
class GAUGEWORK_EXPORT UPWAutoTraceCompatibleData
{
public:
    static constexpr int s_nSwitchNum = UPWAutoTraceParameterData::s_nStoredSwitchNum;

    UPWAutoTraceCompatibleData() = default;
    explicit UPWAutoTraceCompatibleData(const UPWAutoTraceParameterData& data);
    bool operator==(const UPWAutoTraceCompatibleData& other) const;
    bool operator!=(const UPWAutoTraceCompatibleData& other) const { return !(*this == other); }

    UGUID mExamMode{0};
    unsigned char m_aSwitch[s_nSwitchNum] = {};
};
