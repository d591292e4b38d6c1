#pragma once

#include <cstdint>
#include <string>
#include <utility>

// One patient item the measurement package hands to the host program's
// presets: its name, its value and a second integer whose meaning the name
// decides.
class UMeasPatItemValue
{
public:
    UMeasPatItemValue(std::string str_name, int32_t n_value, int32_t n_second)
        : m_strName(std::move(str_name)), m_nValue(n_value), m_nSecond(n_second)
    {
    }

    const std::string& GetName() const { return m_strName; }
    int32_t GetValue() const { return m_nValue; }
    int32_t GetSecond() const { return m_nSecond; }

private:
    std::string m_strName;
    int32_t m_nValue;
    int32_t m_nSecond;
};
