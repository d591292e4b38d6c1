#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>
#include <vector>

struct UResultDataItem;

// The qualifier text that names no qualifier; in deletes, checks and lists
// it (like a null text) stands for every qualifier.
inline constexpr const char* MeasDB_Invalid_Qualifier = "undefined";
inline constexpr std::int32_t MeasDB_Invalid_ItemId = -1;
// The index that names no value; in deletes and checks it stands for every
// index.
inline constexpr std::int32_t MeasDB_Invalid_Index = -100;
inline constexpr std::int32_t PER_VALUE_INDEX_BEGIN = 0;
// The value type of a record that holds no value.
inline constexpr std::int32_t MeasDB_Reset_ValueType = 16;

// One row of the table "MeasData" as a plain value: item, qualifier text,
// index, value text and its type, unit, valid state, edited flag, scan mode,
// the controller that produced it and the controllers a final value was made
// from (the sub-GUIDs, which are not stored).
class GAUGEWORK_EXPORT UMeasDBRawData
{
public:
    UMeasDBRawData();

    // Back to the defaults; the sub-GUID list is kept.
    void Reset();

    static bool IsQualifierValid(const char* sz_qualifier);
    static bool IsIndexValid(std::int32_t n_index) { return n_index != MeasDB_Invalid_Index; }
    static bool IsKeyValid(const char* sz_qualifier, std::int32_t n_index)
    {
        return IsQualifierValid(sz_qualifier) && IsIndexValid(n_index);
    }
    // Final values live at negative indices; measured values from 0 up.
    static bool IsRawData(std::int32_t n_index) { return n_index >= PER_VALUE_INDEX_BEGIN; }

    // The stored text of a typed value entry: floats with seven decimals,
    // integer kinds in decimal, texts unchanged, anything else empty.
    static std::string FormatUnivMeasValue(const UResultDataItem& value);

    std::int32_t m_nItemId;
    std::string m_strQualifier;
    std::int32_t m_nIndex;
    std::string m_strValue;
    std::int32_t m_nValueType;
    std::int32_t m_nUnit;
    std::int32_t m_nValidFlag;
    std::int32_t m_nEdited;
    std::int32_t m_nScanMode;
    UGUID m_uControllerUID;
    std::vector<UGUID> m_vSubGUID;
};
