/*
 * Converts one uncompressed frame between its coded and raw colour and layout. FrameBytes gives
 * the exact size from the inherited option fields, and both directions refuse input of another
 * length. Decode sizes the own store and lets DecodeInto fill it; Encode runs the conversion the
 * other way round. Write then hands out the stored result, so it comes after one of these two.
 */
#include "UDcmNativeFrameCoder.h"

#include <cstring>

UDcmNativeFrameCoder::UDcmNativeFrameCoder() = default;

UDcmNativeFrameCoder::~UDcmNativeFrameCoder() = default;

int32_t UDcmNativeFrameCoder::Samples() const
{
    const bool colour = eCodedColor == COLOR_RGB || eCodedColor == COLOR_YBR_FULL || eCodedColor == COLOR_YBR_FULL_422;
    return colour ? 3 : 1;
}

uint64_t UDcmNativeFrameCoder::FrameBytes() const
{
    if (nRows <= 0 || nColumns <= 0 || nBitsAllocated <= 0 || nBitsAllocated % 8 != 0)
        return 0;
    // Widened before multiplying: 40000 x 40000 pixels of 3 one-byte samples are 4,800,000,000
    // bytes, more than 32 bits hold.
    return static_cast<uint64_t>(nRows) * static_cast<uint64_t>(nColumns) * static_cast<uint64_t>(Samples()) *
           static_cast<uint64_t>(nBitsAllocated / 8);
}

int32_t UDcmNativeFrameCoder::DecodeInto(unsigned char* dest, uint32_t capacity)
{
    const uint64_t bytes = FrameBytes();
    if (dest == nullptr || m_pInput == nullptr || bytes == 0 || static_cast<uint64_t>(m_nInputLen) != bytes ||
        bytes > capacity)
        return 0;
    // The colour formulas and the plane reordering work on 8-bit samples:
    // wider ones are only copied, when nothing is to change.
    const bool changes = eCodedColor != eRawColor || bCodedByPlane != bRawByPlane;
    if (changes && nBitsAllocated != 8)
        return 0;
    if (!ConvertColorSpaceInto(m_pInput, dest, m_nInputLen, eCodedColor, bCodedByPlane, Samples(), nBitsAllocated,
                               eRawColor, bRawByPlane))
        return 0;
    // The output description is set only after the conversion succeeded, so a refused frame leaves
    // these fields as they were.
    nOutRows = nRows;
    nOutColumns = nColumns;
    nOutBitsPerPixel = Samples() * nBitsAllocated;
    eOutColor = eRawColor;
    bOutByPlane = bRawByPlane;
    return 1;
}

int32_t UDcmNativeFrameCoder::Decode()
{
    // The size stays 0 until the frame is complete: after a failure Write finds nothing to copy,
    // even if m_vecResult was already resized.
    m_nSize = 0;
    const uint64_t bytes = FrameBytes();
    if (bytes == 0 || bytes > UINT32_MAX)
        return 0;
    m_vecResult.resize(static_cast<size_t>(bytes));
    if (DecodeInto(m_vecResult.data(), static_cast<uint32_t>(bytes)) == 0)
        return 0;
    m_nSize = static_cast<uint32_t>(bytes);
    return 1;
}

int32_t UDcmNativeFrameCoder::Encode()
{
    m_nSize = 0;
    const uint64_t bytes = FrameBytes();
    if (bytes == 0 || m_pInput == nullptr || static_cast<uint64_t>(m_nInputLen) != bytes)
        return 0;
    if ((eCodedColor != eRawColor || bCodedByPlane != bRawByPlane) && nBitsAllocated != 8)
        return 0;
    // Source and target swap places compared with DecodeInto: the input is in the raw form here,
    // and the coded form is asked for.
    const unsigned char* converted =
        ConvertedInput(eRawColor, bRawByPlane, Samples(), nBitsAllocated, eCodedColor, bCodedByPlane);
    if (converted == nullptr)
        return 0;
    m_vecResult.assign(converted, converted + bytes);
    m_nSize = static_cast<uint32_t>(bytes);
    return 1;
}

int32_t UDcmNativeFrameCoder::Write(void* dest, uint32_t capacity)
{
    if (dest == nullptr || capacity < m_nSize || m_vecResult.size() < m_nSize)
        return 0;
    if (m_nSize > 0)
        std::memcpy(dest, m_vecResult.data(), m_nSize);
    return 1;
}
