#pragma once

#include "UGUID.h"
#include "UResultDataItem.h"

#include <string>

// What the find table stores for one owner: the owner's GUID, a qualifier
// text and one typed result value, written as the current store writes
// values.
struct UUnivMeasFindData
{
    UGUID m_uDataId{0};
    std::string m_strQualifier;
    UResultDataItem m_Value;
};
