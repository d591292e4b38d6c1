/*
 * Draws into one pooled block of pixels whose rows follow each other without a gap. Construction
 * and resizing set the dimensions, take memory when needed and then build a painter over the same
 * pixels, so block, dimensions and painter have to change together. The drawing calls refuse a
 * start outside the buffer, cut the far edges to it, and then write the pixels directly.
 */
#include "UBufferDevice.h"

#include "LargeBufPool.h"
#include "UException.h"
#include "UScreenLikeDevExport.h"
#include "UZavazevPainter.h"

#include "PixelFill.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// Widened before multiplying, so that large sides do not overflow int. A zero or negative side
// gives 0, which Allocate takes as a request for no block.
long PixelsOf(int w, int h)
{
    return w > 0 && h > 0 ? static_cast<long>(w) * h : 0;
}
} // namespace

UBufferDevice::UBufferDevice(unsigned int fillColour, short width, short height)
{
    UDevExport* mExp = new UScreenLikeDevExport(this);
    ZUF_ASSERT(mExp);
    m_pExport = mExp;
    ZUF_ASSERT(width >= 0 && height >= 0);
    m_nBufferWidth = std::max<int32_t>(width, 0);
    m_nBufferHeight = std::max<int32_t>(height, 0);
    Allocate(PixelsOf(m_nBufferWidth, m_nBufferHeight));
    if (m_pBuffer != nullptr)
        std::fill(m_pBuffer, m_pBuffer + m_nCapacity, fillColour);
    MakePainter();
}

UBufferDevice::~UBufferDevice()
{
    // The painter draws into the block: it goes first.
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
    lfree(&mBufferHandler);
}

// Leaves the buffer null and the capacity 0 unless a block is obtained. The new pixels are not
// initialised here; the constructor and ResetSize fill them.
void UBufferDevice::Allocate(long pixels)
{
    if (mBufferHandler.Allocated())
        lfree(&mBufferHandler);
    m_pBuffer = nullptr;
    m_nCapacity = 0;
    if (pixels <= 0)
        return;
    Lalloc(&mBufferHandler, static_cast<size_t>(pixels) * sizeof(unsigned int), alignof(unsigned int), __FILE__,
           __LINE__);
    ZUF_ASSERT(mBufferHandler.Allocated());
    if (!mBufferHandler.Allocated())
    {
        // Without memory the device holds no pixels at all.
        m_nBufferWidth = 0;
        m_nBufferHeight = 0;
        return;
    }
    m_pBuffer = static_cast<unsigned int*>(mBufferHandler.GetPtr());
    m_nCapacity = pixels;
}

// The painter is built for one address and one size, so it has to be rebuilt after either changes.
void UBufferDevice::MakePainter()
{
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
    if (m_pBuffer != nullptr)
        m_pZavazevPainter = new UZavazevPainter(m_pBuffer, m_nBufferWidth, m_nBufferHeight, true);
}

void UBufferDevice::ResetSize(int w, int h)
{
    ZUF_ASSERT(w >= 0 && h >= 0);
    w = std::max(w, 0);
    h = std::max(h, 0);
    const long pixels = PixelsOf(w, h);
    // The capacity decides, not the current size: a block of 5000 pixels made for 100 x 50 also
    // serves 200 x 25, while 101 x 50 needs 5050 and gets a new block. The painter goes before the
    // block it points into.
    if (pixels > m_nCapacity)
    {
        delete m_pZavazevPainter;
        m_pZavazevPainter = nullptr;
        Allocate(pixels);
        if (m_pBuffer == nullptr)
            return;
        std::fill(m_pBuffer, m_pBuffer + m_nCapacity, 0u);
    }
    m_nBufferWidth = w;
    m_nBufferHeight = h;
    MakePainter();
}

bool UBufferDevice::CheckPoint(int x, int y) const
{
    ZUF_ASSERT(x >= 0 && x < m_nBufferWidth);
    ZUF_ASSERT(y >= 0 && y < m_nBufferHeight);
    return x >= 0 && x < m_nBufferWidth && y >= 0 && y < m_nBufferHeight;
}

const unsigned int* UBufferDevice::GetAddress(int x, int y) const
{
    ZUF_ASSERT(x >= 0 && x < m_nBufferWidth);
    ZUF_ASSERT(y >= 0 && y < m_nBufferHeight);
    if (x < 0 || x >= m_nBufferWidth || y < 0 || y >= m_nBufferHeight)
        return nullptr;
    return Row(y) + x;
}

unsigned int* UBufferDevice::GetAddress(int x, int y)
{
    return const_cast<unsigned int*>(std::as_const(*this).GetAddress(x, y));
}

