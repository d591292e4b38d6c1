/*
 * Derives disc widths from a contour and an axis, cutting them again whenever either changes.
 * InitTrace and Load set both, while OnMouseMove and LayDiscs replace only the axis and keep the
 * old one if the cut gives nothing. m_nMovingEnd ties the handlers together: OnChangeAnchor takes
 * up an end, moves carry it, and a click puts it down without reaching the base. The base's single
 * point serves to complete the shape and has no part in the geometry.
 */
#include "UDrawerSegment.h"

#include "IOutlinerEventHandler.h"
#include "SegmentDrawerShapeInfo.h"
#include "UPersistSegment.h"

#include <algorithm>
#include <cmath>

namespace
{
// The sums are formed in int, so two int16_t coordinates cannot overflow before the halving. The
// division drops the fraction: 3 and 6 give 4.
UPoint Midpoint(const UPoint& a, const UPoint& b)
{
    return UPoint(static_cast<int16_t>((a.GetX() + b.GetX()) / 2), static_cast<int16_t>((a.GetY() + b.GetY()) / 2));
}
} // namespace

bool UDrawerSegment::TakesAdjustment() const
{
    return !IsSuspended() && !IsFinished();
}

UDrawerSegment::UDrawerSegment(IOutlinerEventHandler* p_handler, int n_discs)
    : UOutliner(p_handler, 1), m_nDiscs(std::max(n_discs, 1))
{
}

void UDrawerSegment::InitTrace(const UPoint* p_points, int n_count)
{
    m_vecContour.clear();
    m_vecWidths.clear();
    m_axis = ULine();
    m_nMovingEnd = -1;
    if (p_points == nullptr || n_count < 3)
        return;
    m_vecContour.assign(p_points, p_points + n_count);
    const UPoint base = Midpoint(m_vecContour.front(), m_vecContour.back());
    UPoint apex = base;
    // Starting below zero takes the first point even at distance 0; the strict comparison then
    // keeps the earliest of equally far points.
    float farthest = -1.0F;
    for (const UPoint& p : m_vecContour)
    {
        const float d = p.DistanceTo(base);
        if (d > farthest)
        {
            farthest = d;
            apex = p;
        }
    }
    m_axis = ULine(base, apex);
    m_vecWidths = CutDiscs(m_vecContour, m_axis, m_nDiscs);
    // With the cursor assumed at the apex, an anchor change before any mouse move takes up the
    // apex end.
    m_ptCursor = apex;
    NotifyObservers();
}

// Works in axis coordinates: each contour point becomes a distance along the axis and a signed
// offset across it. A disc's width is the spread between the lowest and highest offset at which
// edges cross its middle, so gaps between inner folds count as filled.
std::vector<float> UDrawerSegment::CutDiscs(const std::vector<UPoint>& contour, const ULine& axis, int n_discs)
{
    const double ax = axis.GetEnd().GetX() - axis.GetStart().GetX();
    const double ay = axis.GetEnd().GetY() - axis.GetStart().GetY();
    const double length = std::hypot(ax, ay);
    // The length test also protects the divisions that make the unit vector.
    if (contour.size() < 3 || length < 1.0 || n_discs < 1)
        return {};
    const double ux = ax / length;
    const double uy = ay / length;
    // Along the axis and across it, from the axis start.
    auto along = [&](const UPoint& p) {
        return (p.GetX() - axis.GetStart().GetX()) * ux + (p.GetY() - axis.GetStart().GetY()) * uy;
    };
    auto across = [&](const UPoint& p) {
        return -(p.GetX() - axis.GetStart().GetX()) * uy + (p.GetY() - axis.GetStart().GetY()) * ux;
    };
    std::vector<float> widths(static_cast<size_t>(n_discs), 0.0F);
    const size_t n = contour.size();
    for (int i = 0; i < n_discs; ++i)
    {
        // The middle of disc i: four discs on an axis of 100 are measured at 12.5, 37.5, 62.5 and
        // 87.5.
        const double at = (i + 0.5) / n_discs * length;
        double low = 0.0;
        double high = 0.0;
        bool b_any = false;
        // Every edge, the closing base edge included.
        for (size_t j = 0; j < n; ++j)
        {
            const UPoint& p = contour[j];
            const UPoint& q = contour[(j + 1) % n];
            const double a = along(p);
            const double b = along(q);
            // An edge square to the axis would divide by zero below. Its ends still count through
            // adjoining edges that do advance along the axis, as the range test includes both
            // limits.
            if (a == b || at < std::min(a, b) || at > std::max(a, b))
                continue;
            // Linear interpolation: an edge from 10 to 20 along, met at 12.5, gives t = 0.25, and
            // offsets 4 and 8 then give 5.
            const double t = (at - a) / (b - a);
            const double w = across(p) + t * (across(q) - across(p));
            low = b_any ? std::min(low, w) : w;
            high = b_any ? std::max(high, w) : w;
            b_any = true;
        }
        // A disc whose middle meets no edge, as when the axis reaches beyond the contour, gets
        // width 0.
        widths[static_cast<size_t>(i)] = static_cast<float>(high - low);
    }
    return widths;
}

