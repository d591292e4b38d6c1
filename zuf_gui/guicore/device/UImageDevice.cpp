/*
 * Draws into and reads from the pixel memory of an image the caller owns. The constructor takes
 * the pixel pointer and size once and gives the same memory to the vector painter, so plain puts
 * and vector drawing land in one place. Operations refuse or drop a start point outside the image,
 * cut the far end to it and only then form addresses, since Row checks nothing. Without pixels the
 * stored size stays 0 x 0, so the bounds checks fail and the null pointer is not touched.
 */
#include "UImageDevice.h"

#include "UException.h"
#include "UImage.h"
#include "UScreenLikeDevExport.h"
#include "UZavazevPainter.h"

#include "PixelFill.h"

#include <algorithm>
#include <cstring>

UImageDevice::UImageDevice(UImage* image) : m_pImage(image)
{
    const UImage* dev_bitmap = image;
    ZUF_ASSERT(dev_bitmap);
    // Made before the null check, so a device without an image still has an exporter. It receives
    // this while the pixel fields are still empty.
    UDevExport* mExp = new UScreenLikeDevExport(this);
    ZUF_ASSERT(mExp);
    m_pExport = mExp;
    if (image == nullptr || image->Data() == nullptr)
        return;
    m_pPixels = image->Data();
    m_nImageWidth = image->Width();
    m_nImageHeight = image->Height();
    m_pZavazevPainter = new UZavazevPainter(m_pPixels, m_nImageWidth, m_nImageHeight, true);
}

unsigned int* UImageDevice::Row(int y) const
{
    return m_pPixels + static_cast<long>(y) * m_nImageWidth;
}

bool UImageDevice::CheckPoint(int x, int y) const
{
    ZUF_ASSERT(x >= 0 && x < m_nImageWidth);
    ZUF_ASSERT(y >= 0 && y < m_nImageHeight);
    return x >= 0 && x < m_nImageWidth && y >= 0 && y < m_nImageHeight;
}

// The near corner must already lie inside; it is not moved. In an image 100 wide, x1 = 90 with x2
// = 120 becomes 90 to 99, while x1 = 100 ends up right of x2 = 99 and the box is refused.
bool UImageDevice::ClampBox(int x1, int y1, int& x2, int& y2) const
{
    x2 = std::min(x2, m_nImageWidth - 1);
    y2 = std::min(y2, m_nImageHeight - 1);
    ZUF_ASSERT(0 <= x1 && x1 <= x2);
    ZUF_ASSERT(0 <= y1 && y1 <= y2);
    return 0 <= x1 && x1 <= x2 && 0 <= y1 && y1 <= y2;
}

unsigned int UImageDevice::GetPixel(int x, int y) const
{
    if (!CheckPoint(x, y))
        return 0;
    return Row(y)[x];
}

void UImageDevice::GetPicture(int x, int y, int w, int h, unsigned int* out) const
{
    if (!CheckPoint(x, y) || out == nullptr)
        return;
    // Rows in out stay w apart even when the right side is cut: at x = 90, w = 20 in an image 100
    // wide, 10 pixels are copied per row and the other 10 in out keep their old content.
    const int rows = std::min(m_nImageHeight, y + h) - y;
    const int columns = std::min(m_nImageWidth, x + w) - x;
    for (int i = 0; i < rows && columns > 0; ++i)
        std::memcpy(out + static_cast<long>(i) * w, Row(y + i) + x, sizeof(unsigned int) * columns);
}

USize UImageDevice::GetSize()
{
    if (m_pImage == nullptr)
        return USize(0, 0);
    return USize(m_pImage->Width(), m_pImage->Height());
}

void UImageDevice::PutPixel(int x, int y, unsigned int colour)
{
    // No report: a paint region may reach past the image, and its points
    // outside are simply not there.
    if (x < 0 || x >= m_nImageWidth || y < 0 || y >= m_nImageHeight)
        return;
    Row(y)[x] = colour;
}

