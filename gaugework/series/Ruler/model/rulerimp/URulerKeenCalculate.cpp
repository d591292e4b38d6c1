/*
 * Sets up the drawer that outlines a structure under a circle and guards its input. The
 * constructor gives the drawer its region, scale and image, restores its last state and then binds
 * it. Real and simulated clicks each pass a frozen-image check before the base handles them, and
 * the change key flips the drawer between moving and sizing.
 */
#include "URulerKeenCalculate.h"

#include "UKeenCalculateDrawer.h"
#include "UTrackBallInfo.h"

#include <cstdint>

URulerKeenCalculate::URulerKeenCalculate(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    const URect region = GetMeasRegion();
    float f_mm_per_pixel = 0.0F;
    // The parent writes the scale through the pointer passed as a number; it stays 0 if nothing is
    // written.
    ParentRequest(s_nReqDistanceScale, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&f_mm_per_pixel)));
    const UGUID* p_image = GetViewImage();
    m_pCalculateDrawer =
        new UKeenCalculateDrawer(this, region, f_mm_per_pixel, p_image != nullptr ? *p_image : UGUID(0));
    AttachObserver(m_pCalculateDrawer, 1);
    m_pCalculateDrawer->SetToLastState();
    m_pCalculateDrawer->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pCalculateDrawer, m_info);
    BindDrawer(m_pCalculateDrawer);
    SetDefaultAutoReposit(false);
}

URulerKeenCalculate::~URulerKeenCalculate()
{
    m_pCalculateDrawer = nullptr;
}

void URulerKeenCalculate::MouseLBDown(UMessage* p_msg)
{
    // Every meaning measured from the outline needs a frozen image.
    if (RefuseLiveImage({0, 1, 9, 10, 212, 2, 255}, p_msg))
        return;
    USingleOutlinerRuler::MouseLBDown(p_msg);
}

void URulerKeenCalculate::OnChange(UMessage*)
{
    if (m_pCalculateDrawer == nullptr || GetUIProxy() == nullptr)
        return;
    // The caption names the mode the key switches to.
    const bool b_sizing = m_pCalculateDrawer->m_bAdjustCircleSize;
    const UTrackBallInfo info(b_sizing ? "LCD_Cursor_Position" : "LCD_Cursor_Size", b_sizing ? "Position" : "Size",
                              "Set", "Set", -1);
    GetUIProxy()->CaptureMouseWithTrackBallInfo(info);
    m_pCalculateDrawer->SetAdjustCircleSizeFlag(!b_sizing);
}

void URulerKeenCalculate::SimulateOnMouseLBDown(int x, int y)
{
    if (CheckImageFrozen())
        USingleOutlinerRuler::SimulateOnMouseLBDown(x, y);
}
