#pragma once

#include "ZufGuiExport.h"

class UImage;

// Crops a capture of a signature pad to the signature: the smallest
// rectangle holding every pixel that differs from the background colour
// (whole 32-bit values compared).
class ZUF_GUI_EXPORT USignatureClipGenerater
{
public:
    virtual ~USignatureClipGenerater() = default;

    // A new image (the caller's) of the crop. A bound that finds no pixel
    // stays 0, so a capture without any such pixel gives its one top-left
    // pixel; null for a null or empty capture.
    UImage* ClipImage(const UImage* capture, unsigned background) const;
};
