#pragma once

#include <cstdint>
#include <cstring>

// The value an input dialog starts from and, when the user confirms, hands
// back. Only the first 32-bit member is used; it holds an int, or a float
// for the velocity inputs.
struct UMeasInputValue
{
    uint32_t m_nFirst = 0;
    uint32_t m_aReserved[7] = {};

    int32_t GetInt() const
    {
        int32_t n_value = 0;
        std::memcpy(&n_value, &m_nFirst, sizeof(n_value));
        return n_value;
    }
    void SetInt(int32_t n_value) { std::memcpy(&m_nFirst, &n_value, sizeof(n_value)); }
    float GetFloat() const
    {
        float f_value = 0.0f;
        std::memcpy(&f_value, &m_nFirst, sizeof(f_value));
        return f_value;
    }
    void SetFloat(float f_value) { std::memcpy(&m_nFirst, &f_value, sizeof(f_value)); }
};
