#pragma once

#include "CurvePoint.h"
#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One intima-media graph before layout: its curves, the table rows (date,
// maximum, minimum, mean, SD and an empty text; for the automatic IMT date,
// two empty texts, mean, SD and ROI length), the options and selected index
// of each selector box (0 location, 1 wall, 2 angle), the graph's slot in
// the layout and, for the automatic IMT, its location.
struct SIMTGraphInfo
{
    std::vector<std::vector<CurvePoint>> curves;
    // Not used by the curve interface.
    std::string first;
    std::string second;
    std::map<int32_t, std::string> texts;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<IMT_QUALIFIER_OPTION>> options;
    std::vector<int32_t> selected;
    int32_t slot = 0;
    int32_t location = 0;
};
