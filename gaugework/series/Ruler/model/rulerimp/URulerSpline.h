#pragma once

// A region or a length outlined by a spline through clicked control
// points: types 30 and 60 close the curve, type 31 leaves it open. The
// control point limit comes with the ruler's record (24 when it gives
// none). The histogram takes a frozen image only.

#include "USingleOutlinerRuler.h"

class USplineDrawer;

class GAUGEWORK_EXPORT URulerSpline : public USingleOutlinerRuler
{
public:
    URulerSpline(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerSpline() override;

    void MouseLBDown(UMessage* p_msg) override;
    bool IsFinishing() override;
    bool IsInRect(const URect& rect) override;
    void Shadow(URuler* p_source, UPoint offset) override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    USplineDrawer* GetSplineDrawer() const { return m_pSplineDrawer; }

private:
    USplineDrawer* m_pSplineDrawer = nullptr;
};
