#pragma once

#include "UDevExport.h"

// Blended points as a screen shows them: a point with a lightness below 255
// is laid over the canvas pixel beneath it with the framework's own blend
// rule. Without a canvas nothing is drawn.
class ZUF_GUI_EXPORT UScreenLikeDevExport : public UDevExport
{
public:
    explicit UScreenLikeDevExport(UOutputDevice* device) : UDevExport(device) {}
    UScreenLikeDevExport(const UScreenLikeDevExport& other) = default;
    UScreenLikeDevExport& operator=(const UScreenLikeDevExport& other) = default;
    ~UScreenLikeDevExport() override = default;

    using UDevExport::Accept;
    // lightness 0..255; a value outside is reported and the point dropped.
    void Accept(int16_t x, int16_t y, int lightness, bool clip) override;
    // An unclipped row that lies wholly in a plain device which is its own
    // canvas is blended in the device's memory; any other row point by
    // point. The pixels come out the same either way.
    void AcceptRow(int x, int y, const unsigned char* lightness, int count, bool clip) override;
};
