#pragma once

#include <string>
#include <vector>

// One row of an intima-media (IMT, RIMT) or QAS table: the row caption
// ("Left" or "Right", a blank and the segment), its numbers as texts, and
// the description of the view angle in UTF-8.
class UReportQIMTData
{
public:
    std::string m_strName;
    std::string m_strMax;
    std::string m_strMean;
    std::string m_strSD;
    std::string m_strLength;
    std::string m_strView;
    std::vector<std::string> m_vecExtraValues;

    bool operator==(const UReportQIMTData&) const = default;
};
