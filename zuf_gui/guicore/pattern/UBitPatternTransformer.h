#pragma once

#include "ZufGuiExport.h"

#include <vector>

// Scales and rotates a single-colour dot-sequence image as a list of dots.
// The working image starts as a copy of the source's header and dots and
// grows as an operation needs: a scale-up with centring enlarges the box,
// so later operations may produce more dots than the source box had pixels.
// GUI thread only.
class ZUF_GUI_EXPORT UBitPatternTransformer
{
public:
    // The most dots an image can hold: its count is a signed 16-bit value.
    static constexpr int kMaxDots = 32767;

    // The source must stay valid while the transformer scales.
    explicit UBitPatternTransformer(const short* source);
    virtual ~UBitPatternTransformer();
    UBitPatternTransformer(const UBitPatternTransformer&) = delete;
    UBitPatternTransformer& operator=(const UBitPatternTransformer&) = delete;

    // The source box's size, which the facade's scale factors divide by.
    int SourceWidth() const;
    int SourceHeight() const;
    // Dots move toward (cx, cy) for s <= 1; above 1 the box is resampled.
    // With center the box takes the scaled size and the dots move by half
    // the growth.
    void Scale(float s, short cx, short cy, bool center);
    void Rotate(short degrees, short cx, short cy);
    // The working image without the dots outside its box; it stays the
    // transformer's.
    short* GetBitMapData();

private:
    int Width() const { return m_Work[6]; }
    int Height() const { return m_Work[7]; }
    int Count() const { return m_Work[0]; }
    // W x H cells, 1 where a dot of the working image lies inside the box.
    std::vector<unsigned char> Occupancy() const;
    void Empty();
    void Append(int x, int y);
    void Centre(float s);

    std::vector<short> m_Work;
    const short* m_pSource;
    // Every dot of the working image lies inside its box (after a rotation).
    bool m_bAllInside = false;
};
