#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

// Plain JPEG (JFIF) to and from packed 8-bit RGB pixels, rows top to bottom
// without padding. Buffers the functions return are allocated with new[]
// and belong to the caller (delete[]).
class ZUF_BASE_EXPORT UJpegCoder
{
public:
    UJpegCoder() = delete;

    // Decodes JPEG data into width x height RGB pixels; grey images come back
    // with the grey value in all three bytes. Null on failure (width and
    // height untouched for data shorter than 2 bytes, else 0).
    static unsigned char* JpegDataToRGB(int32_t& width, int32_t& height, const unsigned char* data, int32_t len);
    // Baseline JPEG of width x height pixels: three bytes per pixel (RGB)
    // with colour, one grey byte per pixel without. The buffer's length is
    // even (a zero byte is appended when needed).
    static bool RGBDataToJpeg(unsigned char** jpeg, int32_t& jpegLen, const unsigned char* pixels, int32_t width,
                              int32_t height, bool colour, int32_t quality);
    // The same stream into `jpeg`, a buffer the caller may keep from one
    // image to the next: it only ever grows, so a caller encoding image after
    // image allocates (and the system maps) no memory after the first. The
    // stream is its first `jpegLen` bytes (even, as above); what follows them
    // is unspecified.
    static bool RGBDataToJpeg(std::vector<unsigned char>& jpeg, int32_t& jpegLen, const unsigned char* pixels,
                              int32_t width, int32_t height, bool colour, int32_t quality);
    // Exchanges the first and third byte of every pixel.
    static bool BGRFromRGB(unsigned char* pixels, int32_t width, int32_t height);
    // Replaces every pixel by its grey value 0.299 R + 0.587 G + 0.114 B.
    static bool MakeGrayScale(unsigned char* pixels, int32_t width, int32_t height);
};
