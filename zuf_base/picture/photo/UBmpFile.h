#pragma once

#include "UPhotoFile.h"

#include <cstddef>
#include <cstdint>

// The BMP information header as it lies in the file (little-endian).
struct tagUBITMAPINFOHEADER
{
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight; // positive: rows stored bottom-up; negative: top-down
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(tagUBITMAPINFOHEADER) == 40, "the file's 40-byte information header");
static_assert(offsetof(tagUBITMAPINFOHEADER, biBitCount) == 14);
static_assert(offsetof(tagUBITMAPINFOHEADER, biClrUsed) == 32);

class UDataBufFile;

// Uncompressed BMP files of 1, 4, 8, 16, 24 and 32 bits per pixel.
class ZUF_BASE_EXPORT UBmpFile : public UPhotoFile
{
public:
    UBmpFile();
    ~UBmpFile() override;

    bool Encode(UBufferHandler& buffer) override;
    bool Decode(UBufferHandler& buffer) override;
    bool ReadFile(const char* path, UBufferHandler& buffer) override;
    bool WriteFile(const char* path, UBufferHandler& buffer) override;

    // A whole BMP file in memory, taken to be as long as its bfSize says.
    bool LoadFileFromDataBuf(const unsigned char* data);
    // A whole BMP file in memory of `length` bytes; nothing past them is read.
    bool LoadFileFromDataBuf(const unsigned char* data, uint64_t length);

    int GetBitCount() const { return m_InfoHeader.biBitCount; }
    bool GetIgnoreBlack() const { return m_bIgnoreBlack; }

    // Bytes of one file row: ((width x bits + 31) / 32) x 4.
    static int64_t Calc4ByteAligned(int64_t width, int64_t bitCount);

protected:
    bool ReadFileFromDataBuf(UDataBufFile& data, UBufferHandler& buffer);

private:
    template <class Source>
    bool ReadFrom(Source& source, int64_t sourceLength, UBufferHandler& buffer);
    void ConstructInfoHdr(tagUBITMAPINFOHEADER& header) const;
    static void HdrInfoChange(tagUBITMAPINFOHEADER& destination, const tagUBITMAPINFOHEADER& source);
    static void CopyData(unsigned char* destination, int64_t destinationStep, const unsigned char* source,
                         int64_t sourceStep, int64_t rowLength, int64_t rowCount);

    tagUBITMAPINFOHEADER m_InfoHeader;
    bool m_bIgnoreBlack;
};
