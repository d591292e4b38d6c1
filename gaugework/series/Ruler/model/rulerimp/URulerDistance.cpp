/*
 * Runs a two-anchor distance on one drawer and turns a line-locate command into simulated input.
 * ParseCommand just unpacks the two points; the static PlaceByLineLocate does the checks and
 * drives whichever ruler it is given.
 */
#include "URulerDistance.h"

#include "UDistanceDrawer.h"
#include "UMeasPresetInfoAccessor.h"
#include "URulerLineBase.h"
#include "URulerLineLocate.h"

URulerDistance::URulerDistance(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    m_pDistanceDrawer = new UDistanceDrawer(this);
    AttachObserver(m_pDistanceDrawer, 0);
    ApplyCursorShapeMng(m_pDistanceDrawer, m_info);
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    // Without a preset accessor the line display stays off.
    m_pDistanceDrawer->m_bLineDisplay = p_preset != nullptr && p_preset->IsLineDisplay();
    m_pDistanceDrawer->SetPenStyle(8, 8, 1);
    BindDrawer(m_pDistanceDrawer);
}

URulerDistance::~URulerDistance()
{
    // The single-drawer base deletes the drawer.
    m_pDistanceDrawer = nullptr;
}

UPoint URulerDistance::GetStartPos()
{
    return URulerLineBase::LineEndOf(m_pOutliner, 0);
}

UPoint URulerDistance::GetEndPos()
{
    return URulerLineBase::LineEndOf(m_pOutliner, 1);
}

bool URulerDistance::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

void URulerDistance::PlaceByLineLocate(URuler* p_ruler, const UPoint& start, const UPoint& end)
{
    if (p_ruler == nullptr || start == end)
        return;
    // Both ends are tested before the first click, since a refusal after it would leave the ruler
    // started with one anchor.
    if (!p_ruler->IsInMeasRegion(start.GetX(), start.GetY()) || !p_ruler->IsInMeasRegion(end.GetX(), end.GetY()))
        return;
    p_ruler->SetCursorPos(start.GetX(), start.GetY());
    p_ruler->SimulateOnMouseLBDown(start);
    // The end point gets a move and no click, so this step does not fix the second anchor.
    p_ruler->SimulateOnMouseMove(end);
}

void URulerDistance::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerLineLocate*>(p_cmd);
    if (p_locate == nullptr)
        return;
    PlaceByLineLocate(this, p_locate->GetFirstPoint(), p_locate->GetSecondPoint());
}
