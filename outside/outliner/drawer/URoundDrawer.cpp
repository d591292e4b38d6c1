/*
 * Keeps a circle as a diameter in pixels and a zero flag, with the current point of the base class
 * as its centre. GetDiameterLine builds the horizontal diameter from these, and GetCircle, Save
 * and, through GetCircle, IsInRect and the shape info all rest on it, so a zero circle is turned
 * away in one place. Whatever changes the diameter must set the flag with it.
 */
#include "URoundDrawer.h"

#include "IOutlinerEventHandler.h"
#include "RoundDrawerShapeInfo.h"
#include "UPersistEllipse.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kScaleTolerance = 1e-6F;
// The circle a new drawer shows before any diameter is given.
constexpr float kDefaultDiamMm = 10.0F;
// The smallest circle a rotation leaves.
constexpr float kMinDiamPixels = 2.0F;
} // namespace

URoundDrawer::URoundDrawer(IOutlinerEventHandler* p_handler, const URect& image, float f_mm_per_pixel,
                           bool b_cross_cursor)
    : UOutliner(p_handler, 1), m_rcImage(image), m_fMmPerPixel(f_mm_per_pixel), m_bCrossCursor(b_cross_cursor)
{
    UpdateRoundDiam(kDefaultDiamMm);
}

void URoundDrawer::SetDiamPixels(float f_pixels)
{
    float f_limit = float(std::min(m_rcImage.Width(), m_rcImage.Height()));
    if (f_limit < 1.0F)
        f_limit = f_pixels; // no image rectangle: no limit
    // std::clamp needs a lower bound no greater than the upper one, so the limit is raised to 0
    // when f_pixels is negative and there is no image limit.
    m_fDiamPixels = std::clamp(f_pixels, 0.0F, std::max(f_limit, 0.0F));
    // The flag follows the rounded size: 0.4 pixels is a zero circle, 0.5 rounds to 1 and is not.
    m_bZero = std::lround(m_fDiamPixels) < 1;
}

void URoundDrawer::UpdateRoundDiam(float f_diam_mm)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(f_diam_mm > 0.0F))
        return;
    // 10 mm at 0.1 mm per pixel gives 100 pixels. The tolerance keeps the division away from a
    // zero scale.
    SetDiamPixels(std::fabs(m_fMmPerPixel) > kScaleTolerance ? f_diam_mm / m_fMmPerPixel : f_diam_mm);
    NotifyObservers();
}

void URoundDrawer::ResetEllipseToZero()
{
    m_fDiamPixels = 0.0F;
    m_bZero = true;
    NotifyObservers();
}

void URoundDrawer::Shell(const URoundDrawer* p_main, float f_pixels)
{
    if (p_main == nullptr || p_main == this)
        return;
    // Stored before the zero test, so GetShellDistance also reports the distance when the main
    // circle is zero.
    m_fShellPixels = f_pixels;
    if (p_main->IsZero())
    {
        ResetEllipseToZero();
        return;
    }
    // The distance counts on both sides: a main circle of 40 pixels gives 50 at distance 5, while
    // -25 would give -10 and is held at 0, a zero circle.
    m_fDiamPixels = std::max(p_main->m_fDiamPixels + 2.0F * f_pixels, 0.0F);
    m_bZero = std::lround(m_fDiamPixels) < 1;
    RestorePoints({p_main->GetPoints()[size_t(p_main->GetCurState())]});
    // A finished shell no longer follows the mouse or rotations.
    MarkFinished();
}

bool URoundDrawer::GetCircle(UEllipse& circle) const
{
    const ULine diameter = GetDiameterLine();
    if (diameter.IsEmpty())
        return false;
    const UPoint centre = GetPoints()[size_t(GetCurState())];
    const auto n_diam = int16_t(std::lround(m_fDiamPixels));
    // Built like the horizontal diameter, with the odd pixel falling below the centre, so both
    // axes have the same length.
    const auto top = int16_t(centre.GetY() - n_diam / 2);
    circle.SetEllipse(diameter.GetStart(), diameter.GetEnd(), UPoint(centre.GetX(), top),
                      UPoint(centre.GetX(), int16_t(top + n_diam)));
    return !circle.IsEmpty();
}

