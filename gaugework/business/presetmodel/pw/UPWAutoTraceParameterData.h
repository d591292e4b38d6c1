#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>

// The PW auto-trace result switches of one exam mode: which results the
// automatic trace computes and shows (0 off, any other value on). Switches
// 0 to 18 are the general results, 19 to 30 the Keen VTI set.
class GAUGEWORK_EXPORT UPWAutoTraceParameterData
{
public:
    enum Switch : int32_t
    {
        PS, ED, MD, TAMAX, PPG, MPG, VTI, PI, RI, SD, DS, AT, DT, TAMEAN, MMPG, HR, PV, VolFlow, VolFlowTAMEAN,
        KeenVmax, KeenVmean, KeenPGmean, KeenPGmax, KeenHR, KeenVTI, KeenSV, KeenSI, KeenCI, KeenCO,
        KeenLVOTDiam, KeenFurther,
        SWITCH_NUM
    };
    // The general switches, the ones the preset table keeps in columns.
    static constexpr int32_t s_nStoredSwitchNum = 19;
    // The first Keen VTI switch and their count.
    static constexpr int32_t s_nKeenFirst = KeenVmax;
    static constexpr int32_t s_nKeenNum = 12;

    UPWAutoTraceParameterData() = default;
    UPWAutoTraceParameterData(const UPWAutoTraceParameterData&) = default;
    UPWAutoTraceParameterData& operator=(const UPWAutoTraceParameterData&) = default;
    // Byte for byte: a switch of 1 and one of 2 differ.
    bool operator==(const UPWAutoTraceParameterData& other) const;
    bool operator!=(const UPWAutoTraceParameterData& other) const { return !(*this == other); }

    UGUID mExamMode{0};
    unsigned char m_aSwitch[SWITCH_NUM] = {};
};
