#pragma once

#include "BriskBaseExport.h"
#include "UUnitConverter.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a structured report carries of one measurement item: its names and
// qualifiers, the final value and the individual measurements (slot 0 the
// final value, slots 1 to 6 the measurements in order), and how the values
// came about (method, formulas, growth percentile, z-scores). A value
// object: copies copy everything, the child records included.
struct BRISK_BASE_EXPORT UDcmSRMeasInfo
{
    static constexpr int VALUE_SLOTS = 7;
    // Bits of m_nItemFlags.
    static constexpr int32_t ITEM_FLAG_CUSTOM = 1 << 0;
    static constexpr int32_t ITEM_FLAG_MEAS = 1 << 1;
    static constexpr int32_t ITEM_FLAG_CALC = 1 << 2;
    // The application region of an item without one.
    static constexpr int32_t DEFAULT_REGION = 18;

    bool IsCustom() const { return (m_nItemFlags & ITEM_FLAG_CUSTOM) != 0; }
    bool IsMeasItem() const { return (m_nItemFlags & ITEM_FLAG_MEAS) != 0; }
    bool IsCalcItem() const { return (m_nItemFlags & ITEM_FLAG_CALC) != 0; }

    int32_t m_nItemId = 0;
    std::string m_strUniqueName;
    std::string m_strItemName;
    // Qualifier values, -1 where the category is absent.
    int32_t m_eFetusType = -1;
    int32_t m_eDistType = -1;
    int32_t m_eLeftRightType = -1;
    int32_t m_eAngleType = -1;
    int32_t m_eWallType = -1;
    int32_t m_ePoleType = -1;
    int32_t m_ePositionType = -1;
    int32_t m_ePositionProperty = -1;
    int32_t m_nMassValue = -1;
    int32_t m_nValueType = -1;
    std::array<std::string, VALUE_SLOTS> m_strValues;
    std::array<int32_t, VALUE_SLOTS> m_nValidFlags = {};
    std::array<UnitType, VALUE_SLOTS> m_eUnits = {};
    std::array<int32_t, VALUE_SLOTS> m_nScanModes = {};
    int32_t m_nCalcMethod = -1;
    std::string m_strSDHighPart;
    std::string m_strSDLowPart;
    std::string m_strGADays;
    std::string m_strGAFormula;
    std::string m_strFormulaName;
    int32_t m_nFormulaType = -1;
    std::string m_pCalculateFormulaID;
    std::string m_strFormulaText;
    int32_t m_nHasFormulaInfo = -1;
    bool m_bJoinAvgGA = false;
    std::vector<std::string> m_vecRelativeItems;
    std::string m_strAuxText;
    std::vector<UDcmSRMeasInfo> m_vecRefItems;
    std::string m_strGPPercent;
    std::string m_strGPFormula;
    std::string m_strGPAuthor;
    int32_t m_nGPState = -1;
    std::string m_strZScoreBPD;
    std::string m_strZScoreFL;
    std::string m_strZScoreGA;
    std::string m_strPedZScore;
    int32_t m_nItemFlags = 0;
    int32_t m_nRegion = DEFAULT_REGION;
    std::map<int32_t, int32_t> m_mapCustomData;
};
