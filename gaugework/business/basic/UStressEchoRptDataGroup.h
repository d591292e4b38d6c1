#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The stress echo results of one exam as the host hands them to a report:
// the wall-motion columns, one row per heart segment, and the sum and
// average rows. Cells are keyed by column index.
class UStressEchoRptDataGroup
{
public:
    // Texts by column index, with a title the report does not show.
    struct TextMap
    {
        std::string m_strTitle;
        std::map<int32_t, std::string> m_mapTexts;
    };
    struct SegmentRow
    {
        int32_t m_nRowId = -1;
        std::string m_strName;
        TextMap m_Cells;
    };

    TextMap m_Columns;
    std::vector<SegmentRow> m_vecSegments;
    TextMap m_SumRow;
    TextMap m_AverageRow;
};
