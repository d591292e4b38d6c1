/*
 * Places one point on a one-point outliner and derives the marker's line from it on demand, so the
 * line's top follows the canvas region as it stands when asked. Save and Load carry the point
 * alone.
 */
#include "UDrawerDepth.h"

#include "DepthDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "UPersistPoints.h"

UDrawerDepth::UDrawerDepth(IOutlinerEventHandler* p_handler, const UGUID& img) : UOutliner(p_handler, 1), m_imgGuid(img)
{
}

bool UDrawerDepth::OnMouseLBDown(int x, int y)
{
    // The base places the point first, so the handler called below already finds the marker
    // finished.
    if (!UOutliner::OnMouseLBDown(x, y))
        return false;
    if (IsFinished() && GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

DrawerShapeInfo* UDrawerDepth::GetDrawerShapeInfo() const
{
    auto* p_info = new DepthDrawerShapeInfo();
    const URect& region = GetCanvasRegion();
    const UPoint point = GetPoints().front();
    // Both ends share the column: region top 40 and point (120, 200) give (120, 40) to (120, 200).
    p_info->SetLine(ULine(UPoint(point.GetX(), static_cast<int16_t>(region.Top())), point));
    p_info->m_bValid = !region.IsEmpty() && region.PtInRect(point.GetX(), point.GetY());
    return p_info;
}

bool UDrawerDepth::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistPoints();
    p_shape->AllocPoints(1);
    p_shape->m_pScreenPoints[0].x = GetPoints().front().GetX();
    p_shape->m_pScreenPoints[0].y = GetPoints().front().GetY();
    return true;
}

bool UDrawerDepth::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum != 1 || p_shape->m_pScreenPoints == nullptr)
        return false;
    // Reached only after every check, so a refused record changes nothing.
    RestorePoints({UPoint(p_shape->m_pScreenPoints[0].x, p_shape->m_pScreenPoints[0].y)});
    MarkFinished();
    return true;
}
