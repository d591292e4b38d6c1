#include "URulerPWMark.h"

namespace
{
long long ParamOf(int32_t* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

URulerPWMark::URulerPWMark(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    // The cursor stays where the hand leaves it on the spectrum.
    SetDefaultAutoReposit(false);
    ReadSpectrumParams();
}

void URulerPWMark::ReadSpectrumParams()
{
    m_bVRevert = RequestToParent(s_nReqVRevert, 0, 0) != 0;
    int32_t n_base = 0;
    RequestToParent(s_nReqBaseLine, 0, ParamOf(&n_base));
    m_nBaseLine = n_base;
}

void URulerPWMark::MouseMove(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

ENUMCURSORSTRATEGYTYPE URulerPWMark::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerPWMark::HandleFirstPointMove(UPoint point)
{
    HandleFirstPointMoveInPW(point);
}

void URulerPWMark::SetConcernedParamInDrawer(_ChangedParam_Type e_change)
{
    // Following a new time stamp keeps the spectrum as it was.
    if (e_change != CHANGED_MOVE_BY_TIME_STAMP)
        ReadSpectrumParams();
}
