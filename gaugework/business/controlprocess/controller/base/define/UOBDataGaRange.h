#pragma once

#include "GaugeworkExport.h"
#include "UMeasValidRange.h"

#include <cstdint>

// The gestational-age dependent valid ranges of a few obstetric ratio
// items. No state.
class GAUGEWORK_EXPORT UOBDataGaRange
{
public:
    struct RangeRow
    {
        int32_t nDays;
        double dLow;
        double dHigh;
    };

    // The items whose clinical range this class gives.
    static bool IsGARangeItem(int32_t n_item_id);

    // Fills the valid range of the item at the age (days, -1 unknown) and
    // says whether the value (in its unit) lies in it; a range that needs
    // an age the tables do not cover accepts every value.
    bool GetItemRange(int32_t n_item_id, int32_t n_ga, float f_value, int32_t n_unit, UMeasValidRange& range) const;

private:
    bool GetObItemRange(int32_t n_item_id, int32_t n_ga, UMeasValidRange& range) const;
    bool GetRange(const RangeRow* p_table, int32_t n_rows, int32_t n_ga, double& d_low, double& d_high) const;
};
