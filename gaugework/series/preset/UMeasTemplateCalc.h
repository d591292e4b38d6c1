#pragma once

#include "UMeasTemplateResult.h"

#include <cstdint>
#include <map>
#include <string>

// A calculated result of a study template: a result (output type 255,
// always shown) with a formula over aliases, each alias standing for a
// result of the template read in a given unit.
struct UMeasTemplateCalc : UMeasTemplateResult
{
    struct Variable
    {
        UnitType eUnit = 0;
        int32_t nResultNumber = 0;
    };

    UMeasTemplateCalc()
    {
        nOutputType = 255;
        bShown = true;
        bReportShown = true;
    }

    std::string strFormula;
    std::map<std::string, Variable> mapVariables; // by alias
};
