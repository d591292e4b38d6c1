/*
 * Paints the button background and then the icon for the current widget state, centred. An icon
 * that fits is copied at its own size; a larger one is first scaled into a temporary image whose
 * size comes from ReducedSize.
 */
#include "UTGCPresetButtonUIDel.h"

#include "ImgUiInfo.h"
#include "U9GridsZoom.h"
#include "UException.h"
#include "UImage.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UTouchPadButton.h"

#include <memory>

void UTGCPresetButtonUIDel::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UTouchPadButton*>(target);
    if (button == nullptr || m_pPainter == nullptr)
        return;
    PaintTouchPadButtonBkGround(button);
    PaintPicture(button);
}

void UTGCPresetButtonUIDel::ReducedSize(int b, int c, int iw, int ih, int& width, int& height)
{
    // f is the height the picture gets at full button width. A 200 x 200 picture in a 100 x 50
    // button gives f = 100, too tall, so the height decides and the result is 50 x 50. A 200 x 100
    // picture in 100 x 80 gives f = 50 and becomes 100 x 50.
    const int f = b * ih / iw;
    if (c < f)
    {
        width = c * iw / ih;
        height = c;
    }
    else
    {
        width = b;
        height = f;
    }
}

void UTGCPresetButtonUIDel::PaintPicture(UTouchPadButton* button)
{
    if (button == nullptr || m_pPainter == nullptr)
        return;
    const UWidget::UWidgetState state = button->GetWidgetState();
    const UImage* image = button->GetImage(state);
    // This also keeps zero out of the divisions by iw and ih in ReducedSize.
    if (image == nullptr || image->Width() < 1 || image->Height() < 1)
        return;
    const int b = button->GetWidth();
    const int c = button->GetHeight();
    const int iw = image->Width();
    const int ih = image->Height();
    const unsigned mask = button->GetMaskColor(state);
    if (iw <= b && ih <= c)
    {
        m_pPainter->CopyPicture((b - iw) / 2, (c - ih) / 2, image, mask);
        return;
    }
    int width = 0;
    int height = 0;
    ReducedSize(b, c, iw, ih, width, height);
    // Integer division can round a very flat picture to nothing: 300 x 2 in a 100 x 40 button
    // gives height 0.
    if (width < 1 || height < 1)
    {
        UException::Assert("zoom_image", "", __FILE__, __LINE__);
        return;
    }
    // The grid spans the whole picture: a plain shrink.
    ImgUiInfo info;
    info.mImgValidStartPosi = UPoint(0, 0);
    info.mImgValidEndPosi = UPoint(static_cast<int16_t>(iw), static_cast<int16_t>(ih));
    info.mLeftWidth = info.mRightWidth = info.mTopHeight = info.mBottomHeight = 0;
    const auto zoom_image = std::make_unique<UImage>(width, height, nullptr, image->GetRGBFormat(), 0);
    bool zoomed = false;
    U9GridsZoom::Zoom(info, image, zoom_image.get(), zoomed);
    m_pPainter->CopyPicture((b - width) / 2, (c - height) / 2, zoom_image.get(), mask);
}
