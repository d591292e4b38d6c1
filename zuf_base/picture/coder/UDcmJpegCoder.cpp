/*
 * Runs the steps the JPEG coders share around a codec. A derived Encode or Decode calls
 * BeginResult first, then EncodeSamples or DecodeInput. An encoded stream ends up in m_pMemMng
 * through StoreResult, while decoded pixels stay in m_pDecoded, the array the decoder returned;
 * Write tests m_pDecoded to tell which of the two holds the result. m_nSize describes whichever is
 * current, so it has to change together with them.
 */
#include "UDcmJpegCoder.h"

#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "JpegStreamInfo.h"
#include "UJpegDecoder.h"
#include "UJpegEncoder.h"
#include "UUltraCoderMemMng.h"

UDcmJpegCoder::UDcmJpegCoder()
{
    m_pMemMng = new UUltraCoderMemMng;
}

UDcmJpegCoder::~UDcmJpegCoder()
{
    m_pMemMng->Clear();
    delete m_pMemMng;
    m_pMemMng = nullptr;
}

int32_t UDcmJpegCoder::Encode()
{
    return 0;
}

int32_t UDcmJpegCoder::Decode()
{
    return 0;
}

int32_t UDcmJpegCoder::ScanJpegDataForBitDepth(const unsigned char* data, int32_t length)
{
    if (data == nullptr || length <= 0)
        return 0;
    const long at = zuf_jpeg::FindFrameHeaderOffset(data, size_t(length));
    return at < 0 ? 0 : data[at + 4];
}

uint16_t UDcmJpegCoder::ReadUint16(const unsigned char* data)
{
    // Big-endian, the byte order of JPEG marker fields: 01 02 gives 258.
    return uint16_t((data[0] << 8) | data[1]);
}

bool UDcmJpegCoder::ConvertToUint16(const unsigned char* source, int32_t count, uint16_t* destination)
{
    if (count < 1 || source == nullptr || destination == nullptr)
        return false;
    for (int32_t i = 0; i < count; ++i)
        destination[i] = source[i];
    return true;
}

bool UDcmJpegCoder::ConvertToUint8(const uint16_t* source, int32_t count, unsigned char* destination)
{
    if (count < 1 || source == nullptr || destination == nullptr)
        return false;
    for (int32_t i = 0; i < count; ++i)
        destination[i] = static_cast<unsigned char>(source[i] & 0xFF);
    return true;
}

void UDcmJpegCoder::BeginResult()
{
    // Both stores are emptied: a leftover m_pDecoded would make Write return old pixels after a
    // later Encode.
    m_pMemMng->Reset();
    m_pDecoded.reset();
    m_nSize = 0;
}

int32_t UDcmJpegCoder::Write(void* dest, uint32_t capacity)
{
    if (!m_pDecoded)
        return UCoder::Write(dest, capacity);
    if (dest == nullptr || capacity < m_nSize)
        return 0;
    std::memcpy(dest, m_pDecoded.get(), m_nSize);
    return 1;
}

bool UDcmJpegCoder::StoreResult(const unsigned char* data, uint64_t length)
{
    // The store counts in int32_t, so longer streams are refused before the cast. m_nSize is set
    // only on success and otherwise stays 0 from BeginResult.
    if (length > 0x7FFFFFFF || !m_pMemMng->Input(data, int32_t(length))) {
        m_pMemMng->Reset();
        return false;
    }
    m_nSize = uint32_t(length);
    return true;
}

uint64_t UDcmJpegCoder::RawFrameBytes(int32_t samplesPerPixel, int32_t bytesPerSample) const
{
    // 0 marks unusable dimensions, which the encoders treat as failure. The 0xFFFF limit lets
    // EncodeSamples narrow to uint16_t without loss, and 64-bit arithmetic holds products such as
    // 65535 x 65535 x 3, which overflow 32 bits.
    if (nColumns < 1 || nRows < 1 || nColumns > 0xFFFF || nRows > 0xFFFF)
        return 0;
    return uint64_t(nColumns) * uint64_t(nRows) * uint64_t(samplesPerPixel) * uint64_t(bytesPerSample);
}

