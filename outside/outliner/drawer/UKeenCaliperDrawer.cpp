/*
 * Lets a two-distance cross be laid out by the region finder instead of by hand. A successful
 * search replaces the cross's four points and sets the located flag, which from then on blocks
 * cursor moves and turns the next click into an acceptance. While the flag is unset, mouse input
 * goes to the base class.
 */
#include "UKeenCaliperDrawer.h"

#include "CrossDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "UKeenRegionFinder.h"

UKeenCaliperDrawer::UKeenCaliperDrawer(IOutlinerEventHandler* p_handler, const UGUID& img)
    : UDistCrossDrawer(p_handler), m_img(img)
{
}

bool UKeenCaliperDrawer::UpdateCaliper(const UPoint& point)
{
    if (IsFinished() || IsSuspended())
        return false;
    UKeenRegionFinder::Region region;
    // A structure that reaches the edge of the search is refused, as is one lacking either axis. A
    // caliper located earlier then stays as it was.
    if (!UKeenRegionFinder::FindOnHost(m_img, GetCanvasRegion(), point, s_nSearchRadius, region) ||
        region.bTouchesEdge || region.longAxis.IsEmpty() || region.shortAxis.IsEmpty())
        return false;
    // The order matters: the first two points are read back as axis 0 and the last two as axis 1.
    RestorePoints({region.longAxis.GetStart(), region.longAxis.GetEnd(), region.shortAxis.GetStart(),
                   region.shortAxis.GetEnd()});
    m_bLocated = true;
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UKeenCaliperDrawer::OnMouseMove(int x, int y)
{
    if (m_bLocated)
        return false;
    return UDistCrossDrawer::OnMouseMove(x, y);
}

bool UKeenCaliperDrawer::OnMouseLBDown(int x, int y)
{
    if (!m_bLocated || GetPoints().size() < 4)
        return UDistCrossDrawer::OnMouseLBDown(x, y);
    if (IsFinished() || IsSuspended())
        return false;
    // The click accepts the located caliper: its results go out, then the
    // shape completes with the last point where it is.
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    // Clicking at the last point's own position completes the shape without moving that point to
    // the cursor.
    const UPoint last = GetPoints().back();
    return UDistCrossDrawer::OnMouseLBDown(last.GetX(), last.GetY());
}

DrawerShapeInfo* UKeenCaliperDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new CrossDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    ULine first;
    ULine second;
    const bool b_first = GetAxis(0, first) && !first.IsEmpty();
    const bool b_second = GetAxis(1, second) && !second.IsEmpty();
    if (b_first)
        p_info->m_pLine1 = new ULine(first);
    if (b_second)
        p_info->m_pLine2 = new ULine(second);
    if (b_first && b_second)
        p_info->m_pEllipse = new UEllipse(first, second);
    return p_info;
}

bool UKeenCaliperDrawer::Load(const UShapePersistObject* p_shape)
{
    if (!UDistCrossDrawer::Load(p_shape))
        return false;
    // A completed record counts as located, while a partly placed one carries on by hand.
    m_bLocated = IsFinished();
    return true;
}
