/*
 * Builds a spline drawer on top of the spectrum-mark base and replaces its finish test with one
 * that counts the control points of the curve.
 */
#include "URulerPWSpline.h"

#include "UMeasPresetInfoAccessor.h"
#include "UPointExport.h"
#include "URulerCanvas.h"
#include "URulerInfo.h"
#include "URulerUIProxy.h"
#include "USplinePWDrawer.h"

URulerPWSpline::URulerPWSpline(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerPWMark(p_parent, n_id, info, p_port)
{
    // A limit below 1 means none was set: 0 gives 50, while 20 stays 20.
    const int n_points = info.m_nAutoTraceCtrlPointLimit < 1 ? s_nDefaultCtrlPoints : info.m_nAutoTraceCtrlPointLimit;
    auto* p_canvas = GetUIProxy() != nullptr ? dynamic_cast<UPointExport*>(GetUIProxy()->GetCanvas()) : nullptr;
    m_pSplineDrawer = new USplinePWDrawer(this, p_canvas, n_points);
    // The base's pointer refers to the same object, so GetPWMarkDrawer returns the spline drawer.
    m_pPWMarkDrawer = m_pSplineDrawer;
    AttachObserver(m_pSplineDrawer, 0);
    m_pSplineDrawer->SetPenStyle(8, 7, 1);
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pSplineDrawer->SetStarkSize(p_preset != nullptr ? p_preset->GetCursorSize() : 0);
    ApplyCursorShapeMng(m_pSplineDrawer, m_info);
    BindDrawer(m_pSplineDrawer);
}

bool URulerPWSpline::IsFinishing()
{
    // One control point makes no curve, so finishing starts at two.
    return m_pSplineDrawer != nullptr && m_pSplineDrawer->GetCurveCtrlPointNum() > 1;
}
