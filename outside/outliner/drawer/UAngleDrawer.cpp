#include "UAngleDrawer.h"

#include "AngleDrawerShapeInfo.h"
#include "UPersistPoints.h"

UAngleDrawer::UAngleDrawer(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 3) {}

DrawerShapeInfo* UAngleDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new AngleDrawerShapeInfo();
    const std::vector<UPoint>& points = GetPoints();
    p_info->m_vecPoints = points;
    if (points.empty())
        return p_info;
    p_info->SetFirstArm(ULine(points[0], points.size() > 1 ? points[1] : points[0]));
    if (points.size() > 2)
    {
        p_info->SetSecondArm(ULine(points[1], points[2]));
        const long ax = points[1].GetX() - points[0].GetX();
        const long ay = points[1].GetY() - points[0].GetY();
        const long bx = points[2].GetX() - points[1].GetX();
        const long by = points[2].GetY() - points[1].GetY();
        p_info->m_bDirection = ax * by - ay * bx > 0;
    }
    return p_info;
}

bool UAngleDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistPoints();
    const std::vector<UPoint>& points = GetPoints();
    p_shape->AllocPoints(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        p_shape->m_pScreenPoints[i] = {points[i].GetX(), points[i].GetY()};
    return true;
}

bool UAngleDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 1 || p_shape->m_nPointNum > 3 ||
        p_shape->m_pScreenPoints == nullptr)
        return false;
    std::vector<UPoint> points;
    for (int i = 0; i < p_shape->m_nPointNum; ++i)
        points.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
    RestorePoints(points);
    if (points.size() == 3)
        MarkFinished();
    return true;
}
