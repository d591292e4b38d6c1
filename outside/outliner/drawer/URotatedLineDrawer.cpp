/*
 * Holds a line as a centre and an angle, and projects each clicked point onto it to get the two
 * ends of a diameter. The ends live in m_aEnds, apart from the clicked points of the base class,
 * and m_nEnds tells how many of them count. Turning the line projects the marked ends again, and
 * the shape info and the record are both built from them.
 */
#include "URotatedLineDrawer.h"

#include "IOutlinerEventHandler.h"
#include "InnerDiameterDrawerShapeInfo.h"
#include "UPersistRotatedLine.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979;

int16_t Pixel(double v)
{
    return static_cast<int16_t>(std::lround(v));
}
} // namespace

URotatedLineDrawer::URotatedLineDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas, int n_kind)
    : UOutliner(p_handler, 2)
{
}

void URotatedLineDrawer::SetAngleAndPosi(int16_t n_angle, const UPoint& center)
{
    // The second remainder brings negative angles into 0 to 359: -30 becomes 330, and 370 becomes
    // 10.
    m_nAngle = static_cast<int16_t>(((n_angle % 360) + 360) % 360);
    m_ptCenter = center;
    NotifyObservers();
}

ULine URotatedLineDrawer::GetXAxis() const
{
    const double t = m_nAngle * kPi / 180.0;
    const double half = m_nXAxisLen / 2.0;
    const double dx = std::cos(t) * half;
    // Screen y grows downward, so the sine is negated to turn toward the top. With length 100,
    // angle 90 and centre (200, 150) the line runs from (200, 200) to (200, 100).
    const double dy = -std::sin(t) * half;
    return ULine(Pixel(m_ptCenter.GetX() - dx), Pixel(m_ptCenter.GetY() - dy), Pixel(m_ptCenter.GetX() + dx),
                 Pixel(m_ptCenter.GetY() + dy));
}

UPoint URotatedLineDrawer::OnLine(const UPoint& point) const
{
    const double t = m_nAngle * kPi / 180.0;
    const double ux = std::cos(t);
    const double uy = -std::sin(t);
    // The signed distance from the centre along the unit direction. At angle 0 with centre (100,
    // 100), the point (130, 80) gives 30 and lands on (130, 100).
    const double along = (point.GetX() - m_ptCenter.GetX()) * ux + (point.GetY() - m_ptCenter.GetY()) * uy;
    return UPoint(Pixel(m_ptCenter.GetX() + along * ux), Pixel(m_ptCenter.GetY() + along * uy));
}

void URotatedLineDrawer::OnPointSet(int n_state, const UPoint& point)
{
    // Keeps the index within the two slots of m_aEnds.
    if (n_state < 0 || n_state > 1)
        return;
    m_aEnds[n_state] = OnLine(point);
    // The count follows the state, so setting the first end again drops the second.
    m_nEnds = n_state + 1;
}

bool URotatedLineDrawer::OnRotate(int n_amount)
{
    if (n_amount == 0 || IsFinished() || IsSuspended())
        return false;
    SetAngleAndPosi(static_cast<int16_t>(m_nAngle + n_amount), m_ptCenter);
    // The marked ends stay on the turned line.
    for (int i = 0; i < m_nEnds; ++i)
        m_aEnds[i] = OnLine(m_aEnds[i]);
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

DrawerShapeInfo* URotatedLineDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new InnerDiameterDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    if (m_nEnds == 2)
    {
        p_info->m_innerLine = ULine(m_aEnds[0], m_aEnds[1]);
        // Two marked ends are not enough; the line between them must not be empty either.
        p_info->m_bValid = !p_info->m_innerLine.IsEmpty();
        p_info->m_fInnerDiameter = p_info->m_innerLine.Length();
    }
    return p_info;
}

bool URotatedLineDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistRotatedLine();
    // The centre takes slot 0 and the ends follow, so a record has one to three points.
    p_shape->AllocPoints(1 + m_nEnds);
    p_shape->m_pScreenPoints[0] = {m_ptCenter.GetX(), m_ptCenter.GetY()};
    for (int i = 0; i < m_nEnds; ++i)
        p_shape->m_pScreenPoints[i + 1] = {m_aEnds[i].GetX(), m_aEnds[i].GetY()};
    p_shape->ResetAngle(int(m_nAngle));
    return true;
}

bool URotatedLineDrawer::Load(const UShapePersistObject* p_shape)
{
    // These tests come before the first assignment, so a refused record changes nothing.
    if (p_shape == nullptr || p_shape->m_nPointNum < 1 || p_shape->m_nPointNum > 3 ||
        p_shape->m_pScreenPoints == nullptr)
        return false;
    m_nAngle = static_cast<int16_t>(((p_shape->GetAngle() % 360) + 360) % 360);
    m_ptCenter = UPoint(p_shape->m_pScreenPoints[0].x, p_shape->m_pScreenPoints[0].y);
    m_nEnds = p_shape->m_nPointNum - 1;
    std::vector<UPoint> points;
    for (int i = 0; i < m_nEnds; ++i)
    {
        m_aEnds[i] = UPoint(p_shape->m_pScreenPoints[i + 1].x, p_shape->m_pScreenPoints[i + 1].y);
        points.push_back(m_aEnds[i]);
    }
    if (!points.empty())
        RestorePoints(points);
    if (m_nEnds == 2)
        MarkFinished();
    return true;
}
