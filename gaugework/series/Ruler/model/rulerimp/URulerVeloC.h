#pragma once

// The colour velocity at one point of a frozen colour image, corrected for
// the angle between the cursor and the scan line through the point. On a
// live image a click is refused with the freeze warning.

#include "ULine.h"
#include "USingleOutlinerRuler.h"

class UDrawerVeloC;

class GAUGEWORK_EXPORT URulerVeloC : public USingleOutlinerRuler
{
public:
    URulerVeloC(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseLBDown(UMessage* p_msg) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    // The scan line from the view's projection of the point to the point.
    static ULine ScanLineTo(URuler* p_ruler, const UPoint& point);

private:
    UDrawerVeloC* m_pDrawerVeloC = nullptr;
};
