#pragma once

// Which edges and corners of a widget's border are drawn.
struct UBorderProperty
{
    bool top = true;
    bool bottom = true;
    bool left = true;
    bool right = true;
    bool topLeft = true;
    bool topRight = true;
    bool bottomLeft = true;
    bool bottomRight = true;
};

// The direction of a gradient, a scroll bar or a line widget.
enum UOrientation : int
{
    Horizontal = 0,
    Vertical = 1,
};
