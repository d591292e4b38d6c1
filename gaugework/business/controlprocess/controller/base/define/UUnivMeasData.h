#pragma once

#include "UGUID.h"
#include "UResultDataItem.h"

#include <cstdint>
#include <string>
#include <vector>

// The universal measurement record: one measured or calculated item as a
// controller keeps it and as the store receives it. Copies are deep.
struct UUnivMeasData
{
    // The item definition's first parameter once the record is filled.
    int32_t m_nItemParam = 18;
    int32_t m_nOpId = -1;
    // The identifier the store files the record's rows under; set by the
    // controller that fills the record.
    UGUID m_uid{0};
    std::vector<UGUID> m_vecSubUID;
    int32_t m_nItemId = -1;
    std::string m_strQualifier;
    // Index among repeated measurements; -1 the extra row of calculation
    // items; -8 while fresh.
    int32_t m_nMeasSequence = -8;
    int32_t m_nScanMode = -1;
    int32_t m_nEdited = 0;
    bool m_bValid = false;
    std::vector<UResultDataItem> m_vecData;
};
