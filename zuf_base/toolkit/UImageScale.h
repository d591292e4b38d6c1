#pragma once

#include "ZufBaseExport.h"

// Scales a rectangle of a 32-bit picture to any output size by point
// sampling: nearest neighbour, bilinear or bicubic. Sampling is anchored at
// the rectangle's top-left corner. Only channels 0 to 2 are read; the fourth
// output byte is always 255.
class ZUF_BASE_EXPORT UImageScale
{
public:
    enum
    {
        NEAREST = 0,
        BILINEAR = 1,
        BICUBIC = 2
    };

    UImageScale() = default;
    virtual ~UImageScale() = default;

    void SetInterpolationMode(int mode) { m_nMode = mode; }

    // False, output untouched, for a null picture, a rectangle that does not
    // start inside the image (also a negative left or top), an empty
    // rectangle, or an unknown mode. An output of zero size writes nothing.
    bool ScaleImage32(const unsigned char* source, int left, int top, int width, int height, int imageWidth,
                      int imageHeight, unsigned char* output, int outputWidth, int outputHeight);

private:
    int m_nMode = NEAREST;
};