void UImageDevice::HLine(int x1, int x2, int y, unsigned int colour)
{
    x2 = std::min(x2, m_nImageWidth - 1);
    ZUF_ASSERT(0 <= x1 && x1 <= x2);
    ZUF_ASSERT(y >= 0 && y < m_nImageHeight);
    if (!(0 <= x1 && x1 <= x2) || !(y >= 0 && y < m_nImageHeight))
        return;
    // Both ends are inclusive, hence the + 1: x1 = 3, x2 = 5 fills three pixels.
    FillPixels(Row(y) + x1, colour, static_cast<size_t>(x2 - x1 + 1));
}

void UImageDevice::VLine(int x, int y1, int y2, unsigned int colour)
{
    ZUF_ASSERT(x >= 0 && x < m_nImageWidth);
    y2 = std::min(y2, m_nImageHeight - 1);
    ZUF_ASSERT(0 <= y1 && y1 <= y2);
    if (!(x >= 0 && x < m_nImageWidth) || !(0 <= y1 && y1 <= y2))
        return;
    for (int y = y1; y <= y2; ++y)
        Row(y)[x] = colour;
}

void UImageDevice::FillRect(int x1, int y1, int x2, int y2, unsigned int colour)
{
    if (!ClampBox(x1, y1, x2, y2))
        return;
    const size_t width = static_cast<size_t>(m_nImageWidth);
    const size_t columns = static_cast<size_t>(x2 - x1 + 1);
    unsigned int* row = m_pPixels + static_cast<size_t>(y1) * width + static_cast<size_t>(x1);
    const size_t rows = static_cast<size_t>(y2 - y1 + 1);
    // Rows as wide as the image lie end to end: one run fills them all,
    // without the start and end of every row on its own.
    if (columns == width)
    {
        FillPixels(row, colour, columns * rows);
        return;
    }
    for (size_t i = 0; i < rows; ++i, row += width)
        FillPixels(row, colour, columns);
}

void UImageDevice::FillRect(int x1, int y1, int x2, int y2, const unsigned int* src, int srcX, int srcY,
                            int srcStride)
{
    if (!ClampBox(x1, y1, x2, y2) || src == nullptr)
        return;
    // ClampBox leaves the near corner alone, so the source start needs no shift; cutting the far
    // side just drops the last source columns and rows.
    const unsigned int* from = src + srcX + static_cast<long>(srcY) * srcStride;
    for (int y = y1; y <= y2; ++y, from += srcStride)
        std::memcpy(Row(y) + x1, from, sizeof(unsigned int) * (x2 - x1 + 1));
}

void UImageDevice::PutSegment(int x, int y, int n, const unsigned int* src)
{
    if (!CheckPoint(x, y) || src == nullptr)
        return;
    // A zero or negative n gives a count the test below stops; as a memcpy size a negative one
    // would become huge.
    const int count = std::min(n, m_nImageWidth - x);
    if (count > 0)
        std::memcpy(Row(y) + x, src, sizeof(unsigned int) * count);
}

void UImageDevice::PutPicture(int x, int y, int w, int h, const unsigned int* src, int srcStride)
{
    if (!CheckPoint(x, y) || src == nullptr)
        return;
    const int rows = std::min(h, m_nImageHeight - y);
    const int columns = std::min(w, m_nImageWidth - x);
    for (int i = 0; i < rows && columns > 0; ++i)
        std::memcpy(Row(y + i) + x, src + static_cast<long>(i) * srcStride, sizeof(unsigned int) * columns);
}

unsigned int* UImageDevice::GetBuffer()
{
    return m_pPixels;
}

unsigned int* UImageDevice::DirectRow(int y, int& width)
{
    // Cleared first, so a refused row gives width 0 together with null.
    width = 0;
    if (m_pPixels == nullptr || y < 0 || y >= m_nImageHeight)
        return nullptr;
    width = m_nImageWidth;
    return Row(y);
}
