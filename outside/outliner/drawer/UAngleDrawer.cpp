/*
 * Builds the shape record of an angle from up to three placed points, and stores or restores those
 * points as a point set.
 */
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
    // With a single point the first arm has no length: it starts and ends there.
    p_info->SetFirstArm(ULine(points[0], points.size() > 1 ? points[1] : points[0]));
    if (points.size() > 2)
    {
        p_info->SetSecondArm(ULine(points[1], points[2]));
        const long ax = points[1].GetX() - points[0].GetX();
        const long ay = points[1].GetY() - points[0].GetY();
        const long bx = points[2].GetX() - points[1].GetX();
        const long by = points[2].GetY() - points[1].GetY();
        // The cross product of the arms, y down: (0, 0), (10, 0), (10, 10) give 10 * 10 - 0 * 0 =
        // 100, so the flag is set.
        p_info->m_bDirection = ax * by - ay * bx > 0;
    }
    return p_info;
}

bool UAngleDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistPoints();
    StorePoints(*p_shape);
    return true;
}

bool UAngleDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, 3);
}
