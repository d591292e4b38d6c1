#pragma once

#include "GaugeworkExport.h"
#include "UMeasQualifier.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class UCalcItemDefEx;

// Adds the qualifier names of the items a calculated value was computed
// from to the calculation item's display name. No state.
class GAUGEWORK_EXPORT UCalcItemNameSynthesizer
{
public:
    static void AppendQual2CalcName(std::string& str_name, UCalcItemDefEx* p_calc_item,
                                    const std::map<int32_t, UMeasQualifier>& refs);

private:
    friend struct UCalcItemNameSynthesizerTestAccess;

    static std::string GetQualifierName(const UMeasQualifier& qualifier);
    static void ReplaceName(std::string& str_text, const std::string& str_old, const std::string& str_new);
    static size_t FindMatched(const std::string& str_text, const std::string& str_pattern);
};
