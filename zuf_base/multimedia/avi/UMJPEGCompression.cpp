/*
 * Turns 32-bit frames into JPEG chunks and JPEG chunks back into 24-bit pixels. Compressing uses
 * the codec's output buffer twice, first for the reordered pixels and then for the finished chunk,
 * so the caller's result points into that buffer and not into its own data. Decompressing writes
 * straight to the caller's memory and leaves the frame counter alone.
 */
#include "UMJPEGCompression.h"

#include "UException.h"
#include "UJpegCoder.h"

#include <cstring>
#include <memory>

UMJPEGCompression::UMJPEGCompression() : m_nFrames(0) {}

int UMJPEGCompression::BytesPerPixel()
{
    return 3;
}

bool UMJPEGCompression::Compress(int width, int height, int bitCount, const void* data, int len, void** out,
                                 int* outLen)
{
    if (!data || !outLen || !out || bitCount != 32 || width <= 0 || height <= 0)
        return false;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Four input bytes per pixel are read below, so a 640 x 480 frame needs at least 1228800
    // bytes.
    if (pixels * 4 > static_cast<size_t>(len))
        return false;
    // The packed RGB image takes three quarters of the input's length; the
    // rest of the buffer is room for the JPEG.
    unsigned char* board = OutputBuffer(static_cast<size_t>(len));
    ZUF_ASSERT(board);
    if (!board)
        return false;
    const auto* src = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < pixels; ++i)
    {
        // Swaps the first and third byte of the pixel and drops the fourth.
        board[3 * i] = src[4 * i + 2];
        board[3 * i + 1] = src[4 * i + 1];
        board[3 * i + 2] = src[4 * i];
    }
    unsigned char* jpeg = nullptr;
    int32_t jpegLen = 0;
    if (!UJpegCoder::RGBDataToJpeg(&jpeg, jpegLen, board, width, height, true, 100))
        return false;
    std::unique_ptr<unsigned char[]> owned(jpeg);
    // Rounds up to a multiple of 4: 1001 becomes 1004, while 1004 stays.
    const size_t padded = (static_cast<size_t>(jpegLen) + 3) & ~size_t{3};
    // Detailed frames at quality 100 can come out larger than the input; the
    // buffer then grows rather than the JPEG being cut.
    unsigned char* buffer = OutputBuffer(padded);
    if (!buffer)
        return false;
    std::memcpy(buffer, jpeg, static_cast<size_t>(jpegLen));
    std::memset(buffer + jpegLen, 0, padded - static_cast<size_t>(jpegLen));
    *out = buffer;
    *outLen = static_cast<int>(padded);
    ++m_nFrames;
    return true;
}

bool UMJPEGCompression::Decompress(int width, int height, int bitCount, const void* data, int len, void* dst,
                                   int dstLen, int* outLen)
{
    if (!data || !dst || width <= 0 || height <= 0)
        return false;
    int32_t w = 0;
    int32_t h = 0;
    std::unique_ptr<unsigned char[]> rgb(
        UJpegCoder::JpegDataToRGB(w, h, static_cast<const unsigned char*>(data), len));
    if (!rgb)
        return false;
    const int64_t bytes = int64_t{width} * height * 3;
    // The JPEG carries its own dimensions, so they must match before the copy; 640 x 480 needs
    // exactly 921600 bytes.
    if (w != width || h != height || bitCount != 24 || int64_t{dstLen} != bytes)
        return false;
    UJpegCoder::BGRFromRGB(rgb.get(), w, h);
    std::memcpy(dst, rgb.get(), static_cast<size_t>(bytes));
    if (outLen)
        *outLen = static_cast<int>(bytes);
    return true;
}
