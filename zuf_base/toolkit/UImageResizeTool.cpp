/*
 * Ties one source picture and one filter to the shared resize kernel, which does the pixel work. A
 * caller either passes in its own buffer or lets the tool allocate and keep a single result, which
 * is dropped when another size or depth is requested. The filter and the vector path are chosen
 * once, at construction.
 */
#include "UImageResizeTool.h"

#include <cstring>
#include <new>

UImageResizeTool::UImageResizeTool(const unsigned char* source, size_t width, size_t height, size_t bitsPerPixel,
                                   ImageFilterType type, int threshold)
    : m_nWidth(width), m_nHeight(height), m_nBytes(bitsPerPixel / 8), m_pSource(source), m_pSrcFileName(nullptr),
      m_nOutWidth(0), m_nOutHeight(0), m_nOutBytes(0), m_pOutput(nullptr),
      m_Filter(UImageResizeKernel::FilterOf(type)), m_bVectorPath(UImageResizeKernel::HostHasVectorPath())
{
    UImageResizeKernel::SetOutputThreshold(threshold);
}

UImageResizeTool::~UImageResizeTool()
{
    UImageResizeKernel::SetOutputThreshold(1);
    FreeOutput();
}

void UImageResizeTool::FreeOutput()
{
    // Clearing the pointer lets a failed resize free the buffer and the destructor run this again
    // without a double delete.
    delete[] m_pOutput;
    m_pOutput = nullptr;
}

bool UImageResizeTool::ResizeImage(unsigned char* output, size_t width, size_t height, size_t bitsPerPixel)
{
    m_nOutWidth = width;
    m_nOutHeight = height;
    m_nOutBytes = bitsPerPixel / 8;
    // Depths must be whole bytes: 30 bits would divide down to 3 and pass for 24.
    if (bitsPerPixel % 8 != 0)
        return false;
    return UImageResizeKernel::Resize(m_pSource, m_nWidth, m_nHeight, m_nBytes, output, width, height, m_nOutBytes,
                                      m_Filter, m_bVectorPath);
}

// The returned pixels stay the tool's; a request for another size or depth frees them, as does the
// destructor.
const unsigned char* UImageResizeTool::GetResizedImage(int width, int height, int bitsPerPixel)
{
    // Pixels are not compared, so changing the source in place does not trigger a new resize.
    if (m_pOutput && static_cast<size_t>(width) == m_nOutWidth && static_cast<size_t>(height) == m_nOutHeight &&
        static_cast<size_t>(bitsPerPixel) == m_nOutBytes * 8)
        return m_pOutput;
    FreeOutput();
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0)
        return nullptr;
    // Widening before multiplying keeps 30000 x 30000 x 4 = 3600000000 from overflowing int.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * (static_cast<size_t>(bitsPerPixel) / 8);
    m_pOutput = new (std::nothrow) unsigned char[bytes];
    // Null from a failed allocation skips the resize, and a failed resize frees the buffer, so
    // either failure returns null.
    if (m_pOutput &&
        !ResizeImage(m_pOutput, static_cast<size_t>(width), static_cast<size_t>(height),
                     static_cast<size_t>(bitsPerPixel)))
        FreeOutput();
    return m_pOutput;
}

bool UImageResizeTool::CloneResizedImage(unsigned char* output)
{
    if (!m_pOutput || !output)
        return false;
    std::memcpy(output, m_pOutput, m_nOutWidth * m_nOutHeight * m_nOutBytes);
    return true;
}

bool UImageResizeTool::IsImageAvailable(const unsigned char* source, size_t width, size_t height, size_t outWidth,
                                        size_t outHeight) const
{
    return source == m_pSource && width == m_nWidth && height == m_nHeight && m_pOutput && outWidth == m_nOutWidth &&
           outHeight == m_nOutHeight;
}

bool UImageResizeTool::IsImageAvailable(const unsigned char* source, const char* fileName, size_t width,
                                        size_t height, size_t outWidth, size_t outHeight) const
{
    return fileName == m_pSrcFileName && IsImageAvailable(source, width, height, outWidth, outHeight);
}
