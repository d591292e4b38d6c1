/*
 * Configures one angle drawer from the ruler info, then lets that drawer decide when the
 * measurement finishes and the inherited outliner decide rectangle hits.
 */
#include "URulerAngleNew.h"

#include "UAngleDrawer.h"
#include "URulerInfo.h"

#include <cstdint>

namespace
{
constexpr int32_t kClockwiseAngle = 143;
} // namespace

URulerAngleNew::URulerAngleNew(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    m_pAngleDrawer = new UAngleDrawer(this);
    AttachObserver(m_pAngleDrawer, 0);
    m_pAngleDrawer->SetPenStyle(static_cast<LINE_TYPE>(2));
    m_pAngleDrawer->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pAngleDrawer, m_info);
    // Read once here, from the result types requested in info.
    m_pAngleDrawer->SetClockwiseAngleShown(info.CheckResultType(kClockwiseAngle));
    BindDrawer(m_pAngleDrawer);
}

URulerAngleNew::~URulerAngleNew()
{
    m_pAngleDrawer = nullptr;
}

bool URulerAngleNew::IsFinishing()
{
    // A finished ruler answers false, whatever the drawer still reports.
    return !IsFinished() && m_pAngleDrawer != nullptr && m_pAngleDrawer->IsFinishing();
}

bool URulerAngleNew::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}
