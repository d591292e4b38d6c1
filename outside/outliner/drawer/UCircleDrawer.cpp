#include "UCircleDrawer.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "UPersistEllipse.h"

UCircleDrawer::UCircleDrawer(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 2) {}

UPoint UCircleDrawer::GetCircleCenter() const
{
    return GetPoints().empty() ? UPoint(0, 0) : GetPoints().front();
}

ULine UCircleDrawer::GetDiameter() const
{
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() < 2)
        return ULine();
    const UPoint c = points[0];
    const UPoint p = points[1];
    const UPoint opposite(static_cast<int16_t>(2 * c.GetX() - p.GetX()), static_cast<int16_t>(2 * c.GetY() - p.GetY()));
    return ULine(opposite, p);
}

UEllipse UCircleDrawer::GetEllipse() const
{
    const ULine diameter = GetDiameter();
    const UPoint c = GetCircleCenter();
    const int dx = diameter.GetEnd().GetX() - c.GetX();
    const int dy = diameter.GetEnd().GetY() - c.GetY();
    const ULine across(static_cast<int16_t>(c.GetX() + dy), static_cast<int16_t>(c.GetY() - dx),
                       static_cast<int16_t>(c.GetX() - dy), static_cast<int16_t>(c.GetY() + dx));
    return UEllipse(diameter, across);
}

void UCircleDrawer::DrawShape(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr || IsErased())
        return;
    if (GetPoints().empty() || !HasPlacedPoint())
    {
        DrawMarks(p_canvas);
        return;
    }
    UEllipse circle = GetEllipse();
    if (GetPoints().size() >= 2 && !circle.IsEmpty())
        DrawPenShape(p_canvas, circle);
    DrawAnchorMark(p_canvas, GetCircleCenter());
    DrawMarks(p_canvas);
    DrawLabel(p_canvas, GetCircleCenter());
}

DrawerShapeInfo* UCircleDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new TwoAnchorDrawerShapeInfo(GetDiameter());
    p_info->m_vecPoints = GetPoints();
    return p_info;
}

bool UCircleDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistEllipse();
    StorePoints(*p_shape);
    return true;
}

bool UCircleDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, 2);
}
