#pragma once

#include "UVaveFrameCoding.h"

#include <array>
#include <cstdint>
#include <vector>

// What the centre of a loop's contrast image says of its colour.
enum class CentreColour : int32_t
{
    kGrey = 0,
    kColour = 1,
    // Within what the loop's coding can make of a grey image, and not like
    // its noise either: the frame cannot tell.
    kUnsure = 2,
};

// What the centre check knows of a loop besides its pixels.
struct CentreColourEvidence
{
    // How the frame was coded.
    UVaveFrameCoding coding;
    // The colour map the contrast image is drawn through (R, G and B of
    // each entry): the loop's own from its maker's tags, else the
    // program's default; no map when empty.
    std::vector<std::array<uint8_t, 3>> colourMap;
};
