#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UDIB;
class UImage;
class URect;

// Paints the areas that the installed inquire tool names over with a solid
// mask colour. Whether it masks at all ("ImageFillToolForVistelleIsNeed")
// and the colour used when the caller passes 0 ("VistelleMaskColor") come
// from the layout information. Made on the stack where needed; main task
// only.
class ZUF_GUI_EXPORT UImageFillToolForVistelle
{
public:
    UImageFillToolForVistelle() = default;
    virtual ~UImageFillToolForVistelle();

    // A new masked image made from the bitmap, owned by the caller; null when
    // masking is off or there is nothing to mask.
    UImage* FillDib(UDIB* dib, unsigned int colour);
    // Masks the image in place.
    void FillImage(UImage* image, unsigned int colour);

private:
    // The rectangles to fill for an image of that size, and the colour to
    // fill them with; false when masking is off.
    static bool Inquire(int width, int height, unsigned int& colour, std::vector<URect>& rects);
    // Sets every pixel of the rectangle's part inside the image to colour,
    // alpha included.
    static void FillImage(UImage* image, const URect& rect, unsigned int colour);
};
