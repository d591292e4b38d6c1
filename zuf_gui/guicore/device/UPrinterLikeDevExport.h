#pragma once

#include "UDevExport.h"

// Blended points as paper shows them: a point with a lightness below 255 is
// interpolated toward a fixed background colour instead of the pixel
// beneath, and written with alpha 0.
class ZUF_GUI_EXPORT UPrinterLikeDevExport : public UDevExport
{
public:
    UPrinterLikeDevExport(UOutputDevice* device, unsigned int background)
        : UDevExport(device), m_nBackground(background)
    {
    }
    UPrinterLikeDevExport(const UPrinterLikeDevExport& other) = default;
    UPrinterLikeDevExport& operator=(const UPrinterLikeDevExport& other) = default;
    ~UPrinterLikeDevExport() override = default;

    using UDevExport::Accept;
    void Accept(int16_t x, int16_t y, int lightness, bool clip) override;

private:
    unsigned int m_nBackground;
};
