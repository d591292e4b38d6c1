#pragma once

#include <cstdint>

// On which edge of a callout box its arrow sits. The static and dynamic
// boxes also take 4 and 5, laid out as top and bottom without an arrow.
enum Callout_Orientation : int32_t
{
    Callout_Left = 0,
    Callout_Right = 1,
    Callout_Top = 2,
    Callout_Bottom = 3,
    Callout_Top_NoArrow = 4,
    Callout_Bottom_NoArrow = 5,
};

// How a static callout box and its inside widget are fitted together.
enum Callout_Rule : int32_t
{
    // The inside widget is fitted into the box.
    Callout_FitInside = 0,
    // The box is sized around the inside widget.
    Callout_SizeAround = 1,
};
