/*
 * Sets up a multi-point drawer and leaves the rest to the single-drawer base: the finish test, the
 * cursor strategy and the first-point move are handed to its shared methods, and each mouse move
 * also refreshes the help text.
 */
#include "URulerMP.h"

#include "UMutilPointDrawer.h"

URulerMP::URulerMP(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    auto* p_drawer = new UMutilPointDrawer(this, 3);
    AttachObserver(p_drawer, 0);
    p_drawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(p_drawer, m_info);
    BindDrawer(p_drawer);
}

void URulerMP::MouseMove(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

bool URulerMP::IsFinishing()
{
    return IsFinishingInPW();
}

ENUMCURSORSTRATEGYTYPE URulerMP::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerMP::HandleFirstPointMove(UPoint point)
{
    HandleFirstPointMoveInPW(point);
}
