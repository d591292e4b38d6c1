/*
 * Replaces the first result of a valid record of one item by a text looked up from its number, and
 * marks it as text and in range. Records that are invalid, empty or of another item stay
 * unchanged.
 */
#include "UHIPMeasControllerDataHandler.h"

#include "UMeasBasicUtils.h"
#include "UMeasCodes.h"
#include "UUnivMeasData.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int32_t kHipItemId = 100039;
constexpr int32_t kTextType = 2;
} // namespace

UHIPMeasControllerDataHandler::UHIPMeasControllerDataHandler() : UMeasControllerDataHandler(MEAS_DATA_HANDLER_HIP) {}

UHIPMeasControllerDataHandler::~UHIPMeasControllerDataHandler() = default;

void UHIPMeasControllerDataHandler::HandleMeasData(UUnivMeasData& data)
{
    if (!data.m_bValid || data.m_vecData.empty() || data.m_nItemId != kHipItemId)
        return;
    UResultDataItem& entry = data.m_vecData.front();
    // The type number is truncated; a number no integer holds names no type.
    const float f_type = std::trunc(GetEntryValue(entry));
    // 2.9 gives 2, while NaN, an infinity or a magnitude from 1e6 up gives 0, which keeps the cast
    // within int.
    const int n_type = std::isfinite(f_type) && std::fabs(f_type) < 1e6f ? static_cast<int>(f_type) : 0;
    entry.m_strText = UMeasBasicUtils::GetHipTypeString(n_type);
    entry.m_nValueType = kTextType;
    entry.m_nDataFlag = MEAS_DATA_IN_RANGE;
}
