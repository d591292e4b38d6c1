#include "URulerAutoPWMark.h"

#include "UCommonAlgm.h"
#include "UException.h"
#include "UMail.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMessage.h"
#include "UPWAutoDataReader.h"
#include "UPWAutoTraceDrawer.h"
#include "URect.h"
#include "URulerCmd.h"
#include "URulerMeanTraceCmd.h"

namespace
{
template <typename T> long long ParamOf(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
constexpr int kObserverAutoTrace = 1;

struct RegionProbe
{
    UMeasImgInterface* pImg;
    UGUID img;
};

bool InSpectrum(void* p_ctx, int x, int y)
{
    auto* p_probe = static_cast<RegionProbe*>(p_ctx);
    return p_probe->pImg->IsInSpectrumRegion(p_probe->img, UPoint(int16_t(x), int16_t(y)));
}
} // namespace

URulerAutoPWMark::URulerAutoPWMark(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerPWMark(p_parent, n_id, info, p_port)
{
}

URulerAutoPWMark::~URulerAutoPWMark()
{
    UnSubscribeMessage(s_nMsgPwScope);
    // The single-drawer base deletes the drawer; the reader goes after it.
    m_pAutoDrawer = nullptr;
}

int URulerAutoPWMark::BaseLineLevel(const URect& rect, int32_t n_base_line, bool b_revert)
{
    return UCommonAlgm::CalcBaseLineLevel(b_revert, rect.Top(), rect.Bottom(), n_base_line);
}

URect URulerAutoPWMark::ReadImageRect()
{
    URect rect;
    RequestToParent(s_nReqMeasRegion, 0, ParamOf(&rect));
    return rect;
}

int URulerAutoPWMark::CurrentBaseLineLevel()
{
    return BaseLineLevel(ReadImageRect(), m_nBaseLine, m_bVRevert);
}

UGUID URulerAutoPWMark::ViewImage()
{
    const UGUID* p_guid = GetViewImage();
    if (p_guid == nullptr)
    {
        UException::Assert("p_guid", "", __FILE__, __LINE__);
        return UGUID(0);
    }
    return *p_guid;
}

void URulerAutoPWMark::InstallDrawer(UPWAutoTraceDrawer* p_drawer, std::unique_ptr<UPWAutoDataReader> p_reader)
{
    AttachObserver(p_drawer, kObserverAutoTrace);
    p_drawer->SetPWScope(UMeasParamMng::GetInstance()->GetPWScope());
    p_drawer->SetVRevertFlag(m_bVRevert);
    p_drawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(p_drawer, m_info);
    // Binding deletes the drawer it replaces, which may still point at the
    // old reader: that reader goes only afterwards.
    BindDrawer(p_drawer);
    m_pAutoDrawer = p_drawer;
    m_pPWMarkDrawer = p_drawer;
    m_pReader = std::move(p_reader);
}

void URulerAutoPWMark::CreateAutoTraceDrawer(const URulerInfo*)
{
    m_bVRevert = RequestToParent(s_nReqVRevert, 0, 0) != 0;
    const URect rect = ReadImageRect();
    const int n_level = BaseLineLevel(rect, m_nBaseLine, m_bVRevert);
    auto p_reader = std::make_unique<UPWAutoDataReader>(ViewImage(), m_bVRevert);
    auto* p_drawer = new UPWAutoTraceDrawer(this, n_level, rect, p_reader.get());
    InstallDrawer(p_drawer, std::move(p_reader));
    SubscribeMessage(s_nMsgPwScope);
}

void URulerAutoPWMark::HandleMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == s_nMsgPwScope && m_pAutoDrawer != nullptr)
    {
        // The trace is read again for the new scope where the cursor is.
        m_pAutoDrawer->SetPWScope(UMeasParamMng::GetInstance()->GetPWScope());
        const UPoint cursor = GetCursorPosi();
        m_pAutoDrawer->OnMouseMove(cursor.GetX(), cursor.GetY());
    }
    URulerPWMark::HandleMessage(p_msg);
}

void URulerAutoPWMark::MouseLBDown(UMessage* p_msg)
{
    // The envelopes of a live image change with every frame.
    if (CheckImageFrozen())
    {
        URulerPWMark::MouseLBDown(p_msg);
        return;
    }
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
}

int URulerAutoPWMark::SearchSpectrumEdge(const URect& rect, int n_mid, bool (*in_region)(void*, int, int),
                                         void* p_ctx)
{
    const int left = rect.Left();
    const int right = rect.Right();
    int edge = right;
    if (in_region(p_ctx, right, n_mid) || right - left <= 2)
        return edge;
    int lo = left;
    int hi = right;
    for (int n_probe = 0; n_probe < s_nMaxEdgeProbes; ++n_probe)
    {
        const int m = (lo + 1 + hi) / 2;
        if (in_region(p_ctx, m, n_mid))
            lo = m;
        else if (m - lo > 1)
            hi = m;
        else
            return lo;
    }
    return edge;
}

void URulerAutoPWMark::ExeCommand()
{
    if (GetRulerInfo().m_pOwner == nullptr)
        return;
    URulerCmd* p_cmd = QueryCommand();
    if (p_cmd == nullptr)
        return;
    ParseCommand(p_cmd);
    delete p_cmd;

    const URect rect = ReadImageRect();
    const int n_mid = (rect.Top() + rect.Bottom()) / 2;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
    {
        UException::Assert("img_interface", "", __FILE__, __LINE__);
        return;
    }
    RegionProbe probe{p_img, ViewImage()};
    const int edge = SearchSpectrumEdge(rect, n_mid, &InSpectrum, &probe);
    if (edge == rect.Left())
        return;
    // The trace spans the displayed spectrum from the left border on.
    SimulateOnMouseMove(rect.Left(), n_mid);
    SimulateOnMouseLBDown(rect.Left(), n_mid);
    SimulateOnMouseMove(edge - 1, n_mid);
}

void URulerAutoPWMark::SimulateOnMouseLBDown(int x, int y)
{
    if (m_pAutoDrawer != nullptr)
        m_pAutoDrawer->SetPWScope(UMeasParamMng::GetInstance()->GetPWScope());
    URulerPWMark::SimulateOnMouseLBDown(x, y);
}

bool URulerAutoPWMark::IsFinishing()
{
    return IsFinishingInPW();
}

void URulerAutoPWMark::SetConcernedParamInDrawer(_ChangedParam_Type e_change)
{
    if (e_change == CHANGED_MOVE_BY_TIME_STAMP)
        return;
    ReadSpectrumParams();
    if (m_pAutoDrawer == nullptr)
        return;
    m_pAutoDrawer->SetVRevertFlag(m_bVRevert);
    m_pAutoDrawer->SetBaseLineLevel(CurrentBaseLineLevel());
}

void URulerAutoPWMark::ParseCommand(URulerCmd* p_cmd)
{
    auto* p_mean = dynamic_cast<URulerMeanTraceCmd*>(p_cmd);
    if (p_mean != nullptr && m_pAutoDrawer != nullptr)
        m_pAutoDrawer->SetDrawMeanTrace(p_mean->IsDrawMeanTrace());
}
