#pragma once

// The small marks that tell the rulers of one image apart: the result
// window draws the mark of a ruler's channel beside its results. A mark is
// a one-colour dot pattern in the pattern loader's form: a header of eight
// 16-bit values {dot count, kind 1 (one colour), colour high, colour low,
// x offset 0, y offset 0, width, height} followed by the (x, y) of each dot.

#include "OutlinerExport.h"

class OUTLINER_EXPORT URulerMarkLib
{
public:
    // The number of shapes of each size.
    static constexpr int s_nShapeCount = 8;

    // The mark of a shape (0-7) in a size (3: 9 x 9 pixels); null for any
    // other shape or size. The picture lives as long as the process.
    static const short* GetRulerMark(int n_shape, int n_size);
    // The picture's width and height from its header (0 for null).
    static int Width(const short* p_mark);
    static int Height(const short* p_mark);
};
