#include "UCopyPictureUserDel.h"

#include "UIconLib.h"
#include "UPainter.h"
#include "UString.h"
#include "UWidget.h"

#include <cstring>

UCopyPictureUserDel::~UCopyPictureUserDel() = default;

void UCopyPictureUserDel::PaintEvent(UGraphObject* target)
{
    auto* p_view = dynamic_cast<UWidget*>(target);
    if (p_view == nullptr || m_pPainter == nullptr)
        return;
    if (p_view->GetTransparentToParent() && !p_view->GetForcePaintBackGround())
        return;
    const char* sz_name = p_view->GetPasteImgName();
    if (sz_name == nullptr || std::strlen(sz_name) == 0)
        return;
    const UImage* p_image = UIconLib::Instance()->LoadIcon(UString(sz_name), true);
    if (p_image != nullptr)
        m_pPainter->CopyPicture(0, 0, p_image, 0u);
}
