/*
 * Traces a freehand outline on top of the two-state UOutliner: the first click leaves the first
 * state, moves then add to m_vecContour, and a closing click lets the base class finish. The base
 * keeps just the start and the moving point, while the contour holds the whole trace and is what
 * Save writes. IsTracing, worked out from the base state, decides whether a click starts or
 * closes. m_bInEdit is kept beside it for the owner to read.
 */
#include "UKeenBreastDrawerTrace.h"

#include "UPersistErose.h"

#include <utility>

UKeenBreastDrawerTrace::UKeenBreastDrawerTrace(IOutlinerEventHandler* p_handler, const UGUID& img_guid,
                                               std::vector<int> lesion, bool b_breast, bool b_thyroid,
                                               bool b_review, int n_option)
    : UOutliner(p_handler, 2), m_imgGuid(img_guid), m_vecLesion(std::move(lesion)), m_bBreast(b_breast),
      m_bThyroid(b_thyroid), m_bReview(b_review), m_nOption(n_option)
{
}

// Clamps to the canvas first, then skips a point equal to the last one, so a resting or clamped
// cursor adds nothing. A return to an earlier, not adjacent, point is kept.
void UKeenBreastDrawerTrace::AddContourPoint(int x, int y)
{
    CorrectCursorPos(x, y);
    const UPoint point(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (m_vecContour.empty() || m_vecContour.back().GetX() != point.GetX() ||
        m_vecContour.back().GetY() != point.GetY())
        m_vecContour.push_back(point);
}

bool UKeenBreastDrawerTrace::OnMouseMove(int x, int y)
{
    if (m_bReview)
        return false;
    // Added before the base call, which notifies observers and handler, so they find the new point
    // in the contour.
    if (IsTracing())
        AddContourPoint(x, y);
    return UOutliner::OnMouseMove(x, y);
}

bool UKeenBreastDrawerTrace::Close(int x, int y)
{
    AddContourPoint(x, y);
    // With two points after this click the outline stays open and the click still counts as taken;
    // with three it goes on to finish.
    if (int(m_vecContour.size()) < s_nMinContourPoints)
        return true;
    // Not in edit any more by the time the owner hears of the finish.
    m_bInEdit = false;
    return UOutliner::OnMouseLBDown(x, y);
}

bool UKeenBreastDrawerTrace::OnMouseLBDown(int x, int y)
{
    if (m_bReview || IsSuspended() || IsFinished())
        return false;
    if (IsTracing())
        return Close(x, y);
    m_vecContour.clear();
    m_bInEdit = true;
    // The base call steps on from the first state, which makes IsTracing true for the moves that
    // follow.
    const bool b_taken = UOutliner::OnMouseLBDown(x, y);
    AddContourPoint(x, y);
    return b_taken;
}

bool UKeenBreastDrawerTrace::OnMouseLBDoubleDown(int x, int y)
{
    if (m_bReview || IsSuspended() || !IsTracing())
        return false;
    return Close(x, y);
}

bool UKeenBreastDrawerTrace::OnMouseRBDown(int x, int y)
{
    if (m_bReview || IsSuspended() || IsFinished())
        return false;
    if (!IsTracing())
        return UOutliner::OnMouseRBDown(x, y);
    // Emptied before SetToFirstState, as that call notifies the handler and the observers.
    m_vecContour.clear();
    m_bInEdit = false;
    SetToFirstState();
    return true;
}

void UKeenBreastDrawerTrace::ReActive(int x, int y)
{
    m_vecContour.clear();
    UOutliner::ReActive(x, y);
    AddContourPoint(x, y);
    m_bInEdit = true;
}

bool UKeenBreastDrawerTrace::IsDrawerFinished() const
{
    return IsFinished() && int(m_vecContour.size()) >= s_nMinContourPoints;
}

UPoint UKeenBreastDrawerTrace::GetXYPosition() const
{
    if (!m_vecContour.empty())
        return m_vecContour.front();
    // A region from 100 to 501 across gives x = 300, the half being cut off.
    const URect& region = GetCanvasRegion();
    return UPoint(static_cast<int16_t>((region.Left() + region.Right()) / 2),
                  static_cast<int16_t>((region.Top() + region.Bottom()) / 2));
}

bool UKeenBreastDrawerTrace::Save(UShapePersistObject*& p_shape) const
{
    if (m_vecContour.empty())
        return false;
    // A record passed in is refilled; a new one is made only for null and reaches the caller
    // through the reference.
    if (p_shape == nullptr)
        p_shape = new UPersistErose(static_cast<int16_t>(GetLesionSide()), static_cast<int16_t>(GetItemOffset()));
    p_shape->AllocPoints(int(m_vecContour.size()));
    for (size_t i = 0; i < m_vecContour.size(); ++i)
    {
        p_shape->m_pScreenPoints[i].x = m_vecContour[i].GetX();
        p_shape->m_pScreenPoints[i].y = m_vecContour[i].GetY();
    }
    return true;
}

bool UKeenBreastDrawerTrace::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum <= 0 || p_shape->m_pScreenPoints == nullptr)
        return false;
    m_vecContour.clear();
    for (int i = 0; i < p_shape->m_nPointNum; ++i)
        m_vecContour.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
    // Two points put the base in its last state, so a short outline counts as being traced. A
    // single stored point serves as both.
    RestorePoints({m_vecContour.front(), m_vecContour.back()});
    m_bInEdit = false;
    // A stored outline too short to be closed stays open for tracing on.
    if (int(m_vecContour.size()) >= s_nMinContourPoints)
        MarkFinished();
    return true;
}
