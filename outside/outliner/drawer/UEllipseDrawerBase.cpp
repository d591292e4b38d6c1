/*
 * Turns the placed points, or an ellipse set as a shell, into one ellipse that drawing, snapshots
 * and further shells read through GetEllipse. While the shell flag is set the placed points are
 * ignored, even when the shell is empty. Save writes four points for a shell, and Load takes a
 * count of four as the sign of one.
 */
#include "UEllipseDrawerBase.h"

#include "EllipseDrawerShapeInfo.h"
#include "UPersistEllipse.h"

#include <cmath>

UEllipseDrawerBase::UEllipseDrawerBase(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 3) {}

bool UEllipseDrawerBase::GetEllipse(UEllipse& ellipse) const
{
    if (m_bShellShape)
    {
        if (m_shell.IsEmpty())
            return false;
        ellipse = m_shell;
        return true;
    }
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() < 2)
        return false;
    const ULine axis(points[0], points[1]);
    if (axis.IsEmpty())
        return false;
    float half_b = 0.0F;
    if (points.size() >= 3)
    {
        // The distance of the width point from the line of the first axis.
        const double ax = points[1].GetX() - points[0].GetX();
        const double ay = points[1].GetY() - points[0].GetY();
        const double px = points[2].GetX() - points[0].GetX();
        const double py = points[2].GetY() - points[0].GetY();
        // The cross product divided by the axis length is the distance: for an axis (0, 0) to (10,
        // 0) and a width point (3, 4) it is 40 / 10 = 4. The empty-axis test above keeps the
        // divisor from being zero.
        half_b = float(std::fabs(ax * py - ay * px) / std::hypot(ax, ay));
    }
    // With two points half_b is still 0 and the result is true all the same, so DrawShape also
    // checks for the third point before it draws the outline.
    ellipse.CreateEllipse(axis, half_b);
    return true;
}

void UEllipseDrawerBase::DrawShape(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr || IsErased())
        return;
    UEllipse ellipse;
    const bool b_ellipse = GetEllipse(ellipse);
    if (m_bShellShape)
    {
        if (b_ellipse && !ellipse.IsEmpty())
            DrawPenShape(p_canvas, ellipse);
        return;
    }
    const std::vector<UPoint>& points = GetPoints();
    if (points.empty() || !HasPlacedPoint())
    {
        DrawMarks(p_canvas);
        return;
    }
    if (b_ellipse && points.size() >= 3 && !ellipse.IsEmpty())
        DrawPenShape(p_canvas, ellipse);
    // With two points the axis is all there is to show; from the third point on it is drawn only
    // when m_bSaveLine is set.
    if (points.size() == 2 || (points.size() >= 2 && m_bSaveLine))
        DrawPenLine(p_canvas, points[0], points[1]);
    for (size_t i = 0; i < points.size() && i < 2; ++i)
        DrawAnchorMark(p_canvas, points[i]);
    DrawMarks(p_canvas);
    DrawLabel(p_canvas, points.front());
}

DrawerShapeInfo* UEllipseDrawerBase::GetDrawerShapeInfo() const
{
    auto* p_info = new EllipseDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    UEllipse ellipse;
    if (GetEllipse(ellipse))
        p_info->m_pEllipse = new UEllipse(ellipse);
    p_info->m_bTwoAxis = m_bTwoAxes;
    return p_info;
}

bool UEllipseDrawerBase::Save(UShapePersistObject*& p_shape) const
{
    // Refused before anything is allocated, so the caller's pointer stays as it was.
    if (m_bShellShape && m_shell.IsEmpty())
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistEllipse();
    if (!m_bShellShape)
    {
        StorePoints(*p_shape, 3);
        return true;
    }
    const ULine a = m_shell.GetA();
    const ULine b = m_shell.GetB();
    p_shape->AllocPoints(4);
    int n_at = 0;
    for (const UPoint& p : {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()})
        p_shape->m_pScreenPoints[n_at++] = {p.GetX(), p.GetY()};
    return true;
}

bool UEllipseDrawerBase::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum != 4 || p_shape->m_pScreenPoints == nullptr)
    {
        if (!RestoreStoredPoints(p_shape, 3))
            return false;
        // The shell is dropped only once the points are restored, so a failed load keeps it.
        m_bShellShape = false;
        m_shell = UEllipse();
        return true;
    }
    const UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    UEllipse shell;
    shell.SetEllipse(UPoint(p[0].x, p[0].y), UPoint(p[1].x, p[1].y), UPoint(p[2].x, p[2].y), UPoint(p[3].x, p[3].y));
    if (shell.IsEmpty())
        return false;
    Shell(shell);
    return true;
}

void UEllipseDrawerBase::ClearEllipse()
{
    ClearShapeInfo();
    m_bShellShape = false;
    m_shell = UEllipse();
}

void UEllipseDrawerBase::Shell(const UEllipseDrawerBase* p_main, float f_pixels)
{
    if (p_main == nullptr || p_main == this)
        return;
    UEllipse main;
    UEllipse shell;
    if (p_main->GetEllipse(main))
    {
        const ULine a = main.GetA();
        const float half_a = main.ALength() / 2.0F;
        const float half_b = main.BLength() / 2.0F;
        // Both semi-axes must keep at least one pixel: with half_b 5 and f_pixels -5 nothing is
        // left, and the shell stays empty.
        if (half_a + f_pixels >= 1.0F && half_b + f_pixels >= 1.0F && half_a > 0.0F)
        {
            // The first axis lengthened at both ends along its direction.
            const double ux = (a.GetEnd().GetX() - a.GetStart().GetX()) / double(main.ALength());
            const double uy = (a.GetEnd().GetY() - a.GetStart().GetY()) / double(main.ALength());
            const auto end = [&](const UPoint& p, double sign) {
                // Adding 0.5 before floor rounds halves upwards for negative coordinates too: -2.5
                // becomes -2. An axis from (10, 50) to (50, 50) widened by 5 runs from (5, 50) to
                // (55, 50).
                return UPoint(int16_t(std::floor(p.GetX() + sign * ux * f_pixels + 0.5)),
                              int16_t(std::floor(p.GetY() + sign * uy * f_pixels + 0.5)));
            };
            shell.CreateEllipse(ULine(end(a.GetStart(), -1.0), end(a.GetEnd(), 1.0)), half_b + f_pixels);
        }
    }
    // Reached with an empty shell too, so a consumed ellipse replaces whatever an earlier shell
    // showed.
    Shell(shell);
}

void UEllipseDrawerBase::Shell(const UEllipse& ellipse)
{
    m_shell = ellipse;
    m_bShellShape = true;
    SetToLastState();
    MarkFinished();
    // Observers are told last, when the shell is in place and the drawer is finished.
    NotifyObservers();
}
