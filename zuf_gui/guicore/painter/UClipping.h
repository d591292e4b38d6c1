#pragma once

#include "ZufGuiExport.h"

class URect;

// Clippers against a rectangle whose right and bottom are exclusive. A null
// rectangle is reported as "clipping" and gives false with the coordinates
// untouched.

// Cohen-Sutherland outcode against an inclusive box: 1 left of it, 2 right,
// 4 above, 8 below.
ZUF_GUI_EXPORT int encode(int x, int y, int left, int top, int right, int bottom);
// A row x1..x2 at y: false when y misses the box or nothing is left.
ZUF_GUI_EXPORT bool cliphline(const URect* clip, int* x1, int* x2, int y);
ZUF_GUI_EXPORT bool clipvline(const URect* clip, int* x, int* y1, int* y2);
// An inclusive box: the start corner moves in, the far one is cut.
ZUF_GUI_EXPORT bool cliprect(const URect* clip, int* x1, int* y1, int* x2, int* y2);
// A line: both ends moved onto the box; false when no part lies inside.
ZUF_GUI_EXPORT bool clipline(const URect* clip, int* x1, int* y1, int* x2, int* y2);
