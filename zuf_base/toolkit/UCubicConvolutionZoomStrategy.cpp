/*
 * Scales images in bicubic mode: ZoomImage receives a callback that makes a scaler for the one
 * call and passes it the full source width and height from offset 0, 0.
 */
#include "UCubicConvolutionZoomStrategy.h"

#include "UImageScale.h"

UImage* UCubicConvolutionZoomStrategy::Zoom(UImage* destination, const UImage* source, short w, short h)
{
    return ZoomImage(destination, source, w, h, false, IMG_RGB_ALPHA,
                     [](const unsigned char* src, int sw, int sh, int, unsigned char* dst, int dw, int dh) {
                         UImageScale scale;
                         scale.SetInterpolationMode(UImageScale::BICUBIC);
                         return scale.ScaleImage32(src, 0, 0, sw, sh, sw, sh, dst, dw, dh);
                     });
}
