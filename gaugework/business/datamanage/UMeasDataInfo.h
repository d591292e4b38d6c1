#pragma once

#include "UGUID.h"

#include <cstdint>
#include <string>

// Names stored results for the has, clear and delete operations of the
// working database and of the older-format tables. Index -8 stands for every
// index; only the value kind (m_nDataItemId 0) is accepted by the working
// database.
struct UMeasDataInfo
{
    static constexpr int32_t ANY_INDEX = -8;

    int32_t m_nCategory = 18;
    std::string m_strQualifier;
    int32_t m_nItemId = -1;
    int32_t m_nDataItemId = 0;
    int32_t m_nIndex = ANY_INDEX;
    int32_t m_nExtra = 0;
    // The picture group (older tables) or the report template name.
    std::string m_strMeasGUID;
    UGUID m_uControllerUID;
};
