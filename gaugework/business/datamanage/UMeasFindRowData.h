#pragma once

#include "UGUID.h"

#include <string>

// One row of the find table as it is read back: the owner GUID (DataId),
// the qualifier text and the value text.
struct UMeasFindRowData
{
    UGUID m_uDataId{0};
    std::string m_strQualifier;
    std::string m_strValue;
};
