#include "UFacialAngleDrawer.h"

#include "FoldLineDrawerShapeInfo.h"

#include <algorithm>

UFacialAngleDrawer::UFacialAngleDrawer(IOutlinerEventHandler* p_handler, int n_points)
    : UOutliner(p_handler, std::max(n_points, 2)), m_nPoints(std::max(n_points, 2)),
      m_fold(static_cast<int16_t>(std::max(n_points, 2) - 1))
{
}

UFoldLine* UFacialAngleDrawer::GetFoldLine()
{
    m_fold.SetPoints(GetPoints());
    return &m_fold;
}

DrawerShapeInfo* UFacialAngleDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new FoldLineDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    p_info->m_pFoldLine = new UFoldLine(static_cast<int16_t>(m_nPoints - 1));
    p_info->m_pFoldLine->SetPoints(GetPoints());
    return p_info;
}

bool UFacialAngleDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UFoldLine(static_cast<int16_t>(m_nPoints - 1));
    const std::vector<UPoint>& points = GetPoints();
    p_shape->AllocPoints(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        p_shape->m_pScreenPoints[i] = {points[i].GetX(), points[i].GetY()};
    return true;
}

bool UFacialAngleDrawer::Load(const UShapePersistObject* p_shape)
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
