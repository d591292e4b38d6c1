#pragma once

#include "UBufferHandler.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// A frame codec of the AVI files, chosen by the video FOURCC. Compress takes
// 32-bit (or 8-bit) frames as the writer hands them in and returns the bytes
// of one chunk; Decompress turns one chunk back into the pixels of a bitmap.
// The codec keeps its output buffer between frames.
class ZUF_BASE_EXPORT UAviCodec
{
public:
    UAviCodec();
    virtual ~UAviCodec();

    UAviCodec(const UAviCodec&) = delete;
    UAviCodec& operator=(const UAviCodec&) = delete;

    virtual void Setup();
    virtual void SetParam(int param);
    virtual int BytesPerPixel();
    virtual bool IsStreamDecoder();
    // *out points into the codec's own buffer (or at data) until the next call.
    virtual bool Compress(int width, int height, int bitCount, const void* data, int len, void** out,
                          int* outLen) = 0;
    virtual bool Decompress(int width, int height, int bitCount, const void* data, int len, void* dst, int dstLen,
                            int* outLen);
    virtual int DecodeStream(const void* data, void* dst, int len, int* frames);

    // The codec of the FOURCC (its four bytes in file order as one
    // little-endian value), owned by the caller; null for a FOURCC no codec
    // serves. The three integers are not used.
    static UAviCodec* Create(uint32_t fourcc, int, int, int);
    // The four bytes of a FOURCC as Create expects them.
    static uint32_t FourCC(const char* text);

protected:
    // The output buffer, holding at least `size` bytes: allocated on first
    // use and grown when a later frame needs more. Null when it cannot be had.
    unsigned char* OutputBuffer(size_t size);

    int32_t m_nParam;
    UBufferHandler m_BufferHandle;

private:
    size_t m_nBufferBytes; // what the buffer was allocated with
};
