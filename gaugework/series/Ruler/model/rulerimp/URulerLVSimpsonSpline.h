#pragma once

// The left-ventricle contour of the method of discs drawn as an open
// spline through control points (ruler type 40); at least 12 control
// points, more when the ruler information asks for more.

#include "URulerLV.h"

class USplineDrawer;

class GAUGEWORK_EXPORT URulerLVSimpsonSpline : public URulerLV
{
public:
    static constexpr int s_nLeastCtrlPoints = 12;

    URulerLVSimpsonSpline(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerLVSimpsonSpline() override;

    // False only when the contour is not inside.
    bool IsInRect(const URect& rect) override;
    int GetContour(UPoint*& p_points) override;

    USplineDrawer* GetSplineDrawer() const { return m_pDrawerSpline; }

private:
    USplineDrawer* m_pDrawerSpline = nullptr;
};
