#pragma once

#include <string>

// One routine value shown under an intima-media table.
class UIMTSpecialData
{
public:
    std::string m_strCaption;
    std::string m_strValue;

    bool operator==(const UIMTSpecialData&) const = default;
};
