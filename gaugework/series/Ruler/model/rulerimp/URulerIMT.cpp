/*
 * Sets up a measuring box and guards its start. A click passes a chain of checks on the view and
 * the image, then a check of the box against the image, and only then reaches the base class.
 * Distance scale and image are asked of the parent view through numbered requests that carry
 * pointers as integers. IsRegionOnImage and ViewDistanceScale are static and take the ruler as an
 * argument, so other rulers can use them too.
 */
#include "URulerIMT.h"

#include "NLSTranslate.h"
#include "UBasicControllerInterface.h"
#include "UException.h"
#include "UIMTDrawer.h"
#include "ULayoutInfoFile.h"
#include "UMail.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMessage.h"
#include "UMetricsManager.h"
#include "USelectionPromptManager.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr int kReqFlipped = 27073;
constexpr int kReqRotated = 27074;
constexpr int kReqImageAtPoint = 26312;

// Requests carry one integer, so an address is sent as a number; the variable behind it must live
// until the request returns.
long long ToParam(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// Marks the click as handled after showing the text. As it returns void, a caller can refuse and
// leave in one return statement.
void Warn(const char* sz_text, UMessage* p_msg)
{
    ZufMessageBox(NLSTranslate(const_cast<char*>(sz_text)), NLSTranslate(const_cast<char*>("Warning")));
    UMail::MessageBeHandled(p_msg);
}
} // namespace

float URulerIMT::ViewDistanceScale(URuler* p_ruler)
{
    float f_scale = 0.0F;
    p_ruler->RequestToParent(s_nReqDistanceScale, 0, ToParam(&f_scale));
    return f_scale;
}

URulerIMT::URulerIMT(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    float f_width = s_fDefaultROIWidth;
    // A missing owner and a width of zero or less both leave the default in place.
    if (m_info.m_pOwner != nullptr && m_info.m_pOwner->GetROIWidth() > 0.0F)
        f_width = m_info.m_pOwner->GetROIWidth();
    bool b_near_wall = false;
    // Qualifier 1 selects the near wall and 2 leaves the flag false; any other value is reported
    // by the assertion.
    switch (UMeasParamMng::GetInstance()->GetMeasWallQualifier())
    {
    case 1:
        b_near_wall = true;
        break;
    case 2:
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
    const UGUID* p_img = GetViewImage();
    m_pIMTDrawer = new UIMTDrawer(this, f_width, ViewDistanceScale(this), GetMeasRegion(), b_near_wall,
                                  p_img != nullptr ? *p_img : UGUID(0));
    AttachObserver(m_pIMTDrawer, 1);
    ApplyDistancePenStyle(this, m_pIMTDrawer);
    ApplyCursorShapeMng(m_pIMTDrawer, m_info);
    BindDrawer(m_pIMTDrawer);
}

URulerIMT::~URulerIMT()
{
    m_pIMTDrawer = nullptr;
}

void URulerIMT::ChangeColor(RULER_COLOR_TYPE e_type)
{
    // White stays for every type other than 0 and 1, which read their colours from the layout
    // file.
    uint32_t n_rgb = 0xFFFFFF;
    if (static_cast<int>(e_type) == 0)
        n_rgb = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("RULER_ACTIVE_COLOR"));
    else if (static_cast<int>(e_type) == 1)
        n_rgb = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("IMT_RULER_FINISHED_COLOR"));
    URuler::ChangeColor(n_rgb);
    // The trace has a canvas of its own, which needs the same colour passed on separately.
    if (m_pIMTDrawer != nullptr)
        m_pIMTDrawer->ChangeTraceCanvasColor(n_rgb);
}

