/*
 * Places a search circle with the cursor, searches the image inside it on a click, and keeps the
 * outline and the two diameters that come back. Mouse moves change either the centre or the
 * radius, depending on the sizing flag, and the click reads both from the members. An empty
 * outline means that nothing has been found yet: saving then fails, and drawing shows the circle
 * instead of a result. Saving and loading share one point layout, so a change to one needs the
 * same change in the other.
 */
#include "UKeenCalculateDrawer.h"

#include "IOutlinerEventHandler.h"
#include "KeenCalcDrawerShapeInfo.h"
#include "UErose.h"
#include "UKeenRegionFinder.h"
#include "UPersistKeenTrace.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kStartDiameterMm = 20.0F;
constexpr int kStartRadiusPixels = 20;
// Centre, radius, first diameter (2), second diameter (2), then the outline.
constexpr int kHeadPoints = 6;
} // namespace

UKeenCalculateDrawer::UKeenCalculateDrawer(IOutlinerEventHandler* p_handler, const URect& region,
                                           float f_mm_per_pixel, const UGUID& img)
    : UOutliner(p_handler, 1), m_img(img)
{
    SetCanvasRegion(region);
    // Half the start diameter turned into pixels: at 0.1 mm per pixel 20 / 2 / 0.1 gives 100. A
    // scale of zero or nearly zero would blow up the division, so the fixed radius is used then.
    // At 0.01 the result is 1000, which the clamp brings down to 300.
    m_nRadius =
        f_mm_per_pixel > 1e-6F ? int(std::lround(kStartDiameterMm / 2.0F / f_mm_per_pixel)) : kStartRadiusPixels;
    m_nRadius = std::clamp(m_nRadius, s_nSmallestRadius, s_nLargestRadius);
}

void UKeenCalculateDrawer::SetAdjustCircleSizeFlag(bool b_adjust)
{
    const bool b_was = m_bAdjustCircleSize;
    m_bAdjustCircleSize = b_adjust;
    // While sizing, the cursor has moved away from the centre. Without putting it back, the next
    // move would make the circle jump to the cursor.
    if (b_was && !b_adjust && GetEventHandler() != nullptr)
        GetEventHandler()->SetCursorPos(m_ptCenter.GetX(), m_ptCenter.GetY());
}

bool UKeenCalculateDrawer::OnMouseMove(int x, int y)
{
    if (IsFinished() || IsSuspended())
        return false;
    if (m_bAdjustCircleSize)
    {
        // The centre stays where it is and only the radius follows: centre (100, 100) and cursor
        // (130, 140) give 50.
        const double d = std::hypot(double(x - m_ptCenter.GetX()), double(y - m_ptCenter.GetY()));
        m_nRadius = std::clamp(int(std::lround(d)), s_nSmallestRadius, s_nLargestRadius);
    }
    else
    {
        m_ptCenter = UPoint(int16_t(x), int16_t(y));
        UOutliner::Set(x, y);
    }
    NotifyObservers();
    return true;
}

// The click's own coordinates are ignored, because in sizing mode the cursor is away from the
// centre. A failed search returns before any member is changed, so the user can click again.
bool UKeenCalculateDrawer::OnMouseLBDown(int, int)
{
    if (IsFinished() || IsSuspended())
        return false;
    UKeenRegionFinder::Region region;
    if (!UKeenRegionFinder::FindOnHost(m_img, GetCanvasRegion(), m_ptCenter, m_nRadius, region))
        return false;
    m_vecOutline = std::move(region.outline);
    m_firstLine = region.longAxis;
    m_secondLine = region.shortAxis;
    m_bAdjustCircleSize = false;
    // The outline's results go out, then the shape completes.
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    // The centre is passed on instead of the click, so the placed point agrees with the circle
    // that was searched.
    return UOutliner::OnMouseLBDown(m_ptCenter.GetX(), m_ptCenter.GetY());
}

