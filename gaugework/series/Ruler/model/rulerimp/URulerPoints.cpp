/*
 * Wires a points drawer to the single-drawer base with automatic cursor repositioning off by
 * default; all other behaviour is inherited.
 */
#include "URulerPoints.h"

#include "UDrawerPoints.h"

URulerPoints::URulerPoints(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    SetDefaultAutoReposit(false);
    auto* p_drawer = new UDrawerPoints(this);
    AttachObserver(p_drawer, 0);
    p_drawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(p_drawer, m_info);
    BindDrawer(p_drawer);
}
