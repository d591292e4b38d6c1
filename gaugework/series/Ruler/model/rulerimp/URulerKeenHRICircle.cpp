#include "URulerKeenHRICircle.h"

#include "UKeenHRICircleDrawer.h"
#include "UMail.h"
#include "UMessage.h"
#include "URulerInfo.h"
#include "URulerLinesLocate.h"

#include <cstdint>

namespace
{
constexpr int32_t kUploadCursor = 0;
constexpr int32_t kUploadDiameterA = 1;
constexpr int32_t kUploadDiameterB = 2;

bool HasPosition(const UPoint& p)
{
    return p.GetX() != 0 && p.GetY() != 0;
}
} // namespace

URulerKeenHRICircle::URulerKeenHRICircle(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    float f_mm_per_pixel = 0.0F;
    ParentRequest(s_nReqDistanceScale, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&f_mm_per_pixel)));
    m_pCirclesDrawer = new UKeenHRICircleDrawer(this, f_mm_per_pixel);
    AttachObserver(m_pCirclesDrawer, 1);
    m_pCirclesDrawer->SetPenStyle(1, 1, 1);
    ApplyCursorShapeMng(m_pCirclesDrawer, m_info);
    BindDrawer(m_pCirclesDrawer);
}

URulerKeenHRICircle::~URulerKeenHRICircle()
{
    m_pCirclesDrawer = nullptr;
}

void URulerKeenHRICircle::MouseLBDown(UMessage* p_msg)
{
    // The mean grey level of either circle needs a frozen image.
    if (RefuseLiveImage({185, 191}, p_msg))
        return;
    USingleOutlinerRuler::MouseLBDown(p_msg);
    Upload();
}

bool URulerKeenHRICircle::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

bool URulerKeenHRICircle::TempNeedUpdated()
{
    return true;
}

void URulerKeenHRICircle::HandleFirstPointMove(UPoint) {}

void URulerKeenHRICircle::OnRotate(int16_t n_direction, int16_t n_amount)
{
    USingleOutlinerRuler::OnRotate(n_direction, n_amount);
    Upload();
}

void URulerKeenHRICircle::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerLinesLocate*>(p_cmd);
    if (p_locate == nullptr || m_pCirclesDrawer == nullptr || p_locate->GetLines() == nullptr ||
        p_locate->GetLineCount() < 2)
        return;
    ApplyChannel();
    if (IsTemp())
    {
        ParentRequest(s_nReqFinishedClickable, 0, 0);
        SetMouseTransparent(false);
        SetCanvasTransparent(true);
    }
    const ULine a = p_locate->GetLines()[0];
    const ULine b = p_locate->GetLines()[1];
    m_pCirclesDrawer->UpdateCircleA(a.GetStart().GetX(), a.GetEnd());
    if (HasPosition(a.GetEnd()))
    {
        SimulateOnMouseMove(a.GetEnd());
        m_bStarted = true;
    }
    m_pCirclesDrawer->UpdateCircleB(b.GetStart().GetX(), b.GetEnd());
    // The cursor goes to the second circle, which keeps the first one
    // where it was placed; the results take in the second circle.
    if (HasPosition(b.GetEnd()))
    {
        SetCursorPos(b.GetEnd().GetX(), b.GetEnd().GetY());
        OnShapeUpdated(m_pCirclesDrawer);
    }
}

void URulerKeenHRICircle::OnChange(UMessage* p_msg)
{
    if (m_bCursorInValidRegion)
    {
        if (m_pOutliner != nullptr)
            m_pOutliner->OnChangeAnchor();
        OutputShadowUnlessShadow();
        SetCursorLastPosi(GetCursorPosi());
        SendMouseMoveMessage();
    }
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
}

void URulerKeenHRICircle::Upload()
{
    if (m_info.m_pOwner == nullptr || m_pCirclesDrawer == nullptr)
        return;
    m_ptUploaded = GetCursorPosi();
    m_info.m_pOwner->UploadData(kUploadCursor, static_cast<int64_t>(reinterpret_cast<intptr_t>(&m_ptUploaded)));
    m_info.m_pOwner->UploadData(kUploadDiameterA, m_pCirclesDrawer->GetDiamA());
    m_info.m_pOwner->UploadData(kUploadDiameterB, m_pCirclesDrawer->GetDiamB());
}
