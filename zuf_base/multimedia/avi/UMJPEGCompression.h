#pragma once

#include "UAviCodec.h"

// Motion JPEG ("MJPG"): every frame one baseline JPEG of quality 100.
class ZUF_BASE_EXPORT UMJPEGCompression : public UAviCodec
{
public:
    UMJPEGCompression();

    int BytesPerPixel() override;
    // 32-bit input only. The chunk length is the JPEG's rounded up to a
    // multiple of 4; the bytes after the JPEG carry no meaning.
    bool Compress(int width, int height, int bitCount, const void* data, int len, void** out, int* outLen) override;
    // Into 24-bit blue, green, red pixels of exactly width x height.
    bool Decompress(int width, int height, int bitCount, const void* data, int len, void* dst, int dstLen,
                    int* outLen) override;

    int32_t CompressedFrames() const { return m_nFrames; }

private:
    int32_t m_nFrames;
};
