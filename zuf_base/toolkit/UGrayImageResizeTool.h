#pragma once

#include "UImageResizeKernel.h"
#include "ZufBaseExport.h"

#include <cstddef>

// Resizes a grey picture, one byte per pixel, with a separable filter. The
// source pixels stay the caller's; the tool may keep one resized copy.
class ZUF_BASE_EXPORT UGrayImageResizeTool
{
public:
    UGrayImageResizeTool(const unsigned char* source, size_t width, size_t height, ImageFilterType type);
    ~UGrayImageResizeTool();

    UGrayImageResizeTool(const UGrayImageResizeTool&) = delete;
    UGrayImageResizeTool& operator=(const UGrayImageResizeTool&) = delete;

    // Writes width x height bytes into output. False for an empty size or a
    // buffer that cannot be had.
    bool ResizeImage(unsigned char* output, size_t width, size_t height);

    // The tool's own resized copy: computed again only when the size asked
    // differs from the one it holds. Null when the resize fails.
    const unsigned char* GetResizedImage(int width, int height);
    bool CloneResizedImage(unsigned char* output);
    bool IsImageAvailable(const unsigned char* source, size_t width, size_t height, size_t outWidth,
                          size_t outHeight) const;

    size_t ResizedWidth() const { return m_nOutWidth; }
    size_t ResizedHeight() const { return m_nOutHeight; }

private:
    friend class UImageResizeToolTestAccess;

    void FreeOutput();

    const unsigned char* m_pSource; // not owned
    size_t m_nWidth;
    size_t m_nHeight;
    size_t m_nOutWidth;
    size_t m_nOutHeight;
    unsigned char* m_pOutput; // owned
    UImageResizeKernel::Filter m_Filter;
    bool m_bVectorPath;
};
