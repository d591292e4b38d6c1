/*
 * Holds the picture and the factor that the UI delegate reads back when painting; a new factor
 * asks for a repaint, a new picture does not.
 */
#include "UGraduallyDisplayAnimationPicture.h"

#include "UGraduallyDisplayAnimationPictureUiDel.h"
#include "UImage.h"

UGraduallyDisplayAnimationPicture::UGraduallyDisplayAnimationPicture(UObject* parent, int id, short x, short y,
                                                                     short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    SetUserDefUIDelegate(new UGraduallyDisplayAnimationPictureUiDel);
}

// Defined here because unique_ptr needs the complete UImage type to delete it.
UGraduallyDisplayAnimationPicture::~UGraduallyDisplayAnimationPicture() = default;

void UGraduallyDisplayAnimationPicture::SetTransparencyFactor(float factor)
{
    m_fTransparencyFactor = factor;
    InvalidateRegion(nullptr);
}

void UGraduallyDisplayAnimationPicture::SetPaintImage(UImage* image)
{
    m_pPaintImage.reset(image);
}
