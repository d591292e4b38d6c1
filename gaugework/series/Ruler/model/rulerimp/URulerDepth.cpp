/*
 * Builds a ruler around one depth drawer and answers a point-locate command with a simulated mouse
 * move alone, so no click is issued here.
 */
#include "URulerDepth.h"

#include "UDrawerDepth.h"
#include "URulerCross.h"
#include "URulerPointLocate.h"

URulerDepth::URulerDepth(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    const UGUID* p_image = GetViewImage();
    // Without a view image the drawer gets UGUID(0) in place of the image's id.
    m_pDepthDrawer = new UDrawerDepth(this, p_image != nullptr ? *p_image : UGUID(0));
    AttachObserver(m_pDepthDrawer, 0);
    m_pDepthDrawer->SetPenStyle(8, 7, 1);
    m_pDepthDrawer->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pDepthDrawer, m_info);
    BindDrawer(m_pDepthDrawer);
}

URulerDepth::~URulerDepth()
{
    m_pDepthDrawer = nullptr;
}

void URulerDepth::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerPointLocate*>(p_cmd);
    // A command of another type casts to null and is dropped here.
    if (p_locate == nullptr || !URulerCross::IsInCanvas(this, p_locate->GetPoint()))
        return;
    SimulateOnMouseMove(p_locate->GetPoint());
}
