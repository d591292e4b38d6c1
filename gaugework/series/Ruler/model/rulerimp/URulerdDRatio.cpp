#include "URulerdDRatio.h"

#include "UCircleDrawer.h"
#include "UException.h"
#include "UPointExport.h"
#include "URotatedLineDrawer.h"
#include "URulerCanvas.h"
#include "URulerUIProxy.h"

#include <cstdint>

namespace
{
constexpr int kReqRefreshCursor = 26167;

template <typename T> long long ParamOf(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

URulerdDRatio::URulerdDRatio(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    m_pCircleDrawer = new UCircleDrawer(this);
    auto* p_canvas = GetUIProxy() != nullptr ? dynamic_cast<UPointExport*>(GetUIProxy()->GetCanvas()) : nullptr;
    m_pRotatedLineDrawer = new URotatedLineDrawer(this, p_canvas, 1);
    AttachObserver(m_pCircleDrawer, 0);
    AttachObserver(m_pRotatedLineDrawer, 0);
    m_pCircleDrawer->SetPenStyle(3, 2, 1);
    m_pRotatedLineDrawer->SetPenStyle(3, 2, 1);
    m_pRotatedLineDrawer->SetDrawerPenStyle(static_cast<LINE_TYPE>(0));
    ApplyCursorShapeMng(m_pCircleDrawer, m_info);
    BindDrawers(m_pCircleDrawer, m_pRotatedLineDrawer, nullptr, nullptr);
}

URulerdDRatio::~URulerdDRatio()
{
    m_pCircleDrawer = nullptr;
    m_pRotatedLineDrawer = nullptr;
}

void URulerdDRatio::SimulateOnMouseLBDown(int x, int y)
{
    ApplyChannel();
    if (IsTemp())
    {
        SetMouseTransparent(false);
        SetCanvasTransparent(true);
        m_bStarted = true;
        CaptureMouse();
        if (m_pOutliner == nullptr || m_pOutliner != m_pCircleDrawer)
            UException::Assert("m_pActiveOutliner && m_pActiveOutliner == m_pCircleDrawer", "", __FILE__, __LINE__);
        ParentRequest(s_nReqDistanceScale, 0, ParamOf(&m_pCircleDrawer->m_fDisScale));
        ParentRequest(s_nReqMeasRegion, 0, ParamOf(&m_pCircleDrawer->m_rectCanvas));
        if (m_info.m_pOwner != nullptr)
            m_info.m_pOwner->OnRulerStart();
        HandleFirstPointFixed();
    }
    if (m_pOutliner != nullptr)
    {
        m_pOutliner->OnMouseLBDown(x, y);
        OutputShadowUnlessShadow();
    }
}

bool URulerdDRatio::IsFinishing()
{
    return m_pOutliner != nullptr && m_pOutliner == m_pRotatedLineDrawer &&
           m_pRotatedLineDrawer->GetCurState() == m_pRotatedLineDrawer->GetLastState();
}

void URulerdDRatio::ReActive(int x, int y)
{
    m_pOutliner = m_pRotatedLineDrawer;
    URuler::ReActive(x, y);
}

bool URulerdDRatio::IsInRect(const URect& rect)
{
    return m_pCircleDrawer->IsInRect(rect) && m_pRotatedLineDrawer->IsInRect(rect);
}

void URulerdDRatio::OnOutlinerFinished(UOutliner* p_drawer)
{
    UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);
    if (m_pOutliner != m_pRotatedLineDrawer)
        return;
    const UPoint center = m_pCircleDrawer->GetCircleCenter();
    const float diameter = m_pCircleDrawer->GetEllipse().GetA().Length();
    m_pRotatedLineDrawer->SetCenterPoint(center);
    m_pRotatedLineDrawer->SetRadius(diameter * 0.5F);
    m_pRotatedLineDrawer->SetXAxisLen(static_cast<int>(diameter * 1.4F));
    m_pRotatedLineDrawer->SetAngleAndPosi(0, center);
    m_pRotatedLineDrawer->DrawTipShapeByNeed(false);
    OnShapeUpdated(m_pRotatedLineDrawer);
}

void URulerdDRatio::ResetCursorStrategy()
{
    ParentRequest(kReqRefreshCursor, 0, 0);
}
