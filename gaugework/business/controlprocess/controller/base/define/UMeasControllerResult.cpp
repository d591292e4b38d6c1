/*
 * Copies and frees a ruler output together with the value object it owns, giving each copy a value
 * made by CreateMeasValue, so that no two records delete the same one.
 */
#include "UMeasControllerResult.h"

#include "UMeasValue.h"

UMeasControllerResult::UMeasControllerResult() = default;

UMeasControllerResult::UMeasControllerResult(const UMeasControllerResult& other)
    : m_nRulerId(other.m_nRulerId),
      m_nReserved(other.m_nReserved),
      m_bHasValue(other.m_bHasValue),
      m_nOutputItem(other.m_nOutputItem),
      m_nUnit(other.m_nUnit),
      m_pValue(UMeasValue::CreateMeasValue(other.m_pValue)),
      m_nScanMode(other.m_nScanMode),
      m_bTemporary(other.m_bTemporary)
{
}

UMeasControllerResult& UMeasControllerResult::operator=(const UMeasControllerResult& other)
{
    if (this == &other)
        return *this;
    // The new value is made before the old one is deleted. If making it throws, this record still
    // holds its old value and fields.
    UMeasValue* p_value = UMeasValue::CreateMeasValue(other.m_pValue);
    delete m_pValue;
    m_pValue = p_value;
    m_nRulerId = other.m_nRulerId;
    m_nReserved = other.m_nReserved;
    m_bHasValue = other.m_bHasValue;
    m_nOutputItem = other.m_nOutputItem;
    m_nUnit = other.m_nUnit;
    m_nScanMode = other.m_nScanMode;
    m_bTemporary = other.m_bTemporary;
    return *this;
}

UMeasControllerResult::~UMeasControllerResult() { delete m_pValue; }
