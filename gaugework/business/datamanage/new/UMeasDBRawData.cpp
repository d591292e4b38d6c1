/*
 * Gives a value record its empty state and turns a typed result entry into the text that the
 * record stores. The constructor runs Reset, so a new record and a reset one carry the same
 * markers.
 */
#include "UMeasDBRawData.h"

#include "UResultDataItem.h"
#include "UStrConvertor.h"

#include <cstring>

UMeasDBRawData::UMeasDBRawData() : m_uControllerUID(0)
{
    Reset();
}

void UMeasDBRawData::Reset()
{
    m_nItemId = MeasDB_Invalid_ItemId;
    m_strQualifier = MeasDB_Invalid_Qualifier;
    m_nIndex = MeasDB_Invalid_Index;
    m_strValue.clear();
    m_nValueType = MeasDB_Reset_ValueType;
    m_nUnit = -1;
    m_nValidFlag = -1;
    m_nEdited = -1;
    m_nScanMode = -1;
    m_uControllerUID = UGUID(0);
}

bool UMeasDBRawData::IsQualifierValid(const char* sz_qualifier)
{
    return sz_qualifier != nullptr && std::strcmp(sz_qualifier, MeasDB_Invalid_Qualifier) != 0;
}

std::string UMeasDBRawData::FormatUnivMeasValue(const UResultDataItem& value)
{
    switch (value.m_nValueType)
    {
    case 0:
        return UStrConvertor::fToChar2(value.m_value.fValue, 7);
    case 1:
    case 5:
    case 7:
    case 13:
        return std::to_string(value.m_value.nValue);
    case 2:
    case 3:
    case 4:
    case 15:
        return value.m_strText;
    // A type without a case, the reset type 16 among them, gives an empty text and no error.
    default:
        return std::string();
    }
}
