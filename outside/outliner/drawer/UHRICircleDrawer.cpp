/*
 * Keeps a circle as one centre point and a whole-millimetre diameter, and works out pixels from
 * them when a radius, a shape record or a stored record is asked for. A mouse move sets the centre
 * and a rotation changes the diameter; both notify the observers first and then report to the
 * event handler. Save writes the centre and a point one radius to its right, and Load turns the
 * distance between the two back into a diameter.
 */
#include "UHRICircleDrawer.h"

#include "IOutlinerEventHandler.h"
#include "RoundDrawerShapeInfo.h"
#include "UEllipse.h"
#include "UPersistEllipse.h"

#include <algorithm>
#include <cmath>

namespace
{
// The clamp comes before the cast, so a circle reaching past the 16-bit range stops at its limit
// and does not wrap round: 40000.0 gives 32767.
int16_t Pixel(double v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}
} // namespace

UHRICircleDrawer::UHRICircleDrawer(IOutlinerEventHandler* p_handler, float f_mm_per_pixel)
    : UOutliner(p_handler, 1), m_fMmPerPixel(f_mm_per_pixel)
{
}

void UHRICircleDrawer::UpdateDiamMm(int16_t n_diam_mm)
{
    m_nDiamMm = std::max(n_diam_mm, s_nSmallestDiamMm);
    NotifyObservers();
}

float UHRICircleDrawer::RadiusPixels() const
{
    // At 0.2 mm per pixel, 10 mm gives a diameter of 50 pixels and a radius of 25. The threshold
    // also keeps a zero scale out of the division.
    const float diameter = m_fMmPerPixel > 1e-6F ? float(m_nDiamMm) / m_fMmPerPixel : float(m_nDiamMm);
    return diameter * 0.5F;
}

bool UHRICircleDrawer::OnMouseMove(int x, int y)
{
    if (IsFinished() || IsSuspended())
        return false;
    UOutliner::Set(x, y);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UHRICircleDrawer::OnRotate(int n_amount)
{
    if (n_amount == 0)
        return false;
    // The sum is taken in int and clamped before the cast, since 32767 plus a step does not fit in
    // 16 bits.
    UpdateDiamMm(static_cast<int16_t>(std::clamp(int(m_nDiamMm) + n_amount, int(s_nSmallestDiamMm), 32767)));
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

DrawerShapeInfo* UHRICircleDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new RoundDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    if (GetPoints().empty())
        return p_info;
    const UPoint c = GetPoints().front();
    const double r = RadiusPixels();
    // The ellipse is given by its two axes, one horizontal and one vertical, both crossing at the
    // centre.
    p_info->m_pCircle = new UEllipse(ULine(Pixel(c.GetX() - r), c.GetY(), Pixel(c.GetX() + r), c.GetY()),
                                     ULine(c.GetX(), Pixel(c.GetY() - r), c.GetX(), Pixel(c.GetY() + r)));
    return p_info;
}

bool UHRICircleDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (GetPoints().empty())
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistEllipse();
    const UPoint c = GetPoints().front();
    p_shape->AllocPoints(2);
    p_shape->m_pScreenPoints[0] = {c.GetX(), c.GetY()};
    p_shape->m_pScreenPoints[1] = {Pixel(c.GetX() + RadiusPixels()), c.GetY()};
    return true;
}

bool UHRICircleDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum != 2 || p_shape->m_pScreenPoints == nullptr)
        return false;
    const UPersistScreenPoint c = p_shape->m_pScreenPoints[0];
    const UPersistScreenPoint edge = p_shape->m_pScreenPoints[1];
    const double radius = std::hypot(double(edge.x - c.x), double(edge.y - c.y));
    const double diameter = m_fMmPerPixel > 1e-6F ? 2.0 * radius * m_fMmPerPixel : 2.0 * radius;
    // Rounding to whole millimetres absorbs the whole-pixel rounding of the stored point: at 0.3
    // mm per pixel, 10 mm is saved as a radius of 17 pixels, which reads back as 10.2 and becomes
    // 10.
    m_nDiamMm = static_cast<int16_t>(std::clamp<long>(std::lround(diameter), s_nSmallestDiamMm, 32767));
    RestorePoints({UPoint(c.x, c.y)});
    MarkFinished();
    return true;
}
