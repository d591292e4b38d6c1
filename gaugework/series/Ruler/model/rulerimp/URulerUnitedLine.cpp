/*
 * Wires one united-line drawer into the single-drawer ruler base, passing the shared angle from
 * owner to drawer class and back. The angle is set before the drawer is built, so the drawer's
 * constructor already finds it.
 */
#include "URulerUnitedLine.h"

#include "UPointExport.h"
#include "URulerCanvas.h"
#include "UUnitedLineDrawer.h"

URulerUnitedLine::URulerUnitedLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    if (m_info.m_pOwner != nullptr)
        UUnitedLineDrawer::m_ncurAngle = static_cast<int16_t>(m_info.m_pOwner->GetParallelAngle());
    // Without a UI proxy the canvas is null, and the cast then hands the drawer a null point
    // export.
    URulerCanvas* p_canvas = GetUIProxy() != nullptr ? GetUIProxy()->GetCanvas() : nullptr;
    m_pUnitedLineDrawer = new UUnitedLineDrawer(this, dynamic_cast<UPointExport*>(p_canvas));
    AttachObserver(m_pUnitedLineDrawer, 0);
    m_pUnitedLineDrawer->SetPenStyle(static_cast<LINE_TYPE>(0));
    ApplyCursorShapeMng(m_pUnitedLineDrawer, m_info);
    BindDrawer(m_pUnitedLineDrawer);
}

URulerUnitedLine::~URulerUnitedLine()
{
    if (m_info.m_pOwner != nullptr)
        m_info.m_pOwner->SaveParallelAngle(UUnitedLineDrawer::m_ncurAngle);
    m_pUnitedLineDrawer = nullptr;
}

bool URulerUnitedLine::IsInRect(const URect& rect)
{
    return m_pUnitedLineDrawer != nullptr && m_pUnitedLineDrawer->IsInRect(rect);
}

bool URulerUnitedLine::IsCursorAutoReposit()
{
    return false;
}