// A row outside the buffer gives null and width 0 without a report, unlike GetAddress.
unsigned int* UBufferDevice::DirectRow(int y, int& width)
{
    width = 0;
    if (m_pBuffer == nullptr || y < 0 || y >= m_nBufferHeight)
        return nullptr;
    width = m_nBufferWidth;
    return Row(y);
}

unsigned int* UBufferDevice::OpenBuffer()
{
    return m_pBuffer;
}

void UBufferDevice::PutPixel(int x, int y, unsigned int colour)
{
    if (CheckPoint(x, y))
        Row(y)[x] = colour;
}

// The output keeps w as its row stride even when the right edge cuts the columns. At x = 90 in a
// buffer 100 wide, w = 20 copies 10 pixels per row to offsets 0, 20, 40 and so on, and leaves the
// rest of out untouched.
void UBufferDevice::GetPicture(int x, int y, int w, int h, unsigned int* out) const
{
    if (!CheckPoint(x, y) || out == nullptr)
        return;
    const int rows = std::min(h, m_nBufferHeight - y);
    const int columns = std::min(w, m_nBufferWidth - x);
    for (int i = 0; i < rows && columns > 0; ++i)
        std::memcpy(out + static_cast<long>(i) * w, Row(y + i) + x, sizeof(unsigned int) * columns);
}

void UBufferDevice::HLine(int x1, int x2, int y, unsigned int colour)
{
    // Both ends are inclusive, hence the + 1 in the count below. Only the right end is cut; a line
    // starting left of the buffer is dropped whole.
    x2 = std::min(x2, m_nBufferWidth - 1);
    ZUF_ASSERT(0 <= x1 && x1 <= x2);
    ZUF_ASSERT(y >= 0 && y < m_nBufferHeight);
    if (!(0 <= x1 && x1 <= x2) || !(y >= 0 && y < m_nBufferHeight))
        return;
    FillPixels(Row(y) + x1, colour, static_cast<size_t>(x2 - x1 + 1));
}

void UBufferDevice::VLine(int x, int y1, int y2, unsigned int colour)
{
    ZUF_ASSERT(x >= 0 && x < m_nBufferWidth);
    y2 = std::min(y2, m_nBufferHeight - 1);
    ZUF_ASSERT(0 <= y1 && y1 <= y2);
    if (!(x >= 0 && x < m_nBufferWidth) || !(0 <= y1 && y1 <= y2))
        return;
    for (int y = y1; y <= y2; ++y)
        Row(y)[x] = colour;
}

// A rectangle with no drawable part is skipped without a report here, while the form that copies
// pixels asserts.
void UBufferDevice::FillRect(int x1, int y1, int x2, int y2, unsigned int colour)
{
    x2 = std::min(x2, m_nBufferWidth - 1);
    y2 = std::min(y2, m_nBufferHeight - 1);
    if (x1 < 0 || x2 < x1 || y1 < 0 || y2 < y1)
        return;
    for (int y = y1; y <= y2; ++y)
        FillPixels(Row(y) + x1, colour, static_cast<size_t>(x2 - x1 + 1));
}

void UBufferDevice::FillRect(int x1, int y1, int x2, int y2, const unsigned int* src, int srcX, int srcY,
                             int srcStride)
{
    x2 = std::min(x2, m_nBufferWidth - 1);
    y2 = std::min(y2, m_nBufferHeight - 1);
    ZUF_ASSERT(0 <= x1 && x1 <= x2);
    ZUF_ASSERT(0 <= y1 && y1 <= y2);
    if (!(0 <= x1 && x1 <= x2) || !(0 <= y1 && y1 <= y2) || src == nullptr)
        return;
    // Target row y reads source row srcY + (y - y1): with y1 = 10 and srcY = 3, row 12 reads
    // source row 5. The stride counts pixels, not bytes.
    for (int y = y1; y <= y2; ++y)
        std::memcpy(Row(y) + x1, src + srcX + static_cast<long>(srcY + y - y1) * srcStride,
                    sizeof(unsigned int) * (x2 - x1 + 1));
}

void UBufferDevice::PutSegment(int x, int y, int n, const unsigned int* src)
{
    if (!CheckPoint(x, y) || src == nullptr)
        return;
    const int count = std::min(n, m_nBufferWidth - x);
    // Without this test a negative n would turn into a huge byte count.
    if (count > 0)
        std::memcpy(Row(y) + x, src, sizeof(unsigned int) * count);
}

void UBufferDevice::PutPicture(int x, int y, int w, int h, const unsigned int* src, int srcStride)
{
    if (!CheckPoint(x, y) || src == nullptr)
        return;
    const int rows = std::min(h, m_nBufferHeight - y);
    const int columns = std::min(w, m_nBufferWidth - x);
    for (int i = 0; i < rows && columns > 0; ++i)
        std::memcpy(Row(y + i) + x, src + static_cast<long>(i) * srcStride, sizeof(unsigned int) * columns);
}
