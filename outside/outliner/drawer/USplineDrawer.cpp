#include "USplineDrawer.h"

#include "IOutlinerEventHandler.h"
#include "SplineDrawerShapeInfo.h"
#include "UPersistSpline.h"

#include <algorithm>

namespace
{
// The curve refuses a limit this low; the drawer keeps its own limit.
constexpr int kLeastCurveLimit = 4;
} // namespace

USplineDrawer::USplineDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas, bool b_closed,
                             int n_ctrl_points)
    : UOutliner(p_handler, std::max(n_ctrl_points, 1)), m_pCanvas(p_canvas), m_bClosed(b_closed)
{
}

int USplineDrawer::GetCtrPointNum() const
{
    return IsFinished() ? GetCurState() + 1 : GetCurState();
}

std::unique_ptr<USpline> USplineDrawer::MakeCurve() const
{
    const std::vector<UPoint>& points = GetPoints();
    // The fixed points, and the cursor while the shape is being drawn.
    const size_t n_used = std::min(points.size(), size_t(GetCurState() + 1));
    if (!IsFinished() && GetCurState() == GetFirstState())
        return nullptr;
    auto p_curve = std::make_unique<USpline>(std::max(GetCtrPointLimit() + 1, kLeastCurveLimit), m_bClosed);
    for (size_t i = 0; i < n_used; ++i)
    {
        // A point on the one before it adds nothing (the cursor right after
        // a click stands on the point just fixed).
        if (i > 0 && points[i] == points[i - 1])
            continue;
        p_curve->AddVetex(points[i]);
    }
    if (p_curve->GetCountOfCtrlPts() < 2)
        return nullptr;
    return p_curve;
}

bool USplineDrawer::OnMouseLBDown(int x, int y)
{
    if (IsFinished() || IsSuspended() || GetCurState() < 2)
        return UOutliner::OnMouseLBDown(x, y);
    CorrectCursorPos(x, y);
    const UPoint last = GetPoints()[size_t(GetCurState() - 1)];
    if (last.GetX() != x || last.GetY() != y)
        return UOutliner::OnMouseLBDown(x, y);
    // A click on the last control point ends the spline there.
    BackToLastState();
    MarkFinished();
    NotifyObservers();
    if (GetEventHandler() != nullptr)
    {
        GetEventHandler()->OnNotifyOutlinerStatus(this, SHAPEDRAW_FINISHED);
        GetEventHandler()->OnOutlinerFinished(this);
    }
    return true;
}

void USplineDrawer::SetToLastState()
{
    if (IsFinished() && GetCurState() < GetLastState())
    {
        NotifyObservers();
        return;
    }
    UOutliner::SetToLastState();
}

DrawerShapeInfo* USplineDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new SplineDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    std::unique_ptr<USpline> p_curve = MakeCurve();
    if (p_curve != nullptr)
    {
        p_info->m_nCtrlPtsNum = int16_t(p_curve->GetCountOfCtrlPts());
        p_info->m_pSpline = p_curve.release();
    }
    return p_info;
}

UShapePersistObject* USplineDrawer::NewPersistObject() const
{
    return new UPersistSpline(static_cast<int16_t>(GetCtrPointLimit()), m_bClosed);
}

bool USplineDrawer::Save(UShapePersistObject*& p_shape) const
{
    return StoreShape(p_shape, [this] { return NewPersistObject(); }, {}, {});
}

bool USplineDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 0, stored))
        return false;
    RestoreStoredShape(stored);
    NotifyObservers();
    return true;
}
