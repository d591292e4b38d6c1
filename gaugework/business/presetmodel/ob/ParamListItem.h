#pragma once

#include "UUnitConverter.h"

#include <cstdint>
#include <string>

// One variable that an OB formula dialog offers: the name a formula uses
// for it (at most 51 characters), its unit and its measurement item.
struct ParamListItem
{
    static constexpr size_t s_nMaxName = 51;
    std::string strName;
    UnitType eUnitType = 0;
    int32_t nItemId = -1;
};
