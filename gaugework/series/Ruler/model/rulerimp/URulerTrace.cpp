#include "URulerTrace.h"

#include "TraceDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "UDrawerKeenTrace.h"
#include "UDrawerTrace.h"
#include "UGUID.h"
#include "UGraphObject.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UPointExport.h"
#include "URulerLineBase.h"
#include "UMail.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCross.h"
#include "URulerInfo.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int32_t kPerimeter = 9;
constexpr int32_t kArea = 10;
constexpr int32_t kHistogram = 12;
const UPoint kDefaultPos(480, 300);
constexpr const char* kOnDoing = "on_doing";
constexpr float kTolerance = 1e-6F;
constexpr int32_t kKeenTraceType = 156;
// The definition items of the automatic trace's long and short axes.
constexpr int32_t kLongAxisItem = 120244;
constexpr int32_t kShortAxisItem = 120245;
} // namespace

URulerTrace::URulerTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    if (IsKeenTrace())
    {
        const UGUID* p_img = GetViewImage();
        const int32_t n_op = GetMeasOpId();
        m_pTraceDrawer = new UDrawerKeenTrace(this, p_img != nullptr ? *p_img : UGUID(0),
                                              UMeasOpResultTools::IsInDispSet(n_op, kLongAxisItem),
                                              UMeasOpResultTools::IsInDispSet(n_op, kShortAxisItem));
    }
    else
        m_pTraceDrawer = new UDrawerTrace(this, true);
    AttachObserver(m_pTraceDrawer, 1);
    m_pTraceDrawer->SetPenStyle(LINE_TYPE(0));
    m_pTraceDrawer->SetClosedContour(CheckResultType(kArea) || CheckResultType(kHistogram) ||
                                     CheckResultType(kPerimeter));
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pTraceDrawer->SetStarkSize(p_preset != nullptr ? p_preset->GetCursorSize() : 0);
    // The cursor follows the hand and every place it goes is the trace: it
    // is not put aside after any click, the first one included, which would
    // draw the detour into the path.
    m_bDefaultAutoReposit = false;
    SetAutoReposit(false);
    ApplyCursorShapeMng(m_pTraceDrawer, m_info);
    BindDrawer(m_pTraceDrawer);
}

URulerTrace::~URulerTrace()
{
    delete m_pShellDrawer;
    m_pShellDrawer = nullptr;
    // The single-drawer base deletes the main drawer.
    m_pTraceDrawer = nullptr;
}

void URulerTrace::ChangeColor(uint32_t n_rgb)
{
    USingleOutlinerRuler::ChangeColor(n_rgb);
    if (m_pShellDrawer != nullptr && GetUIProxy() != nullptr)
        GetUIProxy()->ChangeShellColor(n_rgb);
}

void URulerTrace::ChangeColor(RULER_COLOR_TYPE e_type)
{
    USingleOutlinerRuler::ChangeColor(e_type);
    if (m_pShellDrawer != nullptr && GetUIProxy() != nullptr)
        GetUIProxy()->ChangeShellColor(e_type);
}

void URulerTrace::SetShellElement(bool b_show)
{
    m_bShellElement = b_show;
    SetGuiElement(s_nShellElement, &m_bShellElement);
}

void URulerTrace::Shell(bool b_show, float f_thickness, bool b_force)
{
    SetShowShell(b_show);
    if (!b_show)
    {
        SetShellElement(false);
        SetShellThickness(f_thickness);
        return;
    }
    if (!m_strShellMethod.empty())
    {
        const bool b_go = IsFinished() ? b_force : (b_force || m_strShellMethod == kOnDoing);
        if (!b_go)
            return;
    }
    float f_scale = 0.0F;
    ParentRequest(s_nReqDistanceScale, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&f_scale)));
    const float f_pixels = std::fabs(f_scale) > kTolerance ? f_thickness / f_scale : 0.0F;
    SetShellElement(std::fabs(f_thickness) > kTolerance);
    if (m_pShellDrawer != nullptr)
        m_pShellDrawer->Shell(m_pTraceDrawer, f_pixels);
    SetShellThickness(f_thickness);
}

void URulerTrace::RealTimeShell()
{
    if (m_pShellDrawer == nullptr)
        return;
    bool b_show = true;
    const bool b_follows = m_strShellMethod.empty() || (!IsFinished() && m_strShellMethod == kOnDoing);
    if (m_bShellConfigured && b_follows)
        b_show = std::fabs(GetShellThickness()) > kTolerance;
    Shell(b_show, GetShellThickness(), false);
}

void URulerTrace::Shadow(URuler* p_source, UPoint offset)
{
    URulerLineBase::ShadowOn(this, m_pOutliner, p_source, offset);
}

void URulerTrace::RealTimeShadow(URuler* p_source, UPoint offset, bool b_show)
{
    URulerLineBase::RealTimeShadowOn(this, m_pOutliner, p_source, offset, b_show);
}

void URulerTrace::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    if (m_pShellDrawer == nullptr || pp_infos == nullptr || n_count < 1)
        return;
    auto* p_record = dynamic_cast<TraceDrawerShapeInfo*>(pp_infos[0]);
    if (p_record == nullptr)
        return;
    const UErose* p_shell = m_pShellDrawer->GetEroseData();
    delete p_record->m_pSecondTrace;
    p_record->m_pSecondTrace = p_shell != nullptr ? new UErose(*p_shell) : nullptr;
    p_record->m_bShell = IsShowShell();
}

