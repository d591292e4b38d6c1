#pragma once

#include "URCObject.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UImageData;

// What the alpha bytes of an image mean.
enum IMG_RGB_FORMAT : int32_t
{
    IMG_RGB_OPAQUE = 0,  // every pixel opaque
    IMG_RGB_ALPHA = 1,   // each pixel's alpha byte is its own opacity
    IMG_RGB_UNKNOWN = 2  // the alpha bytes mean nothing
};

// The shared body of images: size, alpha meaning and pixels.
class ZUF_BASE_EXPORT UImagePrivate : public URCObject
{
public:
    UImagePrivate() = default;
    ~UImagePrivate() override;

    UImagePrivate(const UImagePrivate&) = delete;
    UImagePrivate& operator=(const UImagePrivate&) = delete;

    UImageData* m_pData = nullptr; // owned; null when the image has no pixels
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    IMG_RGB_FORMAT mRGBFormat = IMG_RGB_OPAQUE;
};
