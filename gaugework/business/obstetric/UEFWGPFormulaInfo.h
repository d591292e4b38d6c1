#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// The formula the growth percentile of the fetal weight is taken from.
enum UEFWGPFormulaType : int32_t
{
    EFW_GP_HADLOCK = 0,
    EFW_GP_BRENNER = 1,
    EFW_GP_WILLIAM = 2,
    EFW_GP_NONE = 3,
};

// Id and name of each growth-percentile formula of the fetal weight. "None"
// has no id of its own: both are its translation. A value outside the
// enumeration gives the empty text.
class GAUGEWORK_EXPORT UEFWGPFormulaInfo
{
public:
    static const char* GetFormulaID(UEFWGPFormulaType e_type);
    static const char* GetFormulaName(UEFWGPFormulaType e_type);
};
