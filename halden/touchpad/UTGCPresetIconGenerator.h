#pragma once

#include "HaldenExport.h"

class UImage;

// Draws a stored gain curve as a small polyline icon: one point per row,
// each point as far right as its gain (0 to 100) says, inside the margins
// of the icon. The geometry comes from the layout keys of one of the two
// looks ("TouchPanel_TGCButton1_" or "TouchPanel_TGCButton2_" followed by
// "W", "H", "LINE_W", "MARGIN_X" and "LINE_Y_0" to "LINE_Y_7"). One
// instance serves the process, on the main task thread only.
class HALDEN_EXPORT UTGCPresetIconGenerator
{
public:
    // The pens: 0 the normal icon, 1 the disabled one.
    static constexpr unsigned kNormalPen = 0xFFFFFFFF;
    static constexpr unsigned kDisabledPen = 0xFF323333;

    static UTGCPresetIconGenerator* Instance();

    UTGCPresetIconGenerator(const UTGCPresetIconGenerator&) = delete;
    UTGCPresetIconGenerator& operator=(const UTGCPresetIconGenerator&) = delete;

    // A new icon (the caller's) of the look's size with the curve of the
    // values drawn in the pen's colour and nothing else; null (reported)
    // when the icon cannot be made. Only the first count values, at most
    // eight, are read; a count other than eight is reported and the rows
    // without a value keep the middle gain.
    UImage* Draw(const int* values, int count, bool layout1, int pen);

    // The point of gain index with the value, in the look drawn last.
    int PointX(int value) const;
    int PointY(int index) const;

private:
    UTGCPresetIconGenerator() = default;

    UImage* CreateEmptyIcon(int width, int height) const;
    int Key(const char* suffix) const;

    bool m_bLayout1 = false;
};
