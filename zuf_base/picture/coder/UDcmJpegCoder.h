#pragma once

#include <cstdint>
#include <memory>

#include "UCoder.h"
#include "ZufBaseExport.h"

// Base of the JPEG-family DICOM coders: owns the chunked output store and
// reads the marker structure of JPEG streams. Its own Encode and Decode do
// nothing and return 0.
class UJpegDecoder;
class UJpegEncoder;

class ZUF_BASE_EXPORT UDcmJpegCoder : public UCoder
{
public:
    UDcmJpegCoder();
    ~UDcmJpegCoder() override;

    int32_t Encode() override;
    int32_t Decode() override;
    // A decoded frame is copied out of the decoder's own buffer; anything
    // else out of the chunked store.
    int32_t Write(void* dest, uint32_t capacity) override;

protected:
    // Sample precision of the first frame header, 0 when none is found.
    static int32_t ScanJpegDataForBitDepth(const unsigned char* data, int32_t length);
    static uint16_t ReadUint16(const unsigned char* data);
    static bool ConvertToUint16(const unsigned char* source, int32_t count, uint16_t* destination);
    static bool ConvertToUint8(const uint16_t* source, int32_t count, unsigned char* destination);

    // Starts a new result: the store is rewound (its chunks kept) and Size
    // becomes 0, so a failed Encode or Decode never leaves an old result
    // looking valid.
    void BeginResult();
    // Appends bytes to the result; false when the store refuses them.
    bool StoreResult(const unsigned char* data, uint64_t length);
    // Bytes of raw input a frame of the options' size needs, 0 when the
    // size is not one the codecs take (no side above 65535, none zero).
    uint64_t RawFrameBytes(int32_t samplesPerPixel, int32_t bytesPerSample) const;
    // Decodes the input with `decoder` (colour model already set), stores
    // the pixels and describes them: one sample for a grey result, three
    // otherwise; the colour is the coded one for grey, RGB for colour.
    int32_t DecodeInput(UJpegDecoder& decoder);
    // Makes the grey samples of one byte each that DecodeInput stored two
    // bytes each, of the same values, in this machine's byte order; false,
    // the result left as it was, when there is none or it cannot grow.
    bool WidenDecodedSamples();
    // Encodes `samples` (interleaved, already converted) with `encoder` and
    // stores the stream. Sixteen-bit entry when `wide`.
    int32_t EncodeSamples(UJpegEncoder& encoder, const unsigned char* samples, int32_t colorSpace,
                          int32_t samplesPerPixel, bool wide);

private:
    // The pixels of the last successful decode, kept as the decoder made
    // them: copying a frame into the store and out again cost as much as a
    // tenth of the decode.
    std::unique_ptr<unsigned char[]> m_pDecoded;
};
