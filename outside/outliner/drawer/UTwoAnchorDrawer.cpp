/*
 * Builds one line from the first two points and uses it for both the shape info and the drawing.
 * GetDrawerShapeInfo takes the info object from the virtual NewShapeInfo and then fills it, and
 * Save takes a new record from NewPersistObject, so a subclass can change either type and keep the
 * rest.
 */
#include "UTwoAnchorDrawer.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "UPersistBLine.h"

UTwoAnchorDrawer::UTwoAnchorDrawer(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 2) {}

bool UTwoAnchorDrawer::GetLine(ULine& line) const
{
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() < 2)
        return false;
    line = ULine(points[0], points[1]);
    return true;
}

TwoAnchorDrawerShapeInfo* UTwoAnchorDrawer::NewShapeInfo() const
{
    return new TwoAnchorDrawerShapeInfo();
}

void UTwoAnchorDrawer::FillShapeInfo(TwoAnchorDrawerShapeInfo& info) const
{
    ULine line;
    if (GetLine(line))
        info.SetLine(line);
    else
        info.m_vecPoints = GetPoints();
}

DrawerShapeInfo* UTwoAnchorDrawer::GetDrawerShapeInfo() const
{
    TwoAnchorDrawerShapeInfo* p_info = NewShapeInfo();
    FillShapeInfo(*p_info);
    return p_info;
}

void UTwoAnchorDrawer::DrawShape(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr || IsErased())
        return;
    const std::vector<UPoint>& points = GetPoints();
    // Until a point is placed only DrawMarks runs, without anchor marks or a label.
    if (points.empty() || !HasPlacedPoint())
    {
        DrawMarks(p_canvas);
        return;
    }
    ULine line;
    if (m_bLineDisplay && GetLine(line))
        DrawPenShape(p_canvas, line);
    for (const UPoint& point : points)
        DrawAnchorMark(p_canvas, point);
    DrawMarks(p_canvas);
    DrawLabel(p_canvas, points.front());
}

UShapePersistObject* UTwoAnchorDrawer::NewPersistObject() const
{
    return new UPersistBLine();
}

bool UTwoAnchorDrawer::Save(UShapePersistObject*& p_shape) const
{
    // A record passed in is reused with its kind unchanged; one made here reaches the caller
    // through the reference.
    if (p_shape == nullptr)
        p_shape = NewPersistObject();
    StorePoints(*p_shape, 2);
    return true;
}

bool UTwoAnchorDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, 2);
}
