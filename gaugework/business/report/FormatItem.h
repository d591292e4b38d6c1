#pragma once

#include <string>

// Three texts of one report format field or patient-information header
// field: its type, its value and its width.
class FormatItem
{
public:
    std::string m_strType;
    std::string m_strValue;
    std::string m_strWidth;

    bool operator==(const FormatItem&) const = default;
};
