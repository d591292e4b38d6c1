#pragma once

#include "UBufferHandler.h"
#include "UOutputDevice.h"

#include <cstdint>

// An off-screen output device: width x height pixels in one block of the
// large buffer pools (row stride = width), with a vector painter over the
// same pixels. A start point outside the buffer is reported and the
// operation draws nothing. No lock: a user sharing it between threads locks
// around it.
class ZUF_GUI_EXPORT UBufferDevice : public UOutputDevice
{
public:
    UBufferDevice(unsigned int fillColour, short width, short height);
    ~UBufferDevice() override;

    // Inline: the pattern manager reads its canvas once per dot it erases.
    unsigned int GetPixel(int x, int y) const override
    {
        // The test CheckPoint makes; CheckPoint reports a point outside.
        if (x >= 0 && x < m_nBufferWidth && y >= 0 && y < m_nBufferHeight)
            return Row(y)[x];
        CheckPoint(x, y);
        return 0;
    }
    void GetPicture(int x, int y, int w, int h, unsigned int* out) const override;
    USize GetSize() override { return USize(m_nBufferWidth, m_nBufferHeight); }
    // A size needing more pixels than the block holds gets a new block of
    // zeros; a smaller one reuses the block as it is.
    void ResetSize(int w, int h) override;
    void PutPixel(int x, int y, unsigned int colour) override;
    void HLine(int x1, int x2, int y, unsigned int colour) override;
    void VLine(int x, int y1, int y2, unsigned int colour) override;
    void FillRect(int x1, int y1, int x2, int y2, const unsigned int* src, int srcX, int srcY,
                  int srcStride) override;
    void FillRect(int x1, int y1, int x2, int y2, unsigned int colour) override;
    void PutSegment(int x, int y, int n, const unsigned int* src) override;
    void PutPicture(int x, int y, int w, int h, const unsigned int* src, int srcStride) override;
    unsigned int* GetBuffer() override { return m_pBuffer; }
    unsigned int* DirectRow(int y, int& width) override;
    // A hint that pixel (x, y) is read soon: no effect on any pixel, and
    // nothing for a point outside.
    void PrefetchPixel(int x, int y) const
    {
        if (x >= 0 && x < m_nBufferWidth && y >= 0 && y < m_nBufferHeight)
            PrefetchLine(Row(y) + x);
    }

    // Whether the box [left, right) x [top, bottom) is not empty and lies
    // inside the pixels.
    bool Holds(int left, int top, int right, int bottom) const
    {
        return m_pBuffer != nullptr && 0 <= left && left < right && right <= m_nBufferWidth && 0 <= top &&
               top < bottom && bottom <= m_nBufferHeight;
    }
    // The pixels of a row.
    long Stride() const { return m_nBufferWidth; }
    // The address of pixel (x, y); a point outside the buffer is reported and
    // gives null.
    unsigned int* GetAddress(int x, int y);
    const unsigned int* GetAddress(int x, int y) const;
    // The pixel memory (rows of width pixels). The block stays pinned for the
    // device's life, since its painter draws into it: CloseBuffer leaves the
    // pin in place rather than let the pool move memory still in use.
    unsigned int* OpenBuffer();
    void CloseBuffer() {}

    // Pixels the block holds.
    long Capacity() const { return m_nCapacity; }

private:
    // Frees any block and takes one of `pixels` pixels (none for 0).
    void Allocate(long pixels);
    void MakePainter();
    bool CheckPoint(int x, int y) const;
    unsigned int* Row(int y) const { return m_pBuffer + static_cast<long>(y) * m_nBufferWidth; }

    UBufferHandler mBufferHandler;
    int32_t m_nBufferWidth = 0;
    int32_t m_nBufferHeight = 0;
    unsigned int* m_pBuffer = nullptr; // pinned for the device's life
    long m_nCapacity = 0;
};
