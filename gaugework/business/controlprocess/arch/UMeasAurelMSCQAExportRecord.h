#pragma once

// One QA measurement's values as the export writes them: the item, its QA
// channel and, per result id, the text of the value ("--" for none).

#include <cstdint>
#include <string>
#include <unordered_map>

struct UMeasAurelMSCQAExportRecord
{
    int32_t measItemId = -1;
    int32_t chanelIndex = -1;
    std::unordered_map<int32_t, std::string> values;
};
