#pragma once

// The small marks that tell the rulers of one image apart: the result
// window draws the mark of a ruler's channel beside its results. A mark is
// a one-colour dot pattern in the pattern loader's form: a header of eight
// 16-bit values {dot count, kind 1 (one colour), colour high, colour low,
// x offset 0, y offset 0, width, height} followed by the (x, y) of each dot.

#include "OutlinerExport.h"
#include "URect.h"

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
    // The dots of a shape's 9 x 9 mark (the plus for a shape without one)
    // centred on (x, y), each handed to fn(x, y); answers the mark's box,
    // left and top inclusive, right and bottom exclusive.
    template <typename Fn> static URect ForEachCentredDot(int n_shape, int x, int y, Fn fn)
    {
        const short* p_mark = MarkOrPlus(n_shape);
        const int n_left = x - Width(p_mark) / 2;
        const int n_top = y - Height(p_mark) / 2;
        for (int i = 0; i < p_mark[0]; ++i)
            fn(n_left + p_mark[s_nHeaderSize + 2 * i], n_top + p_mark[s_nHeaderSize + 2 * i + 1]);
        return URect(n_left, n_top, n_left + Width(p_mark), n_top + Height(p_mark));
    }
    // How many dots ForEachCentredDot hands out for the shape.
    static int CentredDotCount(int n_shape) { return MarkOrPlus(n_shape)[0]; }

private:
    static const short* MarkOrPlus(int n_shape)
    {
        const short* p_mark = GetRulerMark(n_shape, s_nMarkSize);
        return p_mark != nullptr ? p_mark : GetRulerMark(0, s_nMarkSize);
    }
    // The one size marks come in (9 x 9 pixels), and the header's length.
    static constexpr int s_nMarkSize = 3;
    static constexpr int s_nHeaderSize = 8;
};
