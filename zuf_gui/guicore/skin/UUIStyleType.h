#pragma once

#include <cstdint>

// The colour group a widget is painted with: the control factory of dialogs
// makes widgets of style 0, the factory of image-area controls style 1.
enum UUIStyleType : int32_t
{
    UI_STYLE_DIALOG = 0,
    UI_STYLE_IMAGE = 1,
    UI_STYLE_EXTRA = 2,
    MaxUIStyleType = 3
};
