#pragma once

#include "UPhotoFile.h"

#include <cstdint>
#include <functional>

struct tiff;

// TIFF files through libtiff. Loads 8-bit samples, one image plane: RGB as
// 24-bit B, G, R, RGB with one more sample as 32-bit B, G, R, A, and gray
// as 8-bit. Saves 24-bit bitmaps as LZW-compressed RGB.
class ZUF_BASE_EXPORT UTiffFile : public UPhotoFile
{
public:
    UTiffFile();
    ~UTiffFile() override;

    // Writes the bitmap's rows one at a time, each turned into R, G, B in a
    // row buffer: no picture-sized copy. The file and the errors are those
    // of Encode followed by WriteFile, but that no work buffer is needed.
    bool Save(const char* path) override;
    using UPhotoFile::Save;
    bool Encode(UBufferHandler& buffer) override;
    bool Decode(UBufferHandler& buffer) override;
    bool ReadFile(const char* path, UBufferHandler& buffer) override;
    bool WriteFile(const char* path, UBufferHandler& buffer) override;

private:
    bool ReadOpen(struct tiff* tif, UBufferHandler& buffer);
    // Encode's checks of the bitmap: error 4 for another than 24 bits or a
    // padded one.
    bool Encodable();
    // The saved file's size and samples from the bitmap.
    void TakeDibSize();
    // Writes m_nHeight rows of m_nWidth * m_nSamplesPerPixel bytes through
    // libtiff into a temporary file that replaces path when complete;
    // rowAt(row) gives a row's bytes, which libtiff may change.
    bool WriteRows(const char* path, const std::function<unsigned char*(int32_t)>& rowAt);

    struct tiff* m_pTiff; // closed after each read and write
    int32_t m_nWidth;
    int32_t m_nHeight;
    uint16_t m_nBitsPerSample;
    uint16_t m_nSamplesPerPixel;
};
