#pragma once

#include "UImageResizeKernel.h"
#include "ZufBaseExport.h"

#include <cstddef>

// Resizes a colour picture of 24 or 32 bits per pixel with a separable
// filter. The source pixels stay the caller's.
//
// Making a tool sets the process-wide output threshold to its last argument
// and destroying one sets it back to 1, so two tools alive at once share the
// newer one's value until the first of them goes.
class ZUF_BASE_EXPORT UImageResizeTool
{
public:
    UImageResizeTool(const unsigned char* source, size_t width, size_t height, size_t bitsPerPixel,
                     ImageFilterType type, int threshold);
    ~UImageResizeTool();

    UImageResizeTool(const UImageResizeTool&) = delete;
    UImageResizeTool& operator=(const UImageResizeTool&) = delete;

    // Writes width x height pixels of bitsPerPixel / 8 bytes (3 or 4). False
    // for an empty size, another depth or a buffer that cannot be had.
    bool ResizeImage(unsigned char* output, size_t width, size_t height, size_t bitsPerPixel);

private:
    friend class UImageResizeToolTestAccess;

    const unsigned char* GetResizedImage(int width, int height, int bitsPerPixel);
    bool CloneResizedImage(unsigned char* output);
    bool IsImageAvailable(const unsigned char* source, size_t width, size_t height, size_t outWidth,
                          size_t outHeight) const;
    bool IsImageAvailable(const unsigned char* source, const char* fileName, size_t width, size_t height,
                          size_t outWidth, size_t outHeight) const;
    size_t ResizedWidth() const { return m_nOutWidth; }
    size_t ResizedHeight() const { return m_nOutHeight; }
    size_t ResizedBits() const { return m_nOutBytes * 8; }
    void SetSrcFileName(const char* fileName) { m_pSrcFileName = fileName; }
    void FreeOutput();

    size_t m_nWidth;
    size_t m_nHeight;
    size_t m_nBytes;
    const unsigned char* m_pSource; // not owned
    const char* m_pSrcFileName;     // not owned
    size_t m_nOutWidth;
    size_t m_nOutHeight;
    size_t m_nOutBytes;
    unsigned char* m_pOutput; // owned
    UImageResizeKernel::Filter m_Filter;
    bool m_bVectorPath;
};