bool UDrawerSegment::LayDiscs(const ULine& axis)
{
    std::vector<float> widths = CutDiscs(m_vecContour, axis, m_nDiscs);
    // The cut is made into a local first, so the axis and the widths are replaced together or not
    // at all.
    if (widths.empty())
        return false;
    m_axis = axis;
    m_vecWidths = std::move(widths);
    NotifyObservers();
    return true;
}

void UDrawerSegment::ClearDiscs()
{
    m_axis = ULine();
    m_vecWidths.clear();
    m_nMovingEnd = -1;
    NotifyObservers();
}

bool UDrawerSegment::OnMouseMove(int x, int y)
{
    if (!TakesAdjustment())
        return false;
    CorrectCursorPos(x, y);
    // Kept even when no end is taken up, because OnChangeAnchor measures from this position to
    // choose the end.
    m_ptCursor = UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (m_nMovingEnd < 0)
        return false;
    const ULine moved = m_nMovingEnd == 0 ? ULine(m_ptCursor, m_axis.GetEnd()) : ULine(m_axis.GetStart(), m_ptCursor);
    std::vector<float> widths = CutDiscs(m_vecContour, moved, m_nDiscs);
    // An axis too short to cut keeps the last good one.
    if (widths.empty())
        return false;
    m_axis = moved;
    m_vecWidths = std::move(widths);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UDrawerSegment::OnMouseLBDown(int x, int y)
{
    if (m_nMovingEnd >= 0 && TakesAdjustment())
    {
        m_nMovingEnd = -1;
        NotifyObservers();
        return true;
    }
    return UOutliner::OnMouseLBDown(x, y);
}

bool UDrawerSegment::OnChangeAnchor()
{
    if (!TakesAdjustment() || m_vecWidths.empty())
        return false;
    if (m_nMovingEnd >= 0)
    {
        m_nMovingEnd = -1;
        NotifyObservers();
        return true;
    }
    // On equal distances the apex.
    m_nMovingEnd = m_ptCursor.DistanceTo(m_axis.GetStart()) < m_ptCursor.DistanceTo(m_axis.GetEnd()) ? 0 : 1;
    // The remembered position moves onto the end along with the visible cursor, so the carrying
    // starts from where the end lies.
    m_ptCursor = m_nMovingEnd == 0 ? m_axis.GetStart() : m_axis.GetEnd();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->SetCursorPos(m_ptCursor.GetX(), m_ptCursor.GetY());
    NotifyObservers();
    return true;
}

void UDrawerSegment::ReActive(int x, int y)
{
    // An end held earlier is put down, so the first move after reactivation does not drag the
    // axis.
    m_nMovingEnd = -1;
    UOutliner::ReActive(x, y);
    m_ptCursor = UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

DrawerShapeInfo* UDrawerSegment::GetDrawerShapeInfo() const
{
    auto* p_info = new SegmentDrawerShapeInfo();
    p_info->m_vecPoints = m_vecContour;
    p_info->m_lineAxis = m_axis;
    if (!m_vecWidths.empty())
        p_info->SetWidths(m_vecWidths);
    return p_info;
}

bool UDrawerSegment::Save(UShapePersistObject*& p_shape) const
{
    // Refused before a record is created, so the caller's pointer stays as it was.
    if (m_vecContour.size() < 3)
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistSegment();
    // The axis ends take slots 0 and 1 and contour point i goes to i + 2; 40 contour points need
    // 42 slots.
    p_shape->AllocPoints(int(m_vecContour.size()) + 2);
    p_shape->m_pScreenPoints[0] = {m_axis.GetStart().GetX(), m_axis.GetStart().GetY()};
    p_shape->m_pScreenPoints[1] = {m_axis.GetEnd().GetX(), m_axis.GetEnd().GetY()};
    for (size_t i = 0; i < m_vecContour.size(); ++i)
        p_shape->m_pScreenPoints[i + 2] = {m_vecContour[i].GetX(), m_vecContour[i].GetY()};
    return true;
}

bool UDrawerSegment::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 5 || p_shape->m_pScreenPoints == nullptr)
        return false;
    const UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    m_axis = ULine(p[0].x, p[0].y, p[1].x, p[1].y);
    m_vecContour.clear();
    for (int i = 2; i < p_shape->m_nPointNum; ++i)
        m_vecContour.emplace_back(p[i].x, p[i].y);
    // The widths are not in the record. They are cut again with this drawer's own disc count,
    // which need not be that of the drawer that saved it.
    m_vecWidths = CutDiscs(m_vecContour, m_axis, m_nDiscs);
    m_nMovingEnd = -1;
    m_ptCursor = m_axis.GetEnd();
    // The base expects one placed point, so the apex end stands in for the accepting click.
    RestorePoints({m_axis.GetEnd()});
    MarkFinished();
    return true;
}
