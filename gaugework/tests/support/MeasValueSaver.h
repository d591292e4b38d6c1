#pragma once

// Saves one measured float value through the store's own interface, as a
// measurement would: the item, its qualifier text, the data index, the
// value's unit and state (2 valid, 1 or 3 not marked valid).

#include "UDBMeasManage.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <string>

namespace meas_value_saver
{
// The record of one measured float value, as a controller fills it under a
// fresh identifier.
inline UUnivMeasData ValueRecord(int32_t n_item, int32_t n_index, int32_t n_unit, float f_value, int32_t n_state = 2,
                                 const std::string& str_qualifier = "")
{
    UUnivMeasData data;
    data.m_nItemParam = 18;
    data.m_uid = UGUID();
    data.m_nItemId = n_item;
    data.m_strQualifier = str_qualifier;
    data.m_nMeasSequence = n_index;
    data.m_nScanMode = 0;
    data.m_bValid = true;
    UResultDataItem value;
    value.m_nKind = 0;
    value.m_nUnit = n_unit;
    value.m_nValueType = 0;
    value.m_nDataFlag = n_state;
    value.m_value.fValue = f_value;
    data.m_vecData.push_back(value);
    return data;
}

inline bool SaveOneValue(UDBMeasManage& db, int32_t n_item, int32_t n_index, int32_t n_unit, float f_value,
                         int32_t n_state = 2, const std::string& str_qualifier = "")
{
    UUnivMeasData data = ValueRecord(n_item, n_index, n_unit, f_value, n_state, str_qualifier);
    return db.SaveData(&data, false, nullptr);
}
} // namespace meas_value_saver
