#include "URulerTrace.h"

#include "UDrawerTrace.h"
#include "UMail.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCross.h"
#include "URulerInfo.h"

namespace
{
constexpr const char* kQACommand = "AurelMSCQA";
constexpr int32_t kPerimeter = 9;
constexpr int32_t kArea = 10;
constexpr int32_t kHistogram = 12;
const UPoint kDefaultPos(480, 300);
} // namespace

URulerTrace::URulerTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    m_pTraceDrawer = new UDrawerTrace(this, true);
    AttachObserver(m_pTraceDrawer, 1);
    m_pTraceDrawer->SetPenStyle(LINE_TYPE(0));
    m_pTraceDrawer->SetClosedContour(CheckResultType(kArea) || CheckResultType(kHistogram) ||
                                     CheckResultType(kPerimeter));
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pTraceDrawer->SetStarkSize(p_preset != nullptr ? p_preset->GetCursorSize() : 0);
    // The cursor follows the hand: it is not put back after each point.
    m_bDefaultAutoReposit = false;
    ApplyCursorShapeMng(m_pTraceDrawer, m_info);
    BindDrawer(m_pTraceDrawer);
}

URulerTrace::~URulerTrace()
{
    m_pTraceDrawer = nullptr;
}

bool URulerTrace::IsClosedContour() const
{
    return m_pTraceDrawer != nullptr && m_pTraceDrawer->IsClosedContour();
}

void URulerTrace::MouseLBDown(UMessage* p_msg)
{
    // The histogram reads the pixels: a live image would give one frame's.
    if (p_msg != nullptr && CheckResultType(kHistogram) && !CheckImageFrozen())
    {
        UMail::MessageBeHandled(p_msg);
        return;
    }
    USingleOutlinerRuler::MouseLBDown(p_msg);
}

void URulerTrace::MouseLBDoubleClick(UMessage* p_msg)
{
    if (IsSelected())
        MouseLBDown(p_msg);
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
    int32_t n_color = 0;
    if (cmd.GetInt("ruler_color", n_color) && m_pTraceDrawer != nullptr)
    {
        m_pTraceDrawer->ChangeColor(uint32_t(n_color), -1);
        if (GetUIProxy() != nullptr)
            GetUIProxy()->SetRulerColorMap(RulerColorMap{{int32_t(RULER_COLOR_INACTIVE), uint32_t(n_color)}});
    }
    float f_width = 0.0F;
    if (cmd.GetFloat("ruler_line_width", f_width))
        SetDrawerPenLineWidth(f_width);
    int32_t n_mode = 0;
    if (cmd.GetInt("re_activation_mode", n_mode) && m_pOutliner != nullptr)
        m_pOutliner->SetReActivationMode(n_mode);
    int32_t n_output = 0;
    if (cmd.GetInt("calc_output_result_on_finish", n_output))
        SetCalcOutputResultOnFinish(n_output != 0);
    bool b_close = false;
    if (cmd.GetBool("shape_need_close", b_close) && b_close && m_pTraceDrawer != nullptr)
        m_pTraceDrawer->SetClosedContour(true);
}

void URulerTrace::ParseCommand(URulerCmd* p_cmd)
{
    if (p_cmd == nullptr)
        return;
    if (!p_cmd->GetCmdName().empty())
    {
        if (p_cmd->GetCmdName() == kQACommand)
        {
            if (const auto* p_settings = dynamic_cast<const URulerAdditionalInfoCmd*>(p_cmd))
                OnApplyUserDefinedSetting(*p_settings);
        }
        return;
    }
    URulerCross::PlaceByPointLocate(this, p_cmd);
}
