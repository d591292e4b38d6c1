#include "URulerAutoNT.h"

#include "ULayoutInfoFile.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMetricsManager.h"
#include "UNTAutoRulerDrawer.h"
#include "URulerIMT.h"

#include <cmath>

namespace
{
// The box side in pixels for a side in millimetres.
int16_t SidePixels(float f_mm, float f_scale)
{
    if (!(f_scale > 0.0F))
        return static_cast<int16_t>(f_mm);
    const float f_pixels = std::trunc(f_mm / f_scale);
    return static_cast<int16_t>(f_pixels < 32767.0F ? f_pixels : 32767.0F);
}
} // namespace

URulerAutoNT::URulerAutoNT(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    const float f_scale = URulerIMT::ViewDistanceScale(this);
    const UGUID* p_img = GetViewImage();
    m_pNTDrawer = new UNTAutoRulerDrawer(this, SidePixels(10.0F, f_scale), SidePixels(6.0F, f_scale),
                                         p_img != nullptr ? *p_img : UGUID(0));
    AttachObserver(m_pNTDrawer, 1);
    ApplyDistancePenStyle(this, m_pNTDrawer);
    ApplyCursorShapeMng(m_pNTDrawer, m_info);
    BindDrawer(m_pNTDrawer);
}

URulerAutoNT::~URulerAutoNT()
{
    m_pNTDrawer = nullptr;
}

void URulerAutoNT::ChangeColor(RULER_COLOR_TYPE e_type)
{
    uint32_t n_rgb = 0xFFFFFF;
    if (static_cast<int>(e_type) == 0)
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        n_rgb = p_preset != nullptr ? p_preset->GetActiveRulerColor() : 0;
    }
    else if (static_cast<int>(e_type) == 1)
        n_rgb = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("IMT_RULER_FINISHED_COLOR"));
    URuler::ChangeColor(n_rgb);
    if (m_pNTDrawer != nullptr)
        m_pNTDrawer->ChangeNTMarkColor(n_rgb);
}

void URulerAutoNT::MouseLBDown(UMessage* p_msg)
{
    if (p_msg != nullptr && m_pNTDrawer != nullptr && URulerIMT::IsRegionOnImage(this, m_pNTDrawer->GetROI(), false))
        USingleOutlinerRuler::MouseLBDown(p_msg);
}

void URulerAutoNT::OnChange(UMessage*)
{
    if (!m_bCursorInValidRegion)
        return;
    ApplyChannel();
    if (!m_bStarted)
    {
        SetMouseTransparent(false);
        SetCanvasTransparent(true);
        m_bStarted = true;
        CaptureMouse();
        HandleFirstPointFixed();
    }
    if (m_pOutliner != nullptr)
        m_pOutliner->OnChangeAnchor();
    if (!IsShadowRuler())
        OutputShadow(m_bStarted);
}

void URulerAutoNT::CollectMeasCase()
{
    UMetricsManager::Instance()->IncreaseMachineInfo("Use_Case_Keen_NT", 1);
}
