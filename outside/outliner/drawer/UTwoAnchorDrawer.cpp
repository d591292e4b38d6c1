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

UShapePersistObject* UTwoAnchorDrawer::NewPersistObject() const
{
    return new UPersistBLine();
}

bool UTwoAnchorDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = NewPersistObject();
    const std::vector<UPoint>& points = GetPoints();
    const int n_points = int(std::min<size_t>(points.size(), 2));
    p_shape->AllocPoints(n_points);
    for (int i = 0; i < n_points; ++i)
    {
        p_shape->m_pScreenPoints[i].x = points[size_t(i)].GetX();
        p_shape->m_pScreenPoints[i].y = points[size_t(i)].GetY();
    }
    return true;
}

bool UTwoAnchorDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 1 || p_shape->m_nPointNum > 2 ||
        p_shape->m_pScreenPoints == nullptr)
        return false;
    std::vector<UPoint> points;
    for (int i = 0; i < p_shape->m_nPointNum; ++i)
        points.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
    RestorePoints(points);
    if (points.size() == 2)
        MarkFinished();
    return true;
}
