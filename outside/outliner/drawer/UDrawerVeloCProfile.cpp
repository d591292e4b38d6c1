/*
 * Draws a row of values as a curve in a rectangle, beside a two-ended line with a cursor angle.
 * DrawVelProfile stores values and rectangle together before it notifies observers, and DrawMarks
 * works out the scale afresh from that pair on each call. The snapshot carries the line, points
 * and angle but not the curve.
 */
#include "UDrawerVeloCProfile.h"

#include "UPersistVeloCProfile.h"
#include "VeloCProfileDrawerShapeInfo.h"

#include <algorithm>
#include <cmath>

UDrawerVeloCProfile::UDrawerVeloCProfile(IOutlinerEventHandler* p_handler, UPointExport* p_canvas)
    : UTwoAnchorDrawer(p_handler), m_pCanvas(p_canvas)
{
}

UPoint UDrawerVeloCProfile::GetPosi() const
{
    return GetPoints().empty() ? UPoint(0, 0) : GetPoints().back();
}

void UDrawerVeloCProfile::DrawVelProfile(const std::vector<float>& profile, const URect& graph)
{
    m_vecProfile = profile;
    m_rcProfile = graph;
    NotifyObservers();
}

bool UDrawerVeloCProfile::OnRotate(int n_amount)
{
    if (IsFinished() || IsSuspended())
        return false;
    m_nCursorAngle = static_cast<int16_t>(((m_nCursorAngle + n_amount) % 360 + 360) % 360);
    NotifyObservers();
    return true;
}

DrawerShapeInfo* UDrawerVeloCProfile::GetDrawerShapeInfo() const
{
    auto* p_info = new VeloCProfileDrawerShapeInfo();
    ULine line;
    if (GetLine(line))
        p_info->m_profileLine = line;
    p_info->m_vecPoints = GetPoints();
    p_info->m_scanLine = m_scanLine;
    p_info->m_nCursorAngle = m_nCursorAngle;
    return p_info;
}

UShapePersistObject* UDrawerVeloCProfile::NewPersistObject() const
{
    return new UPersistVeloCProfile();
}

namespace
{
bool IsMeasured(float f_value)
{
    return std::isfinite(f_value) && std::fabs(f_value) <= 1e15F;
}
} // namespace

void UDrawerVeloCProfile::DrawMarks(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr || m_vecProfile.empty() || m_rcProfile.IsEmpty())
        return;
    const int left = m_rcProfile.Left();
    const int width = m_rcProfile.Right() - left;
    // Right and Bottom count as exclusive. With Top 10 and Bottom 31 the middle is row 20 and half
    // is 10, so the curve stays in rows 10 to 30.
    const int middle = m_rcProfile.Top() + (m_rcProfile.Bottom() - m_rcProfile.Top() - 1) / 2;
    const int half = (m_rcProfile.Bottom() - m_rcProfile.Top() - 1) / 2;
    DrawPenLine(p_canvas, UPoint(int16_t(left), int16_t(middle)), UPoint(int16_t(left + width - 1), int16_t(middle)));
    double largest = 0.0;
    for (const float f_value : m_vecProfile)
    {
        if (IsMeasured(f_value))
            largest = std::max(largest, std::fabs(double(f_value)));
    }
    const size_t n = m_vecProfile.size();
    const auto at = [&](size_t i) {
        // A lone value sits on the left column, which also avoids dividing by n - 1 = 0. With
        // width 101 and five values, the third lands 50 columns from the left.
        const int x = n == 1 ? left : left + int(int64_t(i) * (width - 1) / int64_t(n - 1));
        // A largest value of 0 gives a flat line instead of a division by zero. With largest 0.5
        // and half 10, -0.25 gives -5, five rows below the middle.
        const long rise = largest > 0.0 ? std::lround(double(m_vecProfile[i]) * half / largest) : 0;
        return UPoint(int16_t(x), int16_t(middle - rise));
    };
    for (size_t i = 0; i < n; ++i)
    {
        if (!IsMeasured(m_vecProfile[i]))
            continue;
        const bool b_prev = i > 0 && IsMeasured(m_vecProfile[i - 1]);
        const bool b_next = i + 1 < n && IsMeasured(m_vecProfile[i + 1]);
        // A segment is drawn from its left value, so the last value of a run needs nothing more.
        if (b_next)
            DrawPenLine(p_canvas, at(i), at(i + 1));
        else if (!b_prev)
            // A value alone between gaps is a dot.
            DrawPenLine(p_canvas, at(i), at(i));
    }
}
