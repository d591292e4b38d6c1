#pragma once

// Alignment codes shared by layouts and widget captions; descriptions name
// them by these texts ("Align_Left", ...), so there is one set of names.
enum LayoutHAlign : int
{
    Align_Left = 0,
    Align_HCenter = 1,
    Align_Right = 2,
};

enum LayoutVAlign : int
{
    Align_Top = 0,
    Align_VCenter = 1,
    Align_Bottom = 2,
};
