/*
 * Couples a pressure half-time drawer to the base line of the view. ReadBaseLine fetches the row
 * and writes it straight into the drawer, once at construction and again on parameter changes
 * other than a time-stamp move. The spectrum checks are the base's shared ones.
 */
#include "URulerMVPht.h"

#include "UMVPhtDrawer.h"

namespace
{
long long ParamOf(int32_t* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

URulerMVPht::URulerMVPht(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    m_pMVPhtDrawer = new UMVPhtDrawer(this);
    AttachObserver(m_pMVPhtDrawer, 0);
    m_pMVPhtDrawer->SetPenStyle(8, 7, 1);
    // This has to follow the creation of the drawer: with a null drawer ReadBaseLine would drop
    // the value it fetched.
    ReadBaseLine();
    ApplyCursorShapeMng(m_pMVPhtDrawer, m_info);
    BindDrawer(m_pMVPhtDrawer);
}

void URulerMVPht::ReadBaseLine()
{
    // If the parent writes nothing, the drawer gets row 0.
    int32_t n_base = 0;
    RequestToParent(s_nReqBaseLine, 0, ParamOf(&n_base));
    if (m_pMVPhtDrawer != nullptr)
        m_pMVPhtDrawer->m_nBaseLine = n_base;
}

void URulerMVPht::MouseMove(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

bool URulerMVPht::IsFinishing()
{
    return IsFinishingInPW();
}

ENUMCURSORSTRATEGYTYPE URulerMVPht::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerMVPht::HandleFirstPointMove(UPoint point)
{
    HandleFirstPointMoveInPW(point);
}

void URulerMVPht::SetConcernedParamInDrawer(_ChangedParam_Type e_change)
{
    // Following a new time stamp keeps the image's base line.
    if (e_change != CHANGED_MOVE_BY_TIME_STAMP)
        ReadBaseLine();
}
