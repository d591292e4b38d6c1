/*
 * Unpacks the setting byte into flags and packs it again, using one bit table for both directions
 * so that a round trip keeps the low eight bits.
 */
#include "UMeasKeenFLCSettingData.h"

#include "UMeasPresetInfoAccessor.h"

namespace
{
// Indexed by flag, giving its bit: value 8 sets flag 4, value 16 sets flag 3.
constexpr int kFlagBit[UMeasKeenFLCSettingData::s_nFlagNum] = {0, 1, 2, 4, 3, 5, 6, 7};

// Without a registered host the byte is 0, the accessor's own default.
int32_t HostValue()
{
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_host != nullptr ? p_host->GetKeenFLCSettingData() : 0;
}
} // namespace

UMeasKeenFLCSettingData::UMeasKeenFLCSettingData() { Init(HostValue()); }

// Since -1 is reserved for the host, all flags on must be passed as 255.
UMeasKeenFLCSettingData::UMeasKeenFLCSettingData(int32_t n_value) { Init(n_value == -1 ? HostValue() : n_value); }

void UMeasKeenFLCSettingData::Init(int32_t n_value)
{
    for (int i = 0; i < s_nFlagNum; ++i)
        m_aFlag[i] = (n_value >> kFlagBit[i]) & 1;
}

int32_t UMeasKeenFLCSettingData::GetFinalSettingData() const
{
    int32_t n_value = 0;
    for (int i = 0; i < s_nFlagNum; ++i)
        if (m_aFlag[i] != 0)
            n_value |= 1 << kFlagBit[i];
    return n_value;
}