ULine URoundDrawer::GetDiameterLine() const
{
    if (m_bZero)
        return ULine();
    const UPoint centre = GetPoints()[size_t(GetCurState())];
    const auto n_diam = int16_t(std::lround(m_fDiamPixels));
    // The right end is counted from the left one to keep the full length: diameter 7 at x = 50
    // runs from 47 to 54.
    const auto left = int16_t(centre.GetX() - n_diam / 2);
    return ULine(UPoint(left, centre.GetY()), UPoint(int16_t(left + n_diam), centre.GetY()));
}

bool URoundDrawer::OnMouseMove(int x, int y)
{
    if (IsFinished() || IsSuspended())
        return false;
    Set(x, y);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool URoundDrawer::OnMouseLBDown(int x, int y)
{
    // The move carries the centre to the click and reports the update while the drawer is still
    // unfinished; once finished, OnMouseMove would refuse it.
    if (!IsFinished() && !IsSuspended())
        OnMouseMove(x, y);
    return UOutliner::OnMouseLBDown(x, y);
}

bool URoundDrawer::OnRotate(int n_amount)
{
    if (IsFinished() || IsSuspended() || n_amount == 0 || m_bZero)
        return false;
    // The lower bound keeps a rotation from shrinking the circle to zero, a state from which this
    // method could not bring it back.
    SetDiamPixels(std::max(m_fDiamPixels + float(n_amount), kMinDiamPixels));
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool URoundDrawer::IsInRect(const URect& rect) const
{
    // The whole circle, not only its centre, must lie inside.
    UEllipse circle;
    if (!GetCircle(circle))
        return false;
    const ULine a = circle.GetA();
    const ULine b = circle.GetB();
    // The ends of the two axes are the circle's outermost points, so testing these four is enough
    // for an upright rectangle.
    for (const UPoint& p : {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()})
    {
        if (!rect.PtInRect(p.GetX(), p.GetY()))
            return false;
    }
    return true;
}

void URoundDrawer::Shadow(const UOutliner* p_source, const UPoint& offset)
{
    // A source of another type, or this drawer itself, leaves the diameter alone and goes straight
    // to the base class.
    if (const auto* p_round = dynamic_cast<const URoundDrawer*>(p_source); p_round != nullptr && p_round != this)
    {
        m_fDiamPixels = p_round->m_fDiamPixels;
        m_bZero = p_round->m_bZero;
    }
    UOutliner::Shadow(p_source, offset);
}

DrawerShapeInfo* URoundDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new RoundDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    UEllipse circle;
    if (GetCircle(circle))
        p_info->m_pCircle = new UEllipse(circle);
    return p_info;
}

bool URoundDrawer::Save(UShapePersistObject*& p_shape) const
{
    // A zero circle returns before a record is created, so p_shape stays as it was.
    const ULine diameter = GetDiameterLine();
    if (diameter.IsEmpty())
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistEllipse();
    const UPoint centre = GetPoints()[size_t(GetCurState())];
    p_shape->AllocPoints(3);
    int n_at = 0;
    // Load relies on this order: the centre first, then the two ends whose distance is the
    // diameter.
    for (const UPoint& p : {centre, diameter.GetStart(), diameter.GetEnd()})
        p_shape->m_pScreenPoints[n_at++] = {p.GetX(), p.GetY()};
    return true;
}

bool URoundDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum != 3 || p_shape->m_pScreenPoints == nullptr)
        return false;
    const UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    // The diameter's length, whatever the image did to its direction.
    const double diameter = std::hypot(double(p[2].x - p[1].x), double(p[2].y - p[1].y));
    // Ends at (10, 10) and (13, 14) give 5. A length that rounds to 0 is refused, which is why the
    // zero flag can be cleared below.
    if (std::lround(diameter) < 1)
        return false;
    m_fDiamPixels = float(diameter);
    m_bZero = false;
    RestorePoints({UPoint(p[0].x, p[0].y)});
    MarkFinished();
    return true;
}
