#pragma once

#include "UVaveFrameCoding.h"

#include <array>
#include <cstdint>
#include <vector>

// What the centre of a loop's contrast image says of its colour.
enum class CentreColour : int32_t
{
    kGrey = 0,
    // A pixel's channels lie further apart than the coding can move a grey
    // pixel's.
    kColour = 1,
    // Within what the loop's coding can make of a grey image, and not like
    // its noise either: the frame cannot tell.
    kUnsure = 2,
    // Coded with loss and no colour left: every pixel grey, or too few off
    // grey for a sign to show among them. A grey image comes back so, and
    // so does a colour the coding took out (the default map's darkest
    // entries, a faint tint); the frame alone cannot tell which.
    kNoColourLeft = 3,
    // Coded with loss, within what the coding can make of a grey image, but
    // most of the centre keeps the colour map's channel order, as a dark or
    // faint colour drawn through it does: colour by the odds, which the
    // coder's drift over the frames of a grey loop can now and then meet.
    kColourInMapOrder = 4,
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

// The centre check's working pixels, for a caller that judges frame after
// frame and keeps them from one to the next.
struct CentreColourScratch
{
    std::vector<std::array<uint8_t, 3>> centre;
    std::vector<std::array<uint8_t, 3>> offGrey;
    std::vector<std::array<uint8_t, 3>> colours;
};
