#pragma once

#include "UObTableItem.h"
#include "USDType.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the OB table dialog shows of one table of an item and author: built
// by the caller from the page's data interface and the calculator's
// tables, copied by the dialog. Every cell is text already.
struct UOBTableDlgData
{
    using Row = std::vector<std::string>;

    UObTableItem::UObTableType eTableType = UObTableItem::UNDEF_TABLE;
    int32_t nMeasItemId = 0;
    std::string strItemCaption;
    std::string strFormulaId;
    std::string strAuthorText;
    UnitType eValueUnit = 0;
    UnitType eGAUnit = 0;
    UnitType eSDUnit = 0;
    int32_t nCurSDType = -1;
    // Ascending, each range once.
    std::vector<USDType> vecSDTypes;
    std::vector<UnitType> vecValueUnits;
    std::vector<UnitType> vecGAUnits;
    std::vector<UnitType> vecSDUnits;
    std::vector<std::string> m_vTableHeaders;
    std::map<int32_t, std::vector<Row>> mapRows;
};