DrawerShapeInfo* UKeenCalculateDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new KeenCalcDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    if (!m_vecOutline.empty())
    {
        // One point more than the outline holds, because the first point is added again at the end
        // to close the curve. The cap keeps the count within int16_t.
        auto* p_outline = new UErose(int16_t(std::min<size_t>(m_vecOutline.size() + 1, 32767)), 16);
        for (const UPoint& p : m_vecOutline)
            p_outline->AddPoint(nullptr, p.GetX(), p.GetY());
        p_outline->AddPoint(nullptr, m_vecOutline.front().GetX(), m_vecOutline.front().GetY());
        p_info->m_pOutline = p_outline;
    }
    p_info->m_firstLine = m_firstLine;
    p_info->m_secondLine = m_secondLine;
    return p_info;
}

bool UKeenCalculateDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (m_vecOutline.empty())
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistKeenTrace();
    // An outline of 50 points takes 56 in the record. The radius travels as the x of the second
    // point, which it fits since it is at most 300.
    p_shape->AllocPoints(kHeadPoints + int(m_vecOutline.size()));
    UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    p[0] = {m_ptCenter.GetX(), m_ptCenter.GetY()};
    p[1] = {int16_t(m_nRadius), 0};
    p[2] = {m_firstLine.GetStart().GetX(), m_firstLine.GetStart().GetY()};
    p[3] = {m_firstLine.GetEnd().GetX(), m_firstLine.GetEnd().GetY()};
    p[4] = {m_secondLine.GetStart().GetX(), m_secondLine.GetStart().GetY()};
    p[5] = {m_secondLine.GetEnd().GetX(), m_secondLine.GetEnd().GetY()};
    for (size_t i = 0; i < m_vecOutline.size(); ++i)
        p[kHeadPoints + i] = {m_vecOutline[i].GetX(), m_vecOutline[i].GetY()};
    return true;
}

bool UKeenCalculateDrawer::Load(const UShapePersistObject* p_shape)
{
    // At least three outline points must follow the six head points, so nine is the smallest
    // record accepted. The upper limit leaves room for the closing point that the shape info adds.
    // These checks come before the first assignment, which keeps a refused record from changing
    // the drawer.
    if (p_shape == nullptr || p_shape->m_pScreenPoints == nullptr || p_shape->m_nPointNum < kHeadPoints + 3 ||
        p_shape->m_nPointNum > kHeadPoints + int(UErose::kMaxPoints) - 1)
        return false;
    const UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    m_ptCenter = UPoint(p[0].x, p[0].y);
    m_nRadius = std::clamp(int(p[1].x), s_nSmallestRadius, s_nLargestRadius);
    m_firstLine = ULine(p[2].x, p[2].y, p[3].x, p[3].y);
    m_secondLine = ULine(p[4].x, p[4].y, p[5].x, p[5].y);
    m_vecOutline.clear();
    for (int i = kHeadPoints; i < p_shape->m_nPointNum; ++i)
        m_vecOutline.emplace_back(p[i].x, p[i].y);
    m_bAdjustCircleSize = false;
    RestorePoints({m_ptCenter});
    MarkFinished();
    return true;
}

void UKeenCalculateDrawer::DrawMarks(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr)
        return;
    if (m_vecOutline.empty())
    {
        // The search circle, as a polygon of 36 sides.
        constexpr int kSides = 36;
        UPoint last;
        // Runs to 36 inclusive, 10 degrees a step: the first pass only sets the start and the last
        // one meets it again.
        for (int k = 0; k <= kSides; ++k)
        {
            const double a = 2.0 * 3.14159265358979323846 * k / kSides;
            const UPoint p(int16_t(std::lround(m_ptCenter.GetX() + m_nRadius * std::cos(a))),
                           int16_t(std::lround(m_ptCenter.GetY() + m_nRadius * std::sin(a))));
            if (k > 0)
                DrawPenLine(p_canvas, last, p);
            last = p;
        }
        return;
    }
    // The modulo joins the last outline point to the first, as the stored outline does not repeat
    // it.
    for (size_t i = 0; i < m_vecOutline.size(); ++i)
        DrawPenLine(p_canvas, m_vecOutline[i], m_vecOutline[(i + 1) % m_vecOutline.size()]);
    DrawPenLine(p_canvas, m_firstLine.GetStart(), m_firstLine.GetEnd());
    DrawPenLine(p_canvas, m_secondLine.GetStart(), m_secondLine.GetEnd());
}
