#pragma once

#include "GaugeworkExport.h"
#include "USinglePtn.h"

// A marker of the thyroid radar chart: a 20 x 20 dot picture (the skin icon
// "Dialog_KeenThyroid_Radar", its 0x010101 pixels left out) on the axis of
// a feature, at the place of the feature's TI-RADS points.
class GAUGEWORK_EXPORT UKeenThyroidRadarCtrl : public USinglePtn
{
public:
    static constexpr int s_nSize = 20;
    static constexpr const char* s_szIconName = "Dialog_KeenThyroid_Radar";

    // (n_x, n_y): the marker's top left corner inside the parent.
    UKeenThyroidRadarCtrl(UObject* p_parent, int n_id, int n_x, int n_y);
    ~UKeenThyroidRadarCtrl() override;

    const char* GetClassName() const override { return "UKeenThyroidRadarCtrl"; }
};
