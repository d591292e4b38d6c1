#pragma once

// The spline spectrum trace ruler: control points along the envelope of a
// Zuvavir spectrum; it may finish once the curve has two of them.

#include "URulerPWMark.h"

class USplinePWDrawer;

class GAUGEWORK_EXPORT URulerPWSpline : public URulerPWMark
{
public:
    static constexpr int s_nDefaultCtrlPoints = 50;

    URulerPWSpline(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    bool IsFinishing() override;

private:
    USplinePWDrawer* m_pSplineDrawer = nullptr;
};
