#pragma once

#include <string>

// One row of the tool-type table: rulers whose rows carry names that meet
// (equal, or one inside the other) measure with compatible tools.
struct UMeasTooTypeMapData
{
    int m_nRulerType = 0;
    std::string m_strToolType;
};
