#pragma once

#include "ZufGuiExport.h"

// Built-in dot patterns: the triangle marks drawn beside menu values, a
// right-pointing triangle and a tick. A mark is a record of
// 16-bit words: dot count, one unused word, an unused 32-bit word, x offset,
// y offset, width, height, then the dots as (x, y) pairs.
namespace MenuCtrlGlyph
{
constexpr int CountIndex = 0;
constexpr int XOffsetIndex = 4;
constexpr int YOffsetIndex = 5;
constexpr int WidthIndex = 6;
constexpr int HeightIndex = 7;
constexpr int DotsIndex = 8;
} // namespace MenuCtrlGlyph

// 9 x 5, pointing down and up.
extern ZUF_GUI_EXPORT const short DownCtrl[];
extern ZUF_GUI_EXPORT const short UpCtrl[];
// 5 x 9, pointing left and right.
extern ZUF_GUI_EXPORT const short LeftCtrl[];
extern ZUF_GUI_EXPORT const short RightCtrl[];
// The same dots as DownCtrl and UpCtrl, for light backgrounds.
extern ZUF_GUI_EXPORT const short DownCtrlLight[];
extern ZUF_GUI_EXPORT const short UpCtrlLight[];
// 16 x 16, pointing right.
extern ZUF_GUI_EXPORT const short dTriSymbol[];
// 14 x 11 tick.
extern ZUF_GUI_EXPORT const short Measured[];
