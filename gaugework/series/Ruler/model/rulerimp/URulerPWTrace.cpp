#include "URulerPWTrace.h"

#include "UDrawerPWTrace.h"
#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

URulerPWTrace::URulerPWTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerPWMark(p_parent, n_id, info, p_port)
{
    int32_t n_base = 0;
    const UGUID* p_guid = GetViewImage();
    if (p_guid == nullptr)
        UException::Assert("p_guid", "", __FILE__, __LINE__);
    else if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        n_base = p_img->GetDImgBaseLinePos(*p_guid);
    // Every place the cursor goes is the traced envelope: the first click
    // does not put it aside either (the mark's later clicks do not).
    SetAutoReposit(false);
    auto* p_drawer = new UDrawerPWTrace(this, n_base);
    m_pPWMarkDrawer = p_drawer;
    AttachObserver(p_drawer, 1);
    p_drawer->SetPenStyle(4, 3, 1);
    ApplyCursorShapeMng(p_drawer, m_info);
    BindDrawer(p_drawer);
}
