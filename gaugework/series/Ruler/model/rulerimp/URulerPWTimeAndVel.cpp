/*
 * Runs a time drawer and a velocity drawer as one ruler, both set up alike and bound in that
 * order. The multiple-drawer base moves from one to the other, and finishing is tied to the last
 * of them.
 */
#include "URulerPWTimeAndVel.h"

#include "UDrawerVelo.h"
#include "UTimeDrawer.h"

URulerPWTimeAndVel::URulerPWTimeAndVel(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    m_pTimeDrawer = new UTimeDrawer(this);
    m_pVeloDrawer = new UDrawerVelo(this, 0);
    for (UOutliner* p_drawer : {static_cast<UOutliner*>(m_pTimeDrawer), static_cast<UOutliner*>(m_pVeloDrawer)})
    {
        AttachObserver(p_drawer, 0);
        p_drawer->SetPenStyle(8, 7, 1);
        ApplyCursorShapeMng(p_drawer, m_info);
    }
    BindDrawers(m_pTimeDrawer, m_pVeloDrawer, nullptr, nullptr);
}

URulerPWTimeAndVel::~URulerPWTimeAndVel()
{
    m_pTimeDrawer = nullptr;
    m_pVeloDrawer = nullptr;
}

bool URulerPWTimeAndVel::IsFinishing()
{
    // Being on the spectrum is not enough: the ruler must be started, unfinished and already on
    // its last drawer.
    return m_pOutliner != nullptr && IsStarted() && !IsFinished() && IsFinishingInPW() &&
           m_pOutliner == GetLastDrawer();
}

ENUMCURSORSTRATEGYTYPE URulerPWTimeAndVel::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

bool URulerPWTimeAndVel::IsInRect(const URect& rect)
{
    // Both shapes must lie in the rectangle; a missing drawer does not count against it.
    return (m_pTimeDrawer == nullptr || m_pTimeDrawer->IsInRect(rect)) &&
           (m_pVeloDrawer == nullptr || m_pVeloDrawer->IsInRect(rect));
}
