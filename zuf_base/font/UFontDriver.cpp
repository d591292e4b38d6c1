#include "UFontDriver.h"

UFontDriver::~UFontDriver() = default;

UFontGlyphGrids UFontDriver::GenerateOutLine(unsigned, int)
{
    return UFontGlyphGrids();
}
