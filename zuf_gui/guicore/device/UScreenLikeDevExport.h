#pragma once

#include "UDevExport.h"

#include <cstdint>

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
    // Such a row of points in their own colours (a picture with alpha) is
    // likewise blended in the device's memory when every lightness is
    // 0..255; any other row point by point.
    void AcceptColouredRow(int x, int y, const unsigned int* colours, const int* lightness, int count) override;
    // Blended in memory under the same condition as a coloured row.
    bool AcceptPictureRow(int x, int y, const unsigned int* pixels, int count) override;

private:
    // Row y of the device from x on when count points there may be blended
    // in memory: the device is its own canvas and the row lies in it.
    unsigned int* DirectRowFor(int x, int y, int count) const;
    // The blend of the front colour over a pixel at a lightness of 1 to 254,
    // kept by lightness for the last pair of colours: a glyph row mostly
    // lies over one background, and the blend's divisions cost more than
    // the look-up.
    uint32_t BlendedOver(uint32_t below, int lightness);

    uint32_t m_nMemoFront = 0;
    uint32_t m_nMemoBelow = 0;
    uint64_t m_MemoKnown[4] = {}; // a bit per lightness
    uint32_t m_Memo[256] = {};
};
