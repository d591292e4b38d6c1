#pragma once

#include "UUnitConverter.h"

#include <cstdint>
#include <string>

// One measured result of a study template: the number by which the
// template's ops and formulas name it, the item made for it (-1 until the
// study is created) and how the item is shown.
struct UMeasTemplateResult
{
    int32_t nNumber = 0;
    int32_t nDefId = -1;
    std::string strName;
    int32_t nOutputType = 0;
    UnitType eUnit = 0;
    bool bShown = false;
    bool bReportShown = false;
};
