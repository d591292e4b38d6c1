/*
 * Samples the curve that the base drawer builds from the fixed points and the cursor, and hands
 * the columns and rows out in a PWMarkDrawerShapeInfo. The point count and the shape info each
 * build a fresh curve through MakeCurve, so both follow the cursor while drawing.
 */
#include "USplinePWDrawer.h"

#include "PWMarkDrawerShapeInfo.h"
#include "UPersistPWSpline.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounding comes before clamping, so 32767.6 becomes 32768 and is then held at 32767 instead of
// overflowing in the cast.
int16_t Clamp16(double v)
{
    return static_cast<int16_t>(std::clamp<double>(std::round(v), INT16_MIN, INT16_MAX));
}
} // namespace

USplinePWDrawer::USplinePWDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas, int n_ctrl_points)
    : USplineDrawer(p_handler, p_canvas, false, n_ctrl_points)
{
}

int USplinePWDrawer::GetCurveCtrlPointNum() const
{
    std::unique_ptr<USpline> p_curve = MakeCurve();
    return p_curve != nullptr ? p_curve->GetCountOfCtrlPts() : 0;
}

DrawerShapeInfo* USplinePWDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new PWMarkDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    std::unique_ptr<USpline> p_curve = MakeCurve();
    if (p_curve == nullptr)
        return p_info;
    const std::vector<double>& xs = p_curve->GetCurveX();
    const std::vector<double>& ys = p_curve->GetCurveY();
    const size_t n = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < n; ++i)
    {
        p_info->m_vecX.push_back(Clamp16(xs[i]));
        p_info->m_vecMax.push_back(Clamp16(ys[i]));
        // A zero goes in with each sample to keep the three vectors equally long.
        p_info->m_vecMean.push_back(0);
    }
    p_info->m_bTrace = !p_info->m_vecX.empty();
    return p_info;
}

UShapePersistObject* USplinePWDrawer::NewPersistObject() const
{
    return new UPersistPWSpline(static_cast<int16_t>(GetCtrPointLimit()), false);
}
