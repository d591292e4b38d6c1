/*
 * Supplies the base behaviour for completing measurement records: both hooks leave the record as
 * it is, the type tag is fixed at construction, and a shared helper reads an entry's number.
 */
#include "UMeasControllerDataHandler.h"

#include "UResultDataItem.h"

UMeasControllerDataHandler::UMeasControllerDataHandler() : m_eType(MEAS_DATA_HANDLER_PLAIN) {}

UMeasControllerDataHandler::UMeasControllerDataHandler(UMeasControllerDataHandlerType type) : m_eType(type) {}

UMeasControllerDataHandler::~UMeasControllerDataHandler() = default;

void UMeasControllerDataHandler::HandleMeasData(UUnivMeasData& /*data*/) {}

void UMeasControllerDataHandler::CalcPercent(UUnivMeasData& /*data*/, float /*f_value*/) {}

UMeasControllerDataHandlerType UMeasControllerDataHandler::GetType() const
{
    return m_eType;
}

float UMeasControllerDataHandler::GetEntryValue(const UResultDataItem& entry)
{
    constexpr int32_t kFloatType = 0;
    constexpr int32_t kIntType = 1;
    constexpr int32_t kLongType = 7;
    switch (entry.m_nValueType)
    {
    case kFloatType:
        return entry.m_value.fValue;
    case kIntType:
    case kLongType:
        // A float holds 24 significant bits, so a large integer is rounded: 16777217 becomes
        // 16777216.
        return static_cast<float>(entry.m_value.nValue);
    default:
        // The caller can't tell this 0 from a stored zero.
        return 0.0f;
    }
}
