/*
 * Places two circles, one per state, whose diameters are kept in millimetres and turned into
 * pixels only when a circle is made. Centres come from placed points or from the two update calls,
 * and a flag per circle tells whether its centre is set. Turning the trackball sizes the circle of
 * the current state. The record holds the centres and both diameters, and its point count tells
 * whether the second circle was placed.
 */
#include "UKeenHRICircleDrawer.h"

#include "IOutlinerEventHandler.h"
#include "RoundDrawerShapeInfo.h"
#include "UPersistKeenHRICircle.h"

#include <algorithm>
#include <cmath>

namespace
{
// The clamp comes before the conversion, so a circle reaching past the int16_t range is cut at its
// limit instead of wrapping round.
int16_t Pixel(double v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}
} // namespace

UKeenHRICircleDrawer::UKeenHRICircleDrawer(IOutlinerEventHandler* p_handler, float f_mm_per_pixel)
    : UOutliner(p_handler, 2), m_fMmPerPixel(f_mm_per_pixel)
{
}

void UKeenHRICircleDrawer::Update(int n_circle, int16_t n_diam_mm, const UPoint& center)
{
    m_anDiamMm[n_circle] = std::max(n_diam_mm, s_nSmallestDiamMm);
    // A centre with a zero in either coordinate counts as not given: only the diameter changes,
    // and the circle stays where it was.
    if (center.GetX() != 0 && center.GetY() != 0)
    {
        m_aCenters[n_circle] = center;
        m_abPlaced[n_circle] = true;
    }
    NotifyObservers();
}

void UKeenHRICircleDrawer::UpdateCircleA(int16_t n_diam_mm, const UPoint& center)
{
    Update(0, n_diam_mm, center);
}

void UKeenHRICircleDrawer::UpdateCircleB(int16_t n_diam_mm, const UPoint& center)
{
    Update(1, n_diam_mm, center);
}

void UKeenHRICircleDrawer::OnPointSet(int n_state, const UPoint& point)
{
    if (n_state < 0 || n_state > 1)
        return;
    m_aCenters[n_state] = point;
    m_abPlaced[n_state] = true;
}

std::unique_ptr<UEllipse> UKeenHRICircleDrawer::MakeCircle(int n_circle) const
{
    if (!HasCircle(n_circle))
        return nullptr;
    // 30 mm at 0.2 mm per pixel is 150 pixels, so a centre x of 200 gives an axis from 125 to 275.
    // Without a usable scale the diameter is taken as pixels.
    const double diameter = m_fMmPerPixel > 1e-6F ? m_anDiamMm[n_circle] / double(m_fMmPerPixel) : m_anDiamMm[n_circle];
    const double r = diameter / 2.0;
    const UPoint c = m_aCenters[n_circle];
    return std::make_unique<UEllipse>(ULine(Pixel(c.GetX() - r), c.GetY(), Pixel(c.GetX() + r), c.GetY()),
                                      ULine(c.GetX(), Pixel(c.GetY() - r), c.GetX(), Pixel(c.GetY() + r)));
}

bool UKeenHRICircleDrawer::OnMouseMove(int x, int y)
{
    if (IsFinished() || IsSuspended())
        return false;
    UOutliner::Set(x, y);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UKeenHRICircleDrawer::OnRotate(int n_amount)
{
    if (n_amount == 0 || IsFinished() || IsSuspended())
        return false;
    // State 0 sizes the first circle and later states the second.
    const int n_circle = std::clamp(GetCurState(), 0, 1);
    m_anDiamMm[n_circle] =
        static_cast<int16_t>(std::clamp(int(m_anDiamMm[n_circle]) + n_amount, int(s_nSmallestDiamMm), 32767));
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

DrawerShapeInfo* UKeenHRICircleDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new RoundDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    // A circle that is not there gives a null pointer here; otherwise the info object receives the
    // raw pointer.
    p_info->m_pCircle = MakeCircle(0).release();
    p_info->m_pSecondCircle = MakeCircle(1).release();
    return p_info;
}

bool UKeenHRICircleDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (!m_abPlaced[0])
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistKeenHRICircle();
    // Centre A, diameters (as a point), and centre B when placed.
    p_shape->AllocPoints(m_abPlaced[1] ? 3 : 2);
    p_shape->m_pScreenPoints[0] = {m_aCenters[0].GetX(), m_aCenters[0].GetY()};
    // Both diameters are kept even if only the first circle is placed, so the second one's size is
    // not lost.
    p_shape->m_pScreenPoints[1] = {m_anDiamMm[0], m_anDiamMm[1]};
    if (m_abPlaced[1])
        p_shape->m_pScreenPoints[2] = {m_aCenters[1].GetX(), m_aCenters[1].GetY()};
    return true;
}

bool UKeenHRICircleDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 2 || p_shape->m_nPointNum > 3 ||
        p_shape->m_pScreenPoints == nullptr)
        return false;
    const UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    m_aCenters[0] = UPoint(p[0].x, p[0].y);
    m_abPlaced[0] = true;
    m_anDiamMm[0] = std::max(p[1].x, s_nSmallestDiamMm);
    m_anDiamMm[1] = std::max(p[1].y, s_nSmallestDiamMm);
    std::vector<UPoint> points = {m_aCenters[0]};
    // Two points mean the first circle alone, three mean both.
    m_abPlaced[1] = p_shape->m_nPointNum == 3;
    if (m_abPlaced[1])
    {
        m_aCenters[1] = UPoint(p[2].x, p[2].y);
        points.push_back(m_aCenters[1]);
    }
    RestorePoints(points);
    // With one circle the shape stays unfinished, leaving the second still to be placed.
    if (m_abPlaced[1])
        MarkFinished();
    return true;
}
