/*
 * Paints a button's picture and then its caption, so the caption lies on top where they overlap.
 * PaintPicture measures the caption, PictureArea turns that into a free strip, and FitSize shrinks
 * the picture to it; the result is centred in the strip.
 */
#include "UChildFuncTouchPadButtonUIDel.h"

#include "UFilterZoomStrategy.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UString.h"
#include "UTouchPadButton.h"

#include <memory>

void UChildFuncTouchPadButtonUIDel::PaintEvent(UGraphObject* target)
{
    auto* button = dynamic_cast<UTouchPadButton*>(target);
    if (button == nullptr || m_pPainter == nullptr)
        return;
    // The cast selects the UButton overload, the one this class overrides.
    PaintPicture(static_cast<UButton*>(button));
    PaintCaption(button);
}

void UChildFuncTouchPadButtonUIDel::PictureArea(int height, bool hasCaption, int vAlign, int captionY,
                                                int captionHeight, int& offset, int& areaHeight)
{
    offset = 0;
    areaHeight = height;
    if (!hasCaption)
        return;
    // In a half 90 high, a top caption at y 4 and 20 high gives offset 24 and height 66. A bottom
    // caption at y 66 gives offset 0 and height 66. A centred one leaves the full height.
    if (vAlign == 0)
    {
        offset = captionY + captionHeight;
        areaHeight = height - offset;
    }
    else if (vAlign == 2)
    {
        areaHeight = captionY;
    }
}

void UChildFuncTouchPadButtonUIDel::FitSize(int w, int h, int areaW, int areaH, int& outW, int& outH)
{
    outW = w;
    outH = h;
    if ((w <= areaW && h <= areaH) || w < 1 || h < 1)
        return;
    // The side that overflows most sets the scale.
    if (static_cast<long long>(w) * areaH >= static_cast<long long>(h) * areaW)
    {
        outW = areaW;
        // A 200 x 100 picture in 120 x 66 compares 200 * 66 = 13200 with 100 * 120 = 12000, so the
        // width rules and the result is 120 x 60. The products are 64-bit so that they cannot
        // overflow an int.
        outH = static_cast<int>(static_cast<long long>(h) * areaW / w);
    }
    else
    {
        outH = areaH;
        outW = static_cast<int>(static_cast<long long>(w) * areaH / h);
    }
}

void UChildFuncTouchPadButtonUIDel::PaintPicture(UButton* button)
{
    if (button == nullptr || m_pPainter == nullptr)
        return;
    const UWidget::UWidgetState state = button->GetWidgetState();
    const UImage* image = button->GetImage(state);
    if (image == nullptr || image->Width() < 1 || image->Height() < 1)
        return;
    const char* caption = button->GetCaption();
    const bool hasCaption = caption != nullptr && caption[0] != '\0';
    int captionY = 0;
    int captionHeight = 0;
    if (hasCaption)
    {
        const UString text(caption);
        UPoint at = button->GetTextPosi(text);
        // The caption's place within the half.
        const UPoint* origin = button->GetPosi();
        captionY = at.GetY() - (origin != nullptr ? origin->GetY() : 0);
        if (UFontDescriptor* font = button->GetTextFont())
            captionHeight = font->GetStringDim(text).height;
    }
    int offset = 0;
    int areaHeight = 0;
    PictureArea(button->GetHeight(), hasCaption, button->GetTextVAlign(), captionY, captionHeight, offset,
                areaHeight);
    const int areaWidth = button->GetWidth();
    const unsigned mask = button->GetMaskColor(state);
    int w = 0;
    int h = 0;
    FitSize(image->Width(), image->Height(), areaWidth, areaHeight, w, h);
    // A picture that fits is drawn from the original, without a scaled copy.
    if (w == image->Width() && h == image->Height())
    {
        m_pPainter->CopyPicture((areaWidth - w) / 2, offset + (areaHeight - h) / 2, image, mask);
        return;
    }
    // Integer division can round a thin picture to nothing: 300 x 1 fitted to a width of 120 gets
    // height 1 * 120 / 300 = 0. A caption that leaves no room also ends here.
    if (w < 1 || h < 1)
        return;
    UFilterZoomStrategy strategy(1);
    // The scaled image is owned here and freed on return, after it has been painted.
    const std::unique_ptr<UImage> scaled(strategy.Zoom(nullptr, image, static_cast<short>(w), static_cast<short>(h)));
    if (scaled == nullptr)
        return;
    // Centred by the scaled image's own size rather than by the w and h asked for.
    m_pPainter->CopyPicture((areaWidth - scaled->Width()) / 2, offset + (areaHeight - scaled->Height()) / 2,
                            scaled.get(), mask);
}
