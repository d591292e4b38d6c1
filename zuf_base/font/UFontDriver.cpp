#include "UFontDriver.h"

UFontDriver::~UFontDriver() = default;

UFontGlyphGrids UFontDriver::GenerateOutLine(unsigned, int)
{
    return UFontGlyphGrids();
}

UFontGlyphDim UFontDriver::MeasureGlyph(unsigned glyph)
{
    const UFontGlyphGrids grids = GenerateGrids(glyph);
    return UFontGlyphDim(grids.width, grids.height);
}
