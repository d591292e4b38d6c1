/*
 * Connects one spectrum drawer to the single-drawer ruler base and turns a locate command into a
 * simulated left press, so a commanded point takes the same path as a click.
 */
#include "URulerVelo.h"

#include "UDrawerVelo.h"
#include "URulerPointLocate.h"

URulerVelo::URulerVelo(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    auto* p_drawer = new UDrawerVelo(this, 0);
    AttachObserver(p_drawer, 0);
    p_drawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(p_drawer, m_info);
    BindDrawer(p_drawer);
}

void URulerVelo::MouseMove(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

ENUMCURSORSTRATEGYTYPE URulerVelo::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerVelo::HandleFirstPointMove(UPoint point)
{
    HandleFirstPointMoveInPW(point);
}

void URulerVelo::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerPointLocate*>(p_cmd);
    // Commands of another kind, and a null command, fail the cast and are ignored. A point outside
    // the region is dropped silently too.
    if (p_locate == nullptr)
        return;
    const UPoint& point = p_locate->GetPoint();
    if (GetMeasRegion().PtInRect(point.GetX(), point.GetY()))
        SimulateOnMouseLBDown(point);
}
