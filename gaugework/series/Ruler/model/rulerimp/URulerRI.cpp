/*
 * Places a resistance-index drawer on a spectrum and uses its own region test for finishing.
 * IsFinishing marks the drawer and then asks IsFinishingInPW, which looks up the view's image and
 * the current cursor position. The other pointer steps go to the base.
 */
#include "URulerRI.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URIDrawer.h"

URulerRI::URulerRI(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    auto* p_drawer = new URIDrawer(this);
    AttachObserver(p_drawer, 0);
    p_drawer->SetPenStyle(static_cast<LINE_TYPE>(1));
    ApplyCursorShapeMng(p_drawer, m_info);
    BindDrawer(p_drawer);
}

void URulerRI::MouseMove(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

bool URulerRI::IsFinishing()
{
    // The mark is set whatever the region test answers, so asking this question changes the
    // drawer.
    if (auto* p_drawer = dynamic_cast<URIDrawer*>(m_pOutliner))
        p_drawer->m_bFinishing = true;
    return IsFinishingInPW();
}

ENUMCURSORSTRATEGYTYPE URulerRI::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerRI::HandleFirstPointMove(UPoint point)
{
    HandleFirstPointMoveInPW(point);
}

bool URulerRI::IsFinishingInPW()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // Without the image interface the region cannot be tested, so the ruler does not finish; a
    // view without an image gives false as well.
    if (p_img == nullptr)
    {
        UException::Assert("img_interface", "", __FILE__, __LINE__);
        return false;
    }
    const UGUID* p_image = GetViewImage();
    return p_image != nullptr && p_img->IsInSpectrumRegion(*p_image, GetCursorPosi());
}
