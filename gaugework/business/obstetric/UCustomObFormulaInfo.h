#pragma once

#include "GaugeworkExport.h"
#include "UCustomObFormula.h"
#include "UObTableItem.h"
#include "USDType.h"

#include <string>

// A custom OB formula: a table described by expressions for the mean and
// the upper and lower bound (or spreads).
class GAUGEWORK_EXPORT UCustomObFormulaInfo
{
public:
    static constexpr size_t s_nMaxAuthorName = 32;

    // Valid once it has an author name.
    bool IsValid() const { return !strAuthorName.empty(); }

    UObTableItem::UObTableType eTableType = UObTableItem::UNDEF_TABLE;
    int32_t nMeasItemId = -1;
    std::string strAuthorId;
    std::string strAuthorName;
    UnitType eCalcUnitType = 0;
    int32_t eSDType = SD_TYPE_NONE;
    UnitType eSDUnitType = 0;
    UCustomObFormula calcFormula;
    UCustomObFormula upperFormula;
    UCustomObFormula lowerFormula;
    bool bNewAdded = false;
    bool bImported = false;
};
