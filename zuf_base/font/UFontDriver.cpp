/*
 * Holds the process-wide count of glyph changes, moved as each driver dies, and the fallbacks for
 * drivers without outlines or cached sizes.
 */
#include "UFontDriver.h"

#include <atomic>

namespace
{
std::atomic<uint64_t> g_Generation{0};
} // namespace

UFontDriver::~UFontDriver()
{
    GlyphsChanged();
}

uint64_t UFontDriver::Generation()
{
    return g_Generation.load(std::memory_order_acquire);
}

void UFontDriver::GlyphsChanged()
{
    g_Generation.fetch_add(1, std::memory_order_acq_rel);
}

UFontGlyphGrids UFontDriver::GenerateOutLine(unsigned, int)
{
    return UFontGlyphGrids();
}

UFontGlyphDim UFontDriver::MeasureGlyph(unsigned glyph)
{
    // The whole glyph is rendered for its size.
    const UFontGlyphGrids grids = GenerateGrids(glyph);
    return UFontGlyphDim(grids.width, grids.height);
}
