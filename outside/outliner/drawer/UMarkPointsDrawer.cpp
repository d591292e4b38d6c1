#include "UMarkPointsDrawer.h"

#include "UPersistShape.h"

#include <algorithm>

UMarkPointsDrawer::UMarkPointsDrawer(IOutlinerEventHandler* p_handler, int n_points)
    : UOutliner(p_handler, n_points), m_nPoints(n_points)
{
}

UPoint UMarkPointsDrawer::PointAt(size_t n_index) const
{
    const std::vector<UPoint>& points = GetPoints();
    return n_index < points.size() ? points[n_index] : UPoint(0, 0);
}

bool UMarkPointsDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = NewPersistObject();
    const std::vector<UPoint>& points = GetPoints();
    const int n_points = int(std::min<size_t>(points.size(), size_t(m_nPoints)));
    p_shape->AllocPoints(n_points);
    for (int i = 0; i < n_points; ++i)
    {
        p_shape->m_pScreenPoints[i].x = points[size_t(i)].GetX();
        p_shape->m_pScreenPoints[i].y = points[size_t(i)].GetY();
    }
    return true;
}

bool UMarkPointsDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 1 || p_shape->m_nPointNum > m_nPoints ||
        p_shape->m_pScreenPoints == nullptr)
        return false;
    std::vector<UPoint> points;
    for (int i = 0; i < p_shape->m_nPointNum; ++i)
        points.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
    RestorePoints(points);
    if (int(points.size()) == m_nPoints)
        MarkFinished();
    return true;
}
