#pragma once

#include "UPhotoFile.h"

#include <cstdint>

// JPEG (JFIF) files through the RGB JPEG coder; bitmaps of 24 or 32 bits
// are saved, 32-bit ones without their fourth byte.
class ZUF_BASE_EXPORT UJpgFile : public UPhotoFile
{
public:
    UJpgFile();
    ~UJpgFile() override;

    bool Encode(UBufferHandler& buffer) override;
    bool Decode(UBufferHandler& buffer) override;
    bool ReadFile(const char* path, UBufferHandler& buffer) override;
    bool WriteFile(const char* path, UBufferHandler& buffer) override;

    // 1 ... 100.
    void SetQuality(int32_t quality) { m_nQuality = quality; }
    // The quality the next encoding uses (a new object's follows the
    // process-wide JPEG setting).
    int32_t GetQuality() const { return m_nQuality; }
    int32_t GetJpgDataLen() const { return m_nJpgDataLen; }
    // Encodes the bitmap into the caller's buffer (GetJpgDataLen bytes).
    bool GetJpgData(UBufferHandler& buffer);
    bool LoadJpgFileFromRam(const unsigned char* data, int32_t length);

private:
    int32_t m_nJpgDataLen;
    int32_t m_nQuality;
};
