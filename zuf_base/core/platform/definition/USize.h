#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// A width and a height. The default size (-1, -1) means "not set", which is
// why it differs from an empty (0, 0) size.
class ZUF_BASE_EXPORT USize
{
public:
    USize() = default;
    USize(int32_t width, int32_t height) : m_nWidth(width), m_nHeight(height) {}
    USize(const USize& other) = default;
    USize& operator=(const USize& other) = default;

    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetHeight() const { return m_nHeight; }

    bool operator==(const USize& other) const { return m_nWidth == other.m_nWidth && m_nHeight == other.m_nHeight; }
    bool operator!=(const USize& other) const { return !(*this == other); }

private:
    int32_t m_nWidth = -1;
    int32_t m_nHeight = -1;
};

static_assert(sizeof(USize) == 8, "USize is two 32-bit numbers");
