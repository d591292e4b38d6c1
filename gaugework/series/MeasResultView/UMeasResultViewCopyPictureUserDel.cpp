/*
 * Copies a widget's paste picture to the delegate's painter, and draws nothing when the target,
 * painter, name or picture is missing.
 */
#include "UMeasResultViewCopyPictureUserDel.h"

#include "UIconLib.h"
#include "UPainter.h"
#include "UWidget.h"

void UMeasResultViewCopyPictureUserDel::PaintEvent(UGraphObject* p_target)
{
    auto* p_widget = dynamic_cast<UWidget*>(p_target);
    if (p_widget == nullptr || m_pPainter == nullptr)
        return;
    // A widget transparent to its parent is skipped unless its background is forced.
    if (p_widget->GetTransparentToParent() && !p_widget->GetForcePaintBackGround())
        return;
    const char* sz_name = p_widget->GetPasteImgName();
    if (sz_name == nullptr || *sz_name == '\0')
        return;
    if (const UImage* p_image = UIconLib::Instance()->LoadIcon(sz_name, true))
        m_pPainter->CopyPicture(0, 0, p_image, 0);
}
