#pragma once

#include <cstdint>

// The brightness, contrast and saturation with which pictures are adjusted
// before they are printed (UImageProcess::Adjust applies them in this
// order). A print visitor without one prints pictures unadjusted.
struct UImagePrintParam
{
    UImagePrintParam() = default;
    UImagePrintParam(int32_t brightness, int32_t contrast, int32_t saturation)
        : m_nBrightness(brightness), m_nContrast(contrast), m_nSaturation(saturation)
    {
    }

    int32_t m_nBrightness = 0;
    int32_t m_nContrast = 0;
    int32_t m_nSaturation = 0;
};
static_assert(sizeof(UImagePrintParam) == 12, "UImagePrintParam is three 32-bit values");
