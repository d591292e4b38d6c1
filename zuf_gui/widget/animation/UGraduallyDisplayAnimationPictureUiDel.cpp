/*
 * Copies the target's picture through the painter, with the widget's factor set only around that
 * copy.
 */
#include "UGraduallyDisplayAnimationPictureUiDel.h"

#include "UException.h"
#include "UGraduallyDisplayAnimationPicture.h"
#include "UPainter.h"

void UGraduallyDisplayAnimationPictureUiDel::Paint(UPainter* painter, UGraphObject* target)
{
    auto* picture = dynamic_cast<UGraduallyDisplayAnimationPicture*>(target);
    if (painter == nullptr || picture == nullptr)
        return;
    const UImage* m_pPaintImage = picture->GetPaintImage();
    ZUF_ASSERT(NULL != m_pPaintImage);
    if (m_pPaintImage == nullptr)
        return;
    painter->SetTransparencyFactor(picture->GetTransparencyFactor());
    painter->CopyPicture(0, 0, m_pPaintImage, 0);
    // Back to opaque, so that later drawing with the same painter does not inherit this widget's
    // factor.
    painter->SetTransparencyFactor(1.0f);
}
