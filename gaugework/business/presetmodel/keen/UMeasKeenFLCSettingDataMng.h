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
    // -1 gives the choice back to the host.
    void SetSettingData(int32_t n_value) { m_nValue = n_value; }
    // Whether the follicle table shows the item's column: 131853 with bit 4
    // of the setting, 131854 bit 3, 131855 bit 2, 131856 bit 5; every other
    // item always.
    bool CheckNeedShow(int32_t n_item_id) const;

private:
    UMeasKeenFLCSettingDataMng() = default;
    int32_t m_nValue = -1;
};
