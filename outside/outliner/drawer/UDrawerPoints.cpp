#include "UDrawerPoints.h"

#include "UPersistPoints.h"

UDrawerPoints::UDrawerPoints(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, s_nPoints) {}

bool UDrawerPoints::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistPoints();
    const std::vector<UPoint>& points = GetPoints();
    p_shape->AllocPoints(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
    {
        p_shape->m_pScreenPoints[i].x = points[i].GetX();
        p_shape->m_pScreenPoints[i].y = points[i].GetY();
    }
    return true;
}

bool UDrawerPoints::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 1 || p_shape->m_nPointNum > s_nPoints ||
        p_shape->m_pScreenPoints == nullptr)
        return false;
    std::vector<UPoint> points;
    for (int i = 0; i < p_shape->m_nPointNum; ++i)
        points.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
    RestorePoints(points);
    if (int(points.size()) == s_nPoints)
        MarkFinished();
    return true;
}
