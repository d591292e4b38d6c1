/*
 * Builds a contour from three points and keeps it beside them. Setting the third point runs
 * TraceContour, which passes the points through the host's border detection, if wanted, and then
 * its spline. The axis, snapshot and record are all read from the points and the stored contour,
 * so none of them calls the host again.
 */
#include "UEndocardiumTraceDrawer.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "UPersistEndocardiumTrace.h"

#include <algorithm>

namespace
{
constexpr int kPoints = 3;

UPoint Midpoint(const UPoint& a, const UPoint& b)
{
    // The sum is halved as an integer, dropping the fraction towards zero: 3 and 4 give 3.
    return UPoint(static_cast<int16_t>((a.GetX() + b.GetX()) / 2), static_cast<int16_t>((a.GetY() + b.GetY()) / 2));
}
} // namespace

UEndocardiumTraceDrawer::UEndocardiumTraceDrawer(IOutlinerEventHandler* p_handler, const UGUID& img,
                                                 bool b_detect_border)
    : UOutliner(p_handler, kPoints), m_img(img), m_bDetect(b_detect_border)
{
}

// Setting an earlier point drops the contour, which would otherwise still belong to the former
// apex.
void UEndocardiumTraceDrawer::OnPointSet(int n_state, const UPoint&)
{
    // The contour follows the apex while it is being placed.
    if (n_state == kPoints - 1)
        TraceContour();
    else
        m_vecContour.clear();
}

void UEndocardiumTraceDrawer::TraceContour()
{
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() < size_t(kPoints))
    {
        m_vecContour.clear();
        return;
    }
    // The apex was placed last but lies between the annulus ends along the contour, hence the
    // order 0, 2, 1.
    const std::vector<UPoint> seed = {points[0], points[2], points[1]};
    UOutlinerInterface* p_host = UOutlinerInterfaceMng::GetInstance()->GetInterface();
    if (p_host == nullptr)
    {
        m_vecContour = seed;
        return;
    }
    std::vector<UPoint> border = seed;
    if (m_bDetect)
    {
        p_host->InitCardiacParam(m_img);
        p_host->CardiacBorderDetection(m_img, border);
        // Detection works on border in place, so seed is kept apart to fall back on when too few
        // points come back.
        if (border.size() < size_t(kPoints))
            border = seed;
    }
    std::vector<UPoint> curve;
    p_host->CardiacSplineInterpolation(border, curve);
    // A spline result under three points is passed over for the unsmoothed border, so the contour
    // has at least three points on either path.
    m_vecContour = curve.size() >= size_t(kPoints) ? std::move(curve) : std::move(border);
}

int UEndocardiumTraceDrawer::GetCurve(UPoint*& p_points) const
{
    p_points = nullptr;
    if (m_vecContour.empty())
        return 0;
    p_points = new UPoint[m_vecContour.size()];
    std::copy(m_vecContour.begin(), m_vecContour.end(), p_points);
    return static_cast<int>(m_vecContour.size());
}

ULine UEndocardiumTraceDrawer::GetLongAxis() const
{
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() < size_t(kPoints) || m_vecContour.empty())
        return ULine();
    return ULine(Midpoint(points[0], points[1]), points[2]);
}

DrawerShapeInfo* UEndocardiumTraceDrawer::GetDrawerShapeInfo() const
{
    const ULine axis = GetLongAxis();
    if (axis.IsEmpty())
    {
        auto* p_info = new TwoAnchorDrawerShapeInfo();
        // The info's points are the contour, not the three placed points.
        p_info->m_vecPoints = m_vecContour;
        return p_info;
    }
    auto* p_info = new TwoAnchorDrawerShapeInfo(axis);
    p_info->m_vecPoints = m_vecContour;
    return p_info;
}

bool UEndocardiumTraceDrawer::Save(UShapePersistObject*& p_shape) const
{
    const std::vector<UPoint>& points = GetPoints();
    // Asking for three contour points here matches Load, which refuses records under 2 * kPoints =
    // 6 points.
    if (points.size() < size_t(kPoints) || m_vecContour.size() < size_t(kPoints))
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistEndocardiumTrace();
    p_shape->AllocPoints(kPoints + int(m_vecContour.size()));
    for (int i = 0; i < kPoints; ++i)
        p_shape->m_pScreenPoints[i] = {points[size_t(i)].GetX(), points[size_t(i)].GetY()};
    for (size_t i = 0; i < m_vecContour.size(); ++i)
        p_shape->m_pScreenPoints[size_t(kPoints) + i] = {m_vecContour[i].GetX(), m_vecContour[i].GetY()};
    return true;
}

bool UEndocardiumTraceDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 2 * kPoints || p_shape->m_pScreenPoints == nullptr)
        return false;
    const UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    std::vector<UPoint> points;
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back(p[i].x, p[i].y);
    std::vector<UPoint> contour;
    for (int i = kPoints; i < p_shape->m_nPointNum; ++i)
        contour.emplace_back(p[i].x, p[i].y);
    // Both lists are complete before the drawer is touched. The contour is assigned after the
    // points, so the stored curve is the one that remains.
    RestorePoints(points);
    m_vecContour = std::move(contour);
    MarkFinished();
    return true;
}

void UEndocardiumTraceDrawer::ClearShapeInfo()
{
    UOutliner::ClearShapeInfo();
    m_vecContour.clear();
}