bool URulerTrace::IsClosedContour() const
{
    return m_pTraceDrawer != nullptr && m_pTraceDrawer->IsClosedContour();
}

bool URulerTrace::IsKeenTrace() const
{
    return static_cast<int32_t>(m_info.m_eRulerType) == kKeenTraceType;
}

bool URulerTrace::IsViewImageLive()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
        return false;
    const UGUID* p_guid = GetViewImage();
    return p_img->IsImgRealTime(p_guid != nullptr ? *p_guid : UGUID(0));
}

void URulerTrace::MouseLBDown(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    // The automatic trace follows the edges of one frame; the histogram
    // reads the pixels. A live image would give neither.
    if (IsKeenTrace() && IsViewImageLive())
    {
        ShowFreezeWarning();
        UMail::MessageBeHandled(p_msg);
        return;
    }
    if (CheckResultType(kHistogram) && !CheckImageFrozen())
    {
        UMail::MessageBeHandled(p_msg);
        return;
    }
    if (ClosesOnNoPixel(static_cast<int16_t>(p_msg->LParam & 0xFFFF),
                        static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF)))
    {
        DropNoPixel();
        UMail::MessageBeHandled(p_msg);
        return;
    }
    USingleOutlinerRuler::MouseLBDown(p_msg);
}

bool URulerTrace::ClosesOnNoPixel(int x, int y)
{
    const UDrawerTrace* p_drawer = m_pTraceDrawer;
    if (p_drawer == nullptr || IsKeenTrace() || !IsClosedContour() || !IsSelected() || !IsStarted() ||
        IsFinished() || IsReActived() || p_drawer->IsShellOnly() || p_drawer->IsFinished() ||
        p_drawer->IsSuspended() || p_drawer->GetCurState() != p_drawer->GetLastState())
        return false;
    // The spectrum and ECG views take clicks in a region of their own only.
    const int n_view = GetViewTypeOfView();
    if (n_view == s_nViewD || n_view == s_nViewECG)
        return false;
    return !UAreaCalcSteps::TraceHoldsAPixel(p_drawer->EndedAt(x, y));
}

void URulerTrace::DropNoPixel()
{
    // The first step back takes the trace off (its results go with it),
    // the second backs the ruler out to wait for a new trace.
    SimulateMouseRBDown(nullptr);
    if (IsStarted())
        SimulateMouseRBDown(nullptr);
    RealTimeShell();
    PublishMessage(s_nPubTraceNotTaken, s_nNotTakenNoPixel, static_cast<long long>(m_info.m_eRulerType));
}

void URulerTrace::MouseLBDoubleClick(UMessage* p_msg)
{
    if (p_msg == nullptr || !IsSelected())
        return;
    if (!IsKeenTrace())
    {
        MouseLBDown(p_msg);
        return;
    }
    // The automatic trace closes its outline on a double click.
    if (IsStarted() && m_pTraceDrawer != nullptr)
        m_pTraceDrawer->OnMouseLBDoubleDown(static_cast<int16_t>(p_msg->LParam & 0xFFFF),
                                             static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF));
    UMail::MessageBeHandled(p_msg);
}

UPoint URulerTrace::TraceEnd(int n_end) const
{
    const UErose* p_trace = m_pTraceDrawer != nullptr ? m_pTraceDrawer->GetEroseData() : nullptr;
    if (p_trace == nullptr || p_trace->GetPointNum() < 1)
        return kDefaultPos;
    return n_end == 0 ? p_trace->GetPoints()[0] : p_trace->GetPoints()[p_trace->GetPointNum() - 1];
}

UPoint URulerTrace::GetStartPos()
{
    return TraceEnd(0);
}

UPoint URulerTrace::GetEndPos()
{
    return TraceEnd(1);
}

bool URulerTrace::IsFinishing()
{
    // The trace drawer finishes on a click in any state after the first:
    // a closed trace is finishing once it is closed, an open one may end
    // wherever it is once it has begun.
    return IsClosedContour() ? IsFinished() : IsStarted();
}

bool URulerTrace::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

void URulerTrace::OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd)
{
    ApplyLineSettings(cmd, m_pTraceDrawer);
    std::string str_method;
    if (cmd.GetText("shell_thickness_method", str_method))
    {
        m_strShellMethod = str_method;
        m_bShellConfigured = true;
        if (m_pShellDrawer == nullptr)
        {
            m_pShellDrawer = new UDrawerTrace(this, true);
            AttachShellObserver(m_pShellDrawer, 1);
            m_pShellDrawer->SetToLastState();
        }
    }
    ApplyShellThicknessSettings(cmd);
    bool b_close = false;
    if (cmd.GetBool("shape_need_close", b_close) && b_close)
    {
        if (m_pTraceDrawer != nullptr)
            m_pTraceDrawer->SetClosedContour(true);
        if (m_pShellDrawer != nullptr)
            m_pShellDrawer->SetClosedContour(true);
    }
}

void URulerTrace::ParseCommand(URulerCmd* p_cmd)
{
    if (p_cmd == nullptr || ApplyNamedCommand(p_cmd))
        return;
    URulerCross::PlaceByPointLocate(this, p_cmd);
}
