/*
 * Outlines a region or a length with one spline drawer, which the constructor builds from the
 * ruler's record and hands to the base through AttachObserver and BindDrawer. Mouse presses go on
 * to the base unless the histogram needs a frozen image first. The questions about finishing and
 * hit testing are answered by the drawer, while shadows and placement by command use the static
 * helpers of URulerLineBase and URulerCross.
 */
#include "URulerSpline.h"

#include "UMail.h"
#include "UPointExport.h"
#include "URulerCanvas.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "URulerCross.h"
#include "URulerInfo.h"
#include "URulerLineBase.h"
#include "URulerUIProxy.h"
#include "USplineDrawer.h"

namespace spline_ruler
{
constexpr int32_t kHistogram = 12;
constexpr int32_t kOpenSplineType = 31;
constexpr int32_t kDefaultCtrlPoints = 24;
} // namespace spline_ruler

URulerSpline::URulerSpline(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    // A limit below 1 counts as none: 0 or -5 gives 24, while 1 or 40 is taken as it is.
    const int n_points =
        info.m_nTraceCtrlPointLimit < 1 ? spline_ruler::kDefaultCtrlPoints : info.m_nTraceCtrlPointLimit;
    auto* p_canvas = GetUIProxy() != nullptr ? dynamic_cast<UPointExport*>(GetUIProxy()->GetCanvas()) : nullptr;
    // Only type 31 stays open; every other type that reaches this class gets a closed curve.
    const bool b_closed = static_cast<int32_t>(info.m_eRulerType) != spline_ruler::kOpenSplineType;
    m_pSplineDrawer = new USplineDrawer(this, p_canvas, b_closed, n_points);
    AttachObserver(m_pSplineDrawer, 0);
    m_pSplineDrawer->SetPenStyle(LINE_TYPE(0));
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pSplineDrawer->SetStarkSize(p_preset != nullptr ? p_preset->GetCursorSize() : 0);
    // The cursor stays where the hand put the last control point.
    m_bDefaultAutoReposit = false;
    ApplyCursorShapeMng(m_pSplineDrawer, m_info);
    BindDrawer(m_pSplineDrawer);
}

URulerSpline::~URulerSpline()
{
    // The single-drawer base deletes the drawer.
    m_pSplineDrawer = nullptr;
}

void URulerSpline::MouseLBDown(UMessage* p_msg)
{
    // The histogram reads the pixels: a live image would give one frame's.
    if (p_msg != nullptr && CheckResultType(spline_ruler::kHistogram) && !CheckImageFrozen())
    {
        // Marked as handled and not passed on, so the base places no control point for this press.
        UMail::MessageBeHandled(p_msg);
        return;
    }
    USingleOutlinerRuler::MouseLBDown(p_msg);
}

bool URulerSpline::IsFinishing()
{
    // One control point makes no curve, so finishing needs at least two.
    return m_pSplineDrawer != nullptr && m_pSplineDrawer->GetCtrPointNum() > 1;
}

bool URulerSpline::IsInRect(const URect& rect)
{
    return m_pSplineDrawer != nullptr && m_pSplineDrawer->IsInRect(rect);
}

void URulerSpline::Shadow(URuler* p_source, UPoint offset)
{
    URulerLineBase::ShadowOn(this, m_pOutliner, p_source, offset);
}

void URulerSpline::RealTimeShadow(URuler* p_source, UPoint offset, bool b_show)
{
    URulerLineBase::RealTimeShadowOn(this, m_pOutliner, p_source, offset, b_show);
}

void URulerSpline::ParseCommand(URulerCmd* p_cmd)
{
    URulerCross::PlaceByPointLocate(this, p_cmd);
}
