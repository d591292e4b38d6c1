#pragma once

#include "UPoint.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The records of the growth comparison chart shared with report
// applications. The field order is part of the contract with them.

// One column of the chart: the same leading fields as a layout box.
struct GROWTH_COMPARE_COLUMN
{
    UPoint pos;
    int32_t reserved = 0; // never read
    int32_t width = 0;
    int32_t height = 0;
};

// Filled by the application's layout callback. Columns: 0 item name, 1 GA
// scale, 2 mark or method text, 3 GA text, 4 GA range text; a column left
// out reads as all zero.
struct GROWTH_COMPARE_LAYOUT
{
    UPoint topLeft;
    UPoint bottomRight;
    // x: left edge of column 0; y: top of row 0.
    UPoint gridOrigin;
    int32_t rowHeight = 30;
    std::map<int32_t, GROWTH_COMPARE_COLUMN> columns;

    GROWTH_COMPARE_COLUMN Column(int32_t n_column) const
    {
        auto it = columns.find(n_column);
        return it == columns.end() ? GROWTH_COMPARE_COLUMN() : it->second;
    }
};

// One positioned element of a row.
struct ITEM_LAYOUT_INFO
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool hasGAPoint = false;
    std::vector<UPoint> points;
    std::vector<std::string> labels;
    std::string text;
    UPoint gaPoint;
    std::vector<UPoint> rangePoints;
    std::vector<UPoint> clinicGALine;
    std::vector<UPoint> usGALine;
};

// One row: 0 clinical-GA legend, 1 ultrasound-GA legend, 2 GA scale, 3 item.
struct GROWTH_COMPARE_ITEM_INFO
{
    int32_t kind = 0;
    std::map<int32_t, ITEM_LAYOUT_INFO> elements;
};

// One page of the growth comparison chart.
struct GROWTH_COMPARE_LAYOUT_DATA
{
    std::string textColour;
    std::string colour1;
    std::string colour2;
    std::string colour3;
    std::string fetusTitle;
    bool hasClinicGA = false;
    ITEM_LAYOUT_INFO chart;
    std::vector<GROWTH_COMPARE_ITEM_INFO> items;
};
