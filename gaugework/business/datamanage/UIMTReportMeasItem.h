#pragma once

// One entry of an intima-media report row: a result's unique name (or
// ".IMT.Std" for the standard deviation beside it) and its values, each an
// (edited, value) pair.

#include <string>
#include <utility>
#include <vector>

struct UIMTReportMeasItem
{
    std::string m_strName;
    std::vector<std::pair<bool, float>> m_vValues;
};
