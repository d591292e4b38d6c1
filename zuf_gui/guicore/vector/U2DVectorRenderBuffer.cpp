/*
 * Gives bounds-checked access to a caller's block of 32-bit pixels, laid out row after row without
 * padding. Writes outside the block are dropped quietly, while reads outside it raise an assertion
 * and then give a fallback value. With a null pixel pointer the writes do nothing and the reads
 * give 0 or null.
 */
#include "U2DVectorRenderBuffer.h"

#include "UException.h"

#include <algorithm>
#include <cstring>

// Both sizes are narrowed to 16 bits, so neither may exceed 32767.
U2DVectorRenderBuffer::U2DVectorRenderBuffer(uint32_t* pixels, int width, int height)
    : mWidth(static_cast<int16_t>(width)), mHeight(static_cast<int16_t>(height)), m_pPixels(pixels)
{
}

uint32_t U2DVectorRenderBuffer::GetPixel(int x, int y) const
{
    if (!(x >= 0 && x < mWidth && y >= 0 && y < mHeight))
    {
        UException::Assert("x>=0&&x<mWidth&&y>=0&&y<mHeight", "", __FILE__, __LINE__);
        return 0;
    }
    return m_pPixels != nullptr ? m_pPixels[x + y * mWidth] : 0;
}

void U2DVectorRenderBuffer::Clear()
{
    if (m_pPixels != nullptr && mWidth > 0 && mHeight > 0)
        std::memset(m_pPixels, 0xFF, static_cast<size_t>(mWidth) * mHeight * sizeof(uint32_t));
}

void U2DVectorRenderBuffer::SetPixel(int x, int y, const uint32_t* colour)
{
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight || m_pPixels == nullptr || colour == nullptr)
        return;
    m_pPixels[x + y * mWidth] = *colour == 0 ? 1u : *colour;
}

bool U2DVectorRenderBuffer::WritableSize(int& width, int& height) const
{
    width = mWidth;
    height = mHeight;
    return true;
}

void U2DVectorRenderBuffer::SetRowPixels(int x, int y, int count, const uint32_t* colour)
{
    if (y < 0 || y >= mHeight || m_pPixels == nullptr || colour == nullptr)
        return;
    const int first = std::max(x, 0);
    // Summed in 64 bits so that x + count cannot overflow before the clip. With x = -3, count = 10
    // and a width of 5, the run becomes 0 to 5, end excluded.
    const int end = static_cast<int>(std::min<int64_t>(int64_t(x) + count, mWidth));
    if (first >= end)
        return;
    std::fill(m_pPixels + y * mWidth + first, m_pPixels + y * mWidth + end, *colour == 0 ? 1u : *colour);
}

const uint32_t* U2DVectorRenderBuffer::Row(int y) const
{
    if (y < 0 || y >= mHeight)
    {
        UException::Assert("x>=0&&x<mHeight", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_pPixels != nullptr ? m_pPixels + y * mWidth : nullptr;
}

uint32_t* U2DVectorRenderBuffer::Row(int y)
{
    // The cast to const selects the const overload; without it this method would call itself
    // without end.
    return const_cast<uint32_t*>(static_cast<const U2DVectorRenderBuffer*>(this)->Row(y));
}
