#pragma once

#include <string>

class SlideDeck;

// Writes a deck as an Office Open XML presentation (.pptx): a 4:3 slide
// size of 720 x 540 points, the master with its layouts and a theme, one
// part per slide, each picture embedded at its own size at 96 dpi.
class PptxWriter
{
public:
    // The zip archive is written beside the path and renamed onto it when
    // complete, so a failure leaves any earlier file as it was. False when
    // it could not be written.
    static bool Write(const SlideDeck& deck, const std::string& path);

    // One point is 12700 EMU; one pixel at 96 dpi 9525.
    static constexpr long long kEmuPerPoint = 12700;
    static constexpr long long kEmuPerPixel = 9525;
};