void URulerIMT::MouseLBDown(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    // The checks stop at the first that fails, so one click brings up at most one message.
    if (RequestToParent(s_nReqFrameBinding, 0, 0) == 0)
        return Warn("you should freeze the image", p_msg);
    if (RequestToParent(kReqFlipped, 0, 0) != 0)
        return Warn("Can not measure on filp image", p_msg);
    if (RequestToParent(kReqRotated, 0, 0) != 0)
        return Warn("Can not measure on rotation image", p_msg);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID* p_guid = GetViewImage();
    // Without an image interface this check is skipped, but the click still goes no further,
    // because IsRegionOnImage needs the interface as well.
    if (p_img != nullptr && !p_img->IsSupportIMT(p_guid != nullptr ? *p_guid : UGUID(0)))
        return Warn("Only linear array supports IMT", p_msg);
    // A box that does not lie wholly on the image is dropped silently.
    if (m_pIMTDrawer != nullptr && IsRegionOnImage(this, m_pIMTDrawer->GetROI(), true))
        USingleOutlinerRuler::MouseLBDown(p_msg);
}

bool URulerIMT::IsRegionOnImage(URuler* p_ruler, const URect& region, bool b_short_centre)
{
    if (p_ruler == nullptr || p_ruler->GetUIProxy() == nullptr || !region.In(p_ruler->GetUIProxy()->GetBoundRect()))
        return false;
    // Right and bottom are taken as one past the last pixel: a box from 100 to 200 is tested at
    // columns 100 and 199.
    const int n_right = region.Right() - 1;
    const int n_bottom = region.Bottom() - 1;
    std::vector<UPoint> corners{
        UPoint(static_cast<int16_t>(region.Left()), static_cast<int16_t>(region.Top())),
        UPoint(static_cast<int16_t>(n_right), static_cast<int16_t>(region.Top())),
        UPoint(static_cast<int16_t>(region.Left()), static_cast<int16_t>(n_bottom)),
        UPoint(static_cast<int16_t>(n_right), static_cast<int16_t>(n_bottom)),
    };
    UPoint centre;
    if (b_short_centre)
    {
        // Both ways agree on ordinary positive coordinates but can round differently below zero:
        // from -5 to 2 this gives -5 + 7 / 2 = -2, while the other branch gives -3 / 2 = -1.
        const auto n_left = static_cast<int16_t>(region.Left());
        const auto n_top = static_cast<int16_t>(region.Top());
        centre = UPoint(static_cast<int16_t>(n_left + static_cast<int16_t>(region.Right() - n_left) / 2),
                        static_cast<int16_t>(n_top + static_cast<int16_t>(region.Bottom() - n_top) / 2));
    }
    else
        centre = UPoint(static_cast<int16_t>((region.Left() + region.Right()) / 2),
                        static_cast<int16_t>((region.Top() + region.Bottom()) / 2));
    // Here the reply itself is the address of the image's id, and the centre is only input. A
    // reply of 0 means no image under the centre, and the region is refused.
    const auto* p_image = reinterpret_cast<const UGUID*>(
        static_cast<intptr_t>(p_ruler->RequestToParent(kReqImageAtPoint, 0, ToParam(&centre))));
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_image != nullptr && p_img != nullptr && p_img->IsPointSetInImgRegion(*p_image, &corners);
}

void URulerIMT::CollectMeasCase()
{
    UMetricsManager::Instance()->IncreaseMachineInfo("Use_Case_IMT", 1);
}

void URulerIMT::SetConcernedParamInDrawer(_ChangedParam_Type)
{
    // Which parameter changed does not matter; the scale is read afresh each time, as the drawer
    // keeps its own copy from construction.
    if (m_pIMTDrawer != nullptr)
        m_pIMTDrawer->m_fDistanceScale = ViewDistanceScale(this);
}

bool URulerIMT::OnGetValue(int n_kind, void* p_value)
{
    // Kind 0 is an input here: the box moves to the given point. The hip and joint rulers write
    // their position into the point instead.
    if (n_kind == 0 && p_value != nullptr)
        SimulateOnMouseMove(*static_cast<const UPoint*>(p_value));
    return false;
}
