/*
 * Finds the bounding box of the ink with four scans, each running from one edge of the capture
 * towards the opposite edge until a row or column holds a pixel unlike the background. The box is
 * then cut out of the capture's row-by-row pixel array as a new image.
 */
#include "USignatureClipGenerater.h"

#include "UImage.h"

namespace
{
// The first index from `from` towards `to` (inclusive, step +1 or -1)
// whose line holds a pixel that is not the background; 0 when none does.
template <typename LineHasInk> int FirstInked(int from, int to, LineHasInk has_ink)
{
    const int step = from <= to ? 1 : -1;
    // The loop has no end condition because `to` itself must still be tested before giving up; a
    // range of a single line is thus checked once.
    for (int i = from;; i += step)
    {
        if (has_ink(i))
            return i;
        if (i == to)
            return 0;
    }
}
} // namespace

UImage* USignatureClipGenerater::ClipImage(const UImage* capture, unsigned background) const
{
    if (capture == nullptr || capture->Width() < 1 || capture->Height() < 1 || capture->Data() == nullptr)
        return nullptr;
    const int w = capture->Width();
    const int h = capture->Height();
    const unsigned* pixels = capture->Data();
    auto row_has_ink = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (pixels[static_cast<long>(y) * w + x] != background)
                return true;
        return false;
    };
    auto column_has_ink = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (pixels[static_cast<long>(y) * w + x] != background)
                return true;
        return false;
    };
    const int top = FirstInked(0, h - 1, row_has_ink);
    const int bottom = FirstInked(h - 1, 0, row_has_ink);
    const int left = FirstInked(0, w - 1, column_has_ink);
    const int right = FirstInked(w - 1, 0, column_has_ink);
    if (right < left || bottom < top)
        return nullptr;
    // Both bounds are inclusive, hence the + 1: ink in columns 3 to 7 gives a width of 5. The last
    // argument is the capture's width, since successive rows of the crop lie that many pixels
    // apart in the source.
    return new UImage(right - left + 1, bottom - top + 1, capture->GetAddr(left, top), w);
}
