#include "UEllipseDrawerBase.h"

#include "EllipseDrawerShapeInfo.h"

#include <cmath>

UEllipseDrawerBase::UEllipseDrawerBase(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 3) {}

bool UEllipseDrawerBase::GetEllipse(UEllipse& ellipse) const
{
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() < 2)
        return false;
    const ULine axis(points[0], points[1]);
    if (axis.IsEmpty())
        return false;
    float half_b = 0.0F;
    if (points.size() >= 3)
    {
        // The distance of the width point from the line of the first axis.
        const double ax = points[1].GetX() - points[0].GetX();
        const double ay = points[1].GetY() - points[0].GetY();
        const double px = points[2].GetX() - points[0].GetX();
        const double py = points[2].GetY() - points[0].GetY();
        half_b = float(std::fabs(ax * py - ay * px) / std::hypot(ax, ay));
    }
    ellipse.CreateEllipse(axis, half_b);
    return true;
}

DrawerShapeInfo* UEllipseDrawerBase::GetDrawerShapeInfo() const
{
    auto* p_info = new EllipseDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    UEllipse ellipse;
    if (GetEllipse(ellipse))
        p_info->m_pEllipse = new UEllipse(ellipse);
    return p_info;
}
