#pragma once

#include "ZufGuiExport.h"

class URegion;

// A text box written straight onto the main screen's output device and
// handed to the display, outside the object tree (diagnostics before or
// beside the GUI). The box is filled with the brush colour and the text
// written from (5, 4) inside it with the "Default" UI fonts. Gives the
// screen region, or null (nothing painted) without output device 0, main
// screen or screen region.
extern "C" ZUF_GUI_EXPORT URegion* PrintToScreen(int x, int y, int width, int height, const char* text, int pen,
                                                 int brush);
// The same as PrintToScreen.
extern "C" ZUF_GUI_EXPORT URegion* Output(int x, int y, int width, int height, const char* text, int pen, int brush);
