/*
 * Resizes one-byte pixels through UImageResizeKernel, either into the caller's buffer or into a
 * copy the tool owns. The filter and the choice of vector or plain path are fixed at construction
 * and used for every resize. The source is only pointed to, so it must outlive the resizes made
 * from it.
 */
#include "UGrayImageResizeTool.h"

#include <cstring>
#include <new>

UGrayImageResizeTool::UGrayImageResizeTool(const unsigned char* source, size_t width, size_t height,
                                           ImageFilterType type)
    : m_pSource(source), m_nWidth(width), m_nHeight(height), m_nOutWidth(0), m_nOutHeight(0), m_pOutput(nullptr),
      m_Filter(UImageResizeKernel::FilterOf(type)), m_bVectorPath(UImageResizeKernel::HostHasVectorPath())
{
}

UGrayImageResizeTool::~UGrayImageResizeTool()
{
    FreeOutput();
}

void UGrayImageResizeTool::FreeOutput()
{
    delete[] m_pOutput;
    // Cleared so that a later call or the destructor does not delete the same buffer again.
    m_pOutput = nullptr;
}

bool UGrayImageResizeTool::ResizeImage(unsigned char* output, size_t width, size_t height)
{
    m_nOutWidth = width;
    m_nOutHeight = height;
    return UImageResizeKernel::Resize(m_pSource, m_nWidth, m_nHeight, 1, output, width, height, 1, m_Filter,
                                      m_bVectorPath);
}

const unsigned char* UGrayImageResizeTool::GetResizedImage(int width, int height)
{
    // The pointer handed out stays the tool's: it ends with the tool or when another size is asked
    // for.
    if (m_pOutput && static_cast<size_t>(width) == m_nOutWidth && static_cast<size_t>(height) == m_nOutHeight)
        return m_pOutput;
    FreeOutput();
    if (width <= 0 || height <= 0)
        return nullptr;
    // The non-throwing form turns a failed allocation into the null result callers are told to
    // expect.
    m_pOutput = new (std::nothrow) unsigned char[static_cast<size_t>(width) * static_cast<size_t>(height)];
    // A failed resize drops the buffer, so half-made pixels are never returned and the next call
    // tries again.
    if (m_pOutput && !ResizeImage(m_pOutput, static_cast<size_t>(width), static_cast<size_t>(height)))
        FreeOutput();
    return m_pOutput;
}

bool UGrayImageResizeTool::CloneResizedImage(unsigned char* output)
{
    if (!m_pOutput || !output)
        return false;
    std::memcpy(output, m_pOutput, m_nOutWidth * m_nOutHeight);
    return true;
}

bool UGrayImageResizeTool::IsImageAvailable(const unsigned char* source, size_t width, size_t height,
                                            size_t outWidth, size_t outHeight) const
{
    return source == m_pSource && width == m_nWidth && height == m_nHeight && m_pOutput && outWidth == m_nOutWidth &&
           outHeight == m_nOutHeight;
}
