/*
 * Installs an acceleration drawer at construction and leaves the finish test, first-point handling
 * and cursor strategy to inherited helpers.
 */
#include "URulerAcceleration.h"

#include "UDrawerAcceleration.h"

URulerAcceleration::URulerAcceleration(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    auto* p_drawer = new UDrawerAcceleration(this);
    AttachObserver(p_drawer, 0);
    p_drawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(p_drawer, m_info);
    BindDrawer(p_drawer);
}

void URulerAcceleration::MouseMove(UMessage* p_msg)
{
    // The base processes the move first, so the help info is refreshed after the cursor has been
    // dealt with.
    USingleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

bool URulerAcceleration::IsFinishing()
{
    return IsFinishingInPW();
}

ENUMCURSORSTRATEGYTYPE URulerAcceleration::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerAcceleration::HandleFirstPointMove(UPoint point)
{
    HandleFirstPointMoveInPW(point);
}
