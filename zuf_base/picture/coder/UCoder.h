#pragma once

#include "UCoderOption.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UCoderMemMng;

// Base of the pixel coders that turn one DICOM frame between its stored
// (compressed) form and raw samples. Used as: SetOption, Read, Encode or
// Decode, Size, Write. A coder belongs to one thread at a time.
//
// A coder owns its output store, so it cannot be copied: two copies would
// free the same store.
class ZUF_BASE_EXPORT UCoder
{
public:
    UCoder();
    virtual ~UCoder();

    UCoder(const UCoder&) = delete;
    UCoder& operator=(const UCoder&) = delete;

    // 1 on success, 0 on failure; the result goes to the output store and
    // Size() gives its byte count. Encode never changes the caller's pixels:
    // colour conversions work on a copy.
    virtual int32_t Encode() = 0;
    virtual int32_t Decode() = 0;
    // Copies the last result to dest, which holds capacity bytes. 0 (nothing
    // copied) for a null destination or one too small for Size() bytes.
    virtual int32_t Write(void* dest, uint32_t capacity);

    void SetOption(const UCODER_OPTION* option);
    // Remembers the input without copying it; it must stay valid until
    // Encode or Decode returns.
    void Read(const unsigned char* data, int32_t len);
    uint32_t Size() const { return m_nSize; }

    // The colour conversion of the coders (see ConvertColorSpace below) from
    // src into dst, len bytes each, not overlapping. Public so that a frame
    // reader that decodes without a coder gives the very same samples.
    static bool ConvertColorSpaceInto(const unsigned char* src, unsigned char* dst, int32_t len, COLOR_TYPE srcColor,
                                      bool srcByPlane, int32_t planes, int32_t bits, COLOR_TYPE dstColor,
                                      bool dstByPlane);

    // The decoded image as the last Decode described it.
    int32_t OutRows() const { return nOutRows; }
    int32_t OutColumns() const { return nOutColumns; }
    int32_t OutBitsPerPixel() const { return nOutBitsPerPixel; }
    COLOR_TYPE OutColor() const { return eOutColor; }
    bool OutByPlane() const { return bOutByPlane; }

protected:
    bool NeedConvertColor() const { return eRawColor != eCodedColor; }

    // In-place conversions; false (data unchanged) when they do not apply.
    // Pixel-by-pixel data are consecutive groups of `planes` bytes; plane-by-
    // plane data are `planes` consecutive planes of len / planes bytes.
    static bool ByPixel2ByPlane(unsigned char* data, int32_t len, int32_t planes, bool reverse);
    static bool ByPlane2ByPixel(unsigned char* data, int32_t len, int32_t planes, bool reverse);
    // Inverts monochrome samples of `bits` significant bits; samples are one
    // byte, or two bytes little-endian when bytesPerSample is 2. Bits above
    // the significant ones are dropped.
    static bool Mono1Mono2Convert(unsigned char* data, int32_t len, int32_t bits, int32_t bytesPerSample = 1);
    static bool RGB2YBR(unsigned char* data, int32_t len, bool srcByPlane, bool dstByPlane);
    static bool YBR2RGB(unsigned char* data, int32_t len, bool srcByPlane, bool dstByPlane);
    static bool ConvertColorSpace(unsigned char* data, int32_t len, COLOR_TYPE src, bool srcByPlane, int32_t planes,
                                  int32_t bits, COLOR_TYPE dst, bool dstByPlane);

    // ByPlane2ByPixel from src into dst.
    static bool ByPlane2ByPixelInto(const unsigned char* src, unsigned char* dst, int32_t len, int32_t planes,
                                    bool reverse);

    // The input converted for encoding: the caller's pixels when no conversion
    // is needed, else a converted copy held by the coder (valid until the next
    // call). Null when the conversion fails; the caller's pixels never change.
    const unsigned char* ConvertedInput(COLOR_TYPE src, bool srcByPlane, int32_t planes, int32_t bits, COLOR_TYPE dst,
                                        bool dstByPlane);

    // Option values, copied by SetOption.
    int32_t nQuality;
    bool bReserved1;
    bool bReserved2;
    COLOR_TYPE eRawColor;
    bool bRawByPlane;
    COLOR_TYPE eCodedColor;
    bool bCodedByPlane;
    int32_t nColumns;
    int32_t nRows;
    int32_t nBitsAllocated;
    int32_t nBitsStored;

    // The decoded image, written by Decode.
    int32_t nOutRows;
    int32_t nOutColumns;
    int32_t nOutBitsPerPixel;
    COLOR_TYPE eOutColor;
    bool bOutByPlane;

    const unsigned char* m_pInput; // not owned
    int32_t m_nInputLen;
    // Created and deleted by the concrete coder.
    UCoderMemMng* m_pMemMng;
    uint32_t m_nSize;

private:
    std::vector<unsigned char> m_vecConverted;
};
