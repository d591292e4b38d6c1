#pragma once

#include "ZufGuiExport.h"

class URect;
class UDisplayDevice;

// Reads the surfaces of the main display into a caller's pixels: a block of
// the rectangle's size, rows of its width. Parts of the rectangle that no
// surface covers are left as they are.
class ZUF_GUI_EXPORT UImgMerge
{
public:
    UImgMerge() = delete;

    // The ultrasound image surface alone, copied.
    static void GetPureUltrasoundImage(unsigned int* pixels, const URect& rect);
    // The active surfaces laid over each other in display order: the image
    // surface is copied, every other one blended over what lies below.
    // withoutGui leaves out the GUI and cursor surfaces, skipTopmost the
    // last active surface. Holds the display's surface lock throughout.
    static void MergeUltrasoundImage(unsigned int* pixels, bool withoutGui, const URect& rect, bool skipTopmost);

    // Lays count source pixels over the destination pixels by the
    // framework's blending rule: alpha 255 replaces, alpha 0 keeps,
    // otherwise every channel moves toward the source by alpha / 255.
    static void BlendPixels(unsigned int* destination, const unsigned int* source, long count);
    // Reads one surface of the device into pixels: copied, or blended over
    // them. Nothing happens for an unknown handle or an empty rectangle.
    static void ReadSurface(UDisplayDevice* device, int handle, unsigned int* pixels, const URect& rect, bool blend);
    // The active surface handles of the device, bottom first, at most the
    // device's limit of 8; the number of handles written.
    static int ReadActiveList(UDisplayDevice* device, int* handles);
};
