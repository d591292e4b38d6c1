#pragma once

#include "GaugeworkExport.h"
#include "USDType.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>

// A question for the expected value of an item at a GA, and its answer.
class GAUGEWORK_EXPORT UItemValueQueryParam
{
public:
    // Converts mean, SD and SD above from the stored unit into the given
    // one and keeps the new unit; nothing happens when the units are equal.
    void ConvertToUnit(UnitType e_unit);

    std::string strAuthorId;
    int32_t nGA = 0; // days
    float fMean = 0.0f;
    float fSD = 0.0f;
    float fSDPlus = 0.0f;
    UnitType eUnit = 0; // of the three values
    int32_t eSDType = SD_TYPE_NONE;
};
