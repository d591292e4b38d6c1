#pragma once

#include "UPoint.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The records that the trend and growth curve interfaces share with report
// applications. The interfaces do not draw: they ask the application's
// layout callback where a graph goes (TREND_LAYOUT_STYLE), compute every
// position and label themselves and hand the result back as text
// (TREND_CURVE_ELEMENT), with the selector and choice boxes of each graph
// (TREND_ITEM_REGION). The field order is part of the contract with the
// applications.

// One rectangle of a layout: the same leading fields as the layout record.
struct TREND_LAYOUT_BOX
{
    UPoint pos;
    int32_t reserved = 0; // never read
    int32_t width = 0;
    int32_t height = 0;
};

// Filled by the application's layout callback for one graph. The interface
// hands the callback an all-zero record; a box key the callback leaves out
// reads as a zero rectangle.
struct TREND_LAYOUT_STYLE
{
    UPoint itemPos;
    int32_t reserved = 0; // never read
    int32_t itemWidth = 0;
    int32_t itemHeight = 0;
    // Selector or choice boxes by key (intima-media graphs: 0 location,
    // 1 wall, 2 angle; growth curves: 0 item, 1 table author, 2 print flag).
    std::map<int32_t, TREND_LAYOUT_BOX> boxRects;
    // Subtracted from every drawing position handed back.
    UPoint originOffset;
    UPoint areaBottomRight;
    UPoint plotTopLeft;
    UPoint plotBottomRight;

    // The rectangle of the key, or a zero one.
    TREND_LAYOUT_BOX BoxRect(int32_t n_key) const
    {
        auto it = boxRects.find(n_key);
        return it == boxRects.end() ? TREND_LAYOUT_BOX() : it->second;
    }
};

// One option of an intima-media selector box.
struct IMT_QUALIFIER_OPTION
{
    int32_t value = 0;
    std::string caption;
};

// One selector or choice box of a laid-out graph.
struct TREND_ITEM_REGION
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::pair<std::string, std::string>> pairs; // (caption, key) of the choices
    std::vector<int32_t> itemIds;
    std::string text;
    bool flag = true;
    std::vector<std::string> list; // not filled by the curve interfaces
    std::string caption;
    int32_t selectedIndex = 0;
    std::string selectedText;
    std::vector<IMT_QUALIFIER_OPTION> options;
};

// One drawable element of a graph: a curve or an axis. Points are pixel
// positions relative to the layout's origin offset, "x,y" pairs separated
// by one blank; labels are separated by one blank.
struct TREND_CURVE_ELEMENT
{
    std::string points;
    std::string title;
    std::string labels;
    std::string reserved; // never set by the curve interfaces
    std::string colour = "000000";
    std::string kind;
    int32_t series = 0;
};
