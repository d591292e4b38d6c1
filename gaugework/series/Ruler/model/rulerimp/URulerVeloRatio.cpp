/*
 * Sets up two spectrum drawers with the same pen and cursor setup and binds them to the
 * multiple-drawer base, which runs the measurement.
 */
#include "URulerVeloRatio.h"

#include "UDrawerVelo.h"

URulerVeloRatio::URulerVeloRatio(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    m_pFirstDrawer = new UDrawerVelo(this, 0);
    m_pSecondDrawer = new UDrawerVelo(this, 1);
    for (UDrawerVelo* p_drawer : {m_pFirstDrawer, m_pSecondDrawer})
    {
        AttachObserver(p_drawer, 0);
        p_drawer->SetPenStyle(8, 7, 1);
        ApplyCursorShapeMng(p_drawer, m_info);
    }
    // The base takes up to four drawers; the two slots not needed here are null.
    BindDrawers(m_pFirstDrawer, m_pSecondDrawer, nullptr, nullptr);
}

URulerVeloRatio::~URulerVeloRatio()
{
    // Only the pointers are cleared here; deleting the drawers as well would free them twice.
    m_pFirstDrawer = nullptr;
    m_pSecondDrawer = nullptr;
}

void URulerVeloRatio::MouseMove(UMessage* p_msg)
{
    UMultipleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

ENUMCURSORSTRATEGYTYPE URulerVeloRatio::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerVeloRatio::HandleFirstPointMove(UPoint point)
{
    HandleFirstPointMoveInPW(point);
}
