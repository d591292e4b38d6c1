#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// The value tags with which a report cell addresses one value of an item:
// the first to sixth measured value (1 to 6), the value method, the final
// value, the obstetric marks and scores and a few special cells.
class GAUGEWORK_EXPORT UMeasDataElementTag
{
public:
    UMeasDataElementTag() = delete;

    static constexpr int32_t FirstMeasValueTag() { return 1; }
    static constexpr int32_t CurMethodTag() { return 51; }
    static constexpr int32_t FinalMeasValueTag() { return 52; }
    static constexpr int32_t GaValueTag() { return 57; }
    static constexpr int32_t AvgGaCalcTag() { return 58; }
    static constexpr int32_t ObSdTag() { return 59; }
    static constexpr int32_t GaFormulaTag() { return 62; }
    static constexpr int32_t ObPercentTag() { return 64; }
    static constexpr int32_t CommentDataTag() { return 65; }
    static constexpr int32_t ObZScoreBPDTag() { return 93; }
    static constexpr int32_t ObZScoreFLTag() { return 94; }
    static constexpr int32_t ObZScoreGATag() { return 95; }
    static constexpr int32_t CardZScoreTag() { return 96; }
    // The tag of the first (1) or second (2) part of a compound item; the
    // plain first value for any other part.
    static constexpr int32_t GetCmptItemTag(int32_t n_part) { return n_part == 1 ? 105 : (n_part == 2 ? 106 : 1); }
    static constexpr int32_t GetVasRatioNume() { return 107; }
    static constexpr int32_t GetVasRatioDenomi() { return 108; }
    static constexpr int32_t RptDataSrcParamTag() { return 1000; }
    static constexpr int32_t GetUndefinedTag() { return 1001; }
};