int32_t UDcmJpegCoder::DecodeInput(UJpegDecoder& decoder)
{
    if (m_pInput == nullptr || m_nInputLen <= 0 || !decoder.Init())
        return 0;
    unsigned char* raw = nullptr;
    uint16_t columns = 0, rows = 0;
    if (!decoder.Decode(m_pInput, m_nInputLen, raw, columns, rows))
        return 0;
    // Owns the array at once, so that the return below frees it.
    std::unique_ptr<unsigned char[]> pixels(raw);
    const int32_t samples = decoder.GetDecompressedColorModel() == UJpegDecoder::COLOR_MODEL_GRAY ? 1 : 3;
    const int32_t bytes = decoder.GetBytesPerSample();
    const uint64_t length = uint64_t(rows) * columns * samples * bytes;
    if (length > 0x7FFFFFFF || (length > 0 && !pixels))
        return 0;
    m_pDecoded = std::move(pixels);
    m_nSize = uint32_t(length);
    nOutRows = rows;
    nOutColumns = columns;
    nOutBitsPerPixel = samples * bytes * 8;
    // Grey keeps the coded monochrome type, as nothing is inverted here; three samples are
    // reported as RGB, with 24 bits per pixel when each takes one byte.
    eOutColor = samples == 1 ? eCodedColor : COLOR_RGB;
    bOutByPlane = false;
    return 1;
}

bool UDcmJpegCoder::WidenDecodedSamples()
{
    // Only 8 bits per pixel qualify, so colour images, at 24 or more, are refused. Widening does
    // not scale: byte 200 becomes the 16-bit value 200, and a failure leaves the 8-bit result in
    // place.
    if (!m_pDecoded || m_nSize == 0 || nOutBitsPerPixel != 8 || uint64_t(m_nSize) * 2 > 0x7FFFFFFF)
        return false;
    std::unique_ptr<unsigned char[]> wide(new (std::nothrow) unsigned char[size_t(m_nSize) * 2]);
    // new[] aligns for any fundamental type.
    if (!wide || !ConvertToUint16(m_pDecoded.get(), int32_t(m_nSize), reinterpret_cast<uint16_t*>(wide.get())))
        return false;
    m_pDecoded = std::move(wide);
    m_nSize *= 2;
    nOutBitsPerPixel = 16;
    return true;
}

int32_t UDcmJpegCoder::EncodeSamples(UJpegEncoder& encoder, const unsigned char* samples, int32_t colorSpace,
                                     int32_t samplesPerPixel, bool wide)
{
    // A failed ConvertedInput arrives here as null.
    if (samples == nullptr)
        return 0;
    unsigned char* out = nullptr;
    uint32_t length = 0;
    bool ok;
    const uint16_t columns = uint16_t(nColumns), rows = uint16_t(nRows);
    if (!wide) {
        ok = encoder.Encode(columns, rows, colorSpace, uint16_t(samplesPerPixel), samples, out, length);
    } else if (reinterpret_cast<uintptr_t>(samples) % alignof(uint16_t) == 0) {
        ok = encoder.Encode(columns, rows, colorSpace, uint16_t(samplesPerPixel),
                            reinterpret_cast<const uint16_t*>(samples), out, length);
    } else {
        // The caller's buffer need not be aligned for 16-bit access.
        std::vector<uint16_t> aligned(size_t(columns) * rows * samplesPerPixel);
        std::memcpy(aligned.data(), samples, aligned.size() * 2);
        ok = encoder.Encode(columns, rows, colorSpace, uint16_t(samplesPerPixel), aligned.data(), out, length);
    }
    // Ownership is taken before ok is tested, so a failed encode also frees whatever it left in
    // out.
    std::unique_ptr<unsigned char[]> stream(out);
    if (!ok || !stream)
        return 0;
    return StoreResult(stream.get(), length) ? 1 : 0;
}
