#pragma once

#include <cstdint>

// The stretch margins of a state image, in the order of the constructor.
struct SizingMargin
{
    SizingMargin() : m_nLeft(0), m_nTop(0), m_nRight(0), m_nBottom(0) {}
    SizingMargin(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : m_nLeft(left), m_nTop(top), m_nRight(right), m_nBottom(bottom)
    {
    }

    bool operator==(const SizingMargin& other) const = default;

    int32_t m_nLeft;
    int32_t m_nTop;
    int32_t m_nRight;
    int32_t m_nBottom;
};
