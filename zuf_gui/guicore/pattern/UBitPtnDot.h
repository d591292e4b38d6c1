#pragma once

#include "ZufGuiExport.h"

// One dot of a bit pattern: a position relative to the pattern, a colour
// and whether it belongs to the pattern or to its side line.
class ZUF_GUI_EXPORT UBitPtnDot
{
public:
    enum BitPtnDotDataType : int
    {
        DOT_PATTERN = 0,
        DOT_SIDE_LINE = 1,
    };

    UBitPtnDot() = default;
    UBitPtnDot(int x, int y, unsigned int colour, BitPtnDotDataType type)
        : mX(x), mY(y), mColour(colour), mType(type)
    {
    }
    UBitPtnDot(const UBitPtnDot&) = default;
    UBitPtnDot& operator=(const UBitPtnDot&) = default;
    // No virtual members: a pattern holds thousands of dots in one array,
    // and every walk reads them in turn.
    ~UBitPtnDot() = default;

    // The place and the kind; the colour does not count.
    bool operator==(const UBitPtnDot& other) const { return mX == other.mX && mY == other.mY && mType == other.mType; }
    bool operator!=(const UBitPtnDot& other) const { return !(*this == other); }
    void Offset(int dx, int dy)
    {
        mX += dx;
        mY += dy;
    }

    int mX = 0;
    int mY = 0;
    unsigned int mColour = 0;
    BitPtnDotDataType mType = DOT_PATTERN;
};
