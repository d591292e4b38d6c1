#pragma once

#include "UFontGlyphDim.h"
#include "UFontGlyphGrids.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UPointExport;

// The glyph source of one installed font at one size. The font manager
// creates, shares and destroys drivers; descriptors only refer to them.
class ZUF_BASE_EXPORT UFontDriver
{
public:
    UFontDriver() = default;
    UFontDriver(const UFontDriver&) = delete;
    UFontDriver& operator=(const UFontDriver&) = delete;
    virtual ~UFontDriver();

    // A count that moves whenever any driver's glyphs may change size (a
    // driver resized or destroyed, so that its address may come back as
    // another driver): kept measurements are only good while it stands.
    static uint64_t Generation();

    // Glyph index of a character code: a Unicode unit when IsUseUnicode is
    // true, else the code page's packed code (0xB0A1 for the GBK bytes B0 A1).
    virtual unsigned IndexOf(char16_t code) = 0;
    virtual UFontGlyphGrids GenerateGrids(unsigned glyph) = 0;
    // The width and height GenerateGrids gives the glyph. Text measuring
    // asks this for every character, so drivers with a glyph cache answer
    // it without rendering or locking once the glyph is known.
    virtual UFontGlyphDim MeasureGlyph(unsigned glyph);
    // The glyph's outline stroked with the given width in pixels; drivers
    // without outlines give empty grids.
    virtual UFontGlyphGrids GenerateOutLine(unsigned glyph, int strokeWidth);
    virtual void FillGlyph() {}
    // Emits the glyph's pixels with the pen at (x, y), y being the top of
    // the line. A driver whose cache holds no grid for the glyph renders it
    // here.
    virtual void RenderGrids(UPointExport* receiver, int x, int y, UFontGlyphGrids& grids, int underlinePosition,
                             int underlineThickness, int strikeoutPosition, int strikeoutThickness) const = 0;
    virtual void SetCharSize(int width, int height) = 0;
    virtual int LineHeight() const = 0;
    virtual int Ascent() const = 0;
    // Pixels below the baseline, positive.
    virtual int Descent() const = 0;
    virtual int UnderlinePosition() const = 0;
    virtual int UnderlineThickness() const = 0;
    virtual int StrikeoutPosition() const = 0;
    virtual int StrikeoutThickness() const = 0;
    virtual bool IsUseUnicode() const = 0;
    // Vertical correction the driver adds to every glyph's yoff.
    virtual int GetExtraCharYOffset() { return 0; }

protected:
    // Called by a driver whose glyph sizes have just changed.
    static void GlyphsChanged();
};
