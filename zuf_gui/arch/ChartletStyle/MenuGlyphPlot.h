#pragma once

#include "MenuCtrlGlyphs.h"
#include "UPainter.h"

// Plots every dot of a mark record with its top-left dot at (x, y), in the
// painter's pen colour.
inline void MenuGlyphPlot(UPainter* painter, const short* glyph, int x, int y)
{
    const int count = glyph[MenuCtrlGlyph::CountIndex];
    const short* dots = glyph + MenuCtrlGlyph::DotsIndex;
    for (int i = 0; i < count; ++i)
        painter->WritePoint(x + dots[2 * i], y + dots[2 * i + 1]);
}
