#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

// Texts the programs show for the value methods of measured and calculated
// items.
class GAUGEWORK_EXPORT UMeasUtility4App
{
public:
    // The translated "Last", "Avg", "Max", "Min" for 0 to 3, the translated
    // "*" for the other methods up to 10, an empty text outside 0 to 10.
    static std::string GetStringByMethod(int32_t n_method);
    // "Calc after Mean" for 0, "Mean after Calc" for 1, the translated "*"
    // for anything else.
    static std::string GetStringByCalcMethod(int32_t n_method);
};
