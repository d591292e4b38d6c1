#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The records of the growth and fetus comparison pages handed to report
// applications. The field order is part of the contract with them.

// One measured GA item of the growth comparison page.
struct GROWTH_COMPARE_ITEM_DATA
{
    int32_t nItemId = 0; // growth-curve id (side ids negative)
    std::string strItemName;
    bool bAvgGACalc = false;
    std::string strGA;
    std::string strGAValidRange;
};

// The growth comparison page of one fetus.
struct GROWTH_COMPARE_ALL_DATA
{
    std::string strClinicGA;
    std::string strUSGA;
    std::string strUSGAMethod;
    std::string strFetus;
    std::vector<GROWTH_COMPARE_ITEM_DATA> vecItems;
};

// One page of the fetus comparison table: its place, the column count (the
// fetuses + 2) and the rows (caption, then one text per fetus).
struct FETUS_COMPARE_LAYOUT_DATA
{
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    int64_t nColumnCount = 0;
    std::vector<std::vector<std::string>> vecRows;
};
