/*
 * Keeps the centre as point 0 with the landmarks behind it, and works out the reference line from
 * that centre and the static angle each time it is needed. Turning one drawer's line or loading a
 * record therefore changes the line of every drawer of this kind, though OnRotate notifies through
 * the turned drawer alone. Save and Load carry the angle along with the points.
 */
#include "UUnitedLineDrawer.h"

#include "IOutlinerEventHandler.h"
#include "UPersistPoints.h"
#include "UnitedLineDrawerShapeInfo.h"

#include <algorithm>
#include <cmath>

int16_t UUnitedLineDrawer::m_ncurAngle = 0;

namespace
{
// The clamp comes first, so a line end beyond the 16-bit range stops at the limit instead of
// wrapping in the cast.
int16_t Clamp16(double v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}
} // namespace

UUnitedLineDrawer::UUnitedLineDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas)
    : UOutliner(p_handler, 1 + s_nMaxLandmarks), m_pCanvas(p_canvas)
{
}

// A C++ remainder can be negative, hence the added 180 and second remainder: -1 gives 179, and 180
// gives 0, which is the same undirected line.
int16_t UUnitedLineDrawer::NormalAngle(int n_angle)
{
    return static_cast<int16_t>(((n_angle % 180) + 180) % 180);
}

ULine UUnitedLineDrawer::GetRefLine() const
{
    if (GetPoints().empty())
        return ULine();
    const UPoint c = GetPoints().front();
    const double a = NormalAngle(m_ncurAngle) * 3.14159265358979323846 / 180.0;
    const double dx = s_nHalfLength * std::cos(a);
    // Screen y grows downwards, so the minus makes angles run anticlockwise: at 90 degrees dy is
    // -150 and the line's end lies above the centre.
    const double dy = -s_nHalfLength * std::sin(a);
    return ULine(Clamp16(c.GetX() - dx), Clamp16(c.GetY() - dy), Clamp16(c.GetX() + dx), Clamp16(c.GetY() + dy));
}

int UUnitedLineDrawer::GetLandmarkCount() const
{
    // The centre is not a landmark; the floor gives 0 rather than -1 when there are no points.
    return std::max(int(GetPoints().size()) - 1, 0);
}

bool UUnitedLineDrawer::OnRotate(int n_amount)
{
    // Only the line being placed turns.
    if (n_amount == 0 || IsFinished() || IsSuspended() || GetCurState() != GetFirstState())
        return false;
    m_ncurAngle = NormalAngle(int(m_ncurAngle) + n_amount);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UUnitedLineDrawer::IsInRect(const URect& rect) const
{
    if (GetPoints().empty() || (GetCurState() == GetFirstState() && !IsFinished()))
        return false;
    const ULine ref = GetRefLine();
    if (!rect.PtInRect(ref.GetStart().GetX(), ref.GetStart().GetY()) ||
        !rect.PtInRect(ref.GetEnd().GetX(), ref.GetEnd().GetY()))
        return false;
    return std::all_of(GetPoints().begin() + 1, GetPoints().end(),
                       [&](const UPoint& p) { return rect.PtInRect(p.GetX(), p.GetY()); });
}

DrawerShapeInfo* UUnitedLineDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new UnitedLineDrawerShapeInfo();
    if (GetPoints().empty())
        return p_info;
    p_info->m_vecPoints.assign(GetPoints().begin() + 1, GetPoints().end());
    p_info->m_nPointNum = int32_t(p_info->m_vecPoints.size());
    p_info->m_pRefLine = new ULine(GetRefLine());
    return p_info;
}

bool UUnitedLineDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (GetPoints().empty())
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistPoints();
    StorePoints(*p_shape);
    p_shape->ResetAngle(int(m_ncurAngle));
    return true;
}

bool UUnitedLineDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_pScreenPoints == nullptr || p_shape->m_nPointNum < 1 ||
        p_shape->m_nPointNum > 1 + s_nMaxLandmarks)
        return false;
    std::vector<UPoint> points;
    for (int i = 0; i < p_shape->m_nPointNum; ++i)
        points.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
    m_ncurAngle = NormalAngle(p_shape->GetAngle());
    RestorePoints(points);
    // One landmark is enough to finish a loaded shape, even below the limit of four; a centre
    // alone is not marked finished here.
    if (points.size() > 1)
        MarkFinished();
    return true;
}

void UUnitedLineDrawer::DrawMarks(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr || GetPoints().empty())
        return;
    const ULine ref = GetRefLine();
    DrawPenLine(p_canvas, ref.GetStart(), ref.GetEnd());
}
