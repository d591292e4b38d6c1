/*
 * Asks the layout information whether to mask and with which colour, asks the installed inquire
 * tool for rectangles, and fills them row by row. Both public entry points go through Inquire and
 * then the private FillImage, which cuts each rectangle to the image.
 */
#include "UImageFillToolForVistelle.h"

#include "UDIB.h"
#include "UException.h"
#include "UImage.h"
#include "UInquireToolForVistelleManager.h"
#include "ULayoutInfoFileParser.h"
#include "URect.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>

namespace
{
const char* const kMaskingKey = "ImageFillToolForVistelleIsNeed";
const char* const kMaskColourKey = "VistelleMaskColor";
} // namespace

UImageFillToolForVistelle::~UImageFillToolForVistelle() = default;

UImage* UImageFillToolForVistelle::FillDib(UDIB* dib, unsigned int colour)
{
    ZUF_ASSERT(dib);
    if (dib == nullptr)
        return nullptr;
    std::vector<URect> rects;
    // An empty list is tested separately because Inquire returns true whenever masking is on. No
    // image is allocated in either case, and null tells the caller that there is no masked
    // version.
    if (!Inquire(dib->Width(), dib->Height(), colour, rects) || rects.empty())
        return nullptr;
    auto* image = new UImage(*dib);
    for (const URect& rect : rects)
        FillImage(image, rect, colour);
    return image;
}

void UImageFillToolForVistelle::FillImage(UImage* image, unsigned int colour)
{
    ZUF_ASSERT(image);
    if (image == nullptr)
        return;
    std::vector<URect> rects;
    if (!Inquire(image->Width(), image->Height(), colour, rects))
        return;
    for (const URect& rect : rects)
        FillImage(image, rect, colour);
}

bool UImageFillToolForVistelle::Inquire(int width, int height, unsigned int& colour, std::vector<URect>& rects)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    if (layout == nullptr || layout->GetKeyValue(kMaskingKey, 0) == 0)
        return false;
    // 0 means "not given", so a caller's own colour wins only when it is nonzero. The reference
    // carries the choice back to the fill loop.
    if (colour == 0)
        colour = static_cast<unsigned int>(layout->GetKeyValue(kMaskColourKey, 0));
    UInquireToolForVistelleManager::Instance()->InquireFillRect(rects, static_cast<short>(width),
                                                                static_cast<short>(height));
    return true;
}

// The rectangle comes from the host's tool: it is cut to the image so that
// nothing outside the pixels is written.
void UImageFillToolForVistelle::FillImage(UImage* image, const URect& rect, unsigned int colour)
{
    const int img_w = image->Width();
    const int img_h = image->Height();
    URect new_valid_rect(rect);
    new_valid_rect &= URect(0, 0, img_w, img_h);
    ZUF_ASSERT(new_valid_rect.Height()<= img_h);
    ZUF_ASSERT(new_valid_rect.Width() <= img_w);
    // A rectangle wholly outside the image has nothing left after the cut.
    if (new_valid_rect.Width() <= 0 || new_valid_rect.Height() <= 0)
        return;
    unsigned int* pixels = image->Data();
    if (pixels == nullptr)
        return;
    // Right and bottom are exclusive: in an image 640 wide, a rectangle from x = 600 to 700 is cut
    // to 640 and fills columns 600 to 639.
    for (int y = new_valid_rect.Top(); y < new_valid_rect.Bottom(); ++y)
    {
        unsigned int* row = pixels + static_cast<size_t>(y) * img_w;
        std::fill(row + new_valid_rect.Left(), row + new_valid_rect.Right(), colour);
    }
}
