#pragma once

#include "ZufGuiExport.h"

// The pictures compiled into the library, so that the most important
// dialogs have their icons without the skin folder and a missing skin
// picture shows a visible mark. Each array is an encoded picture: byte 0 the
// pixel format (0: 8 bits per pixel, 1: 32 bits per pixel), byte 1 the
// width, byte 2 the height, then the pixels from the top row down (32-bit
// pixels as blue, green, red and straight alpha bytes).
extern "C" {
ZUF_GUI_EXPORT extern const unsigned char Dialog_Icon_Warning[3 + 30 * 30 * 4];
ZUF_GUI_EXPORT extern const unsigned char Dialog_Icon_Waiting[3 + 30 * 30 * 4];
ZUF_GUI_EXPORT extern const unsigned char Dialog_Icon_Confirm[3 + 30 * 30 * 4];
ZUF_GUI_EXPORT extern const unsigned char Dialog_Icon_Error[3 + 30 * 30 * 4];
ZUF_GUI_EXPORT extern const unsigned char Dialog_Icon_Volume_Pro[3 + 11 * 16 * 4];
// The error picture, shown for icons that cannot be found.
ZUF_GUI_EXPORT extern const unsigned char IconNotFound[3 + 13 * 15 * 4];
}
