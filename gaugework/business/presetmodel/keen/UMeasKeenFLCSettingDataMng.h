#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// A follicle setting byte that overrides the host's; -1 until one is set.
class GAUGEWORK_EXPORT UMeasKeenFLCSettingDataMng
{
public:
    static UMeasKeenFLCSettingDataMng* GetInst();

    // The held value's low eight bits, or the host's while none is held.
    int32_t GetSettingData() const;
    void SetSettingData(int32_t n_value) { m_nValue = n_value; }

private:
    UMeasKeenFLCSettingDataMng() = default;
    int32_t m_nValue = -1;
};
