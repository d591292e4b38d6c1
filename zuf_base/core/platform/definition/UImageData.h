#pragma once

#include "UBufferHandler.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The pixel buffer of a bitmap, from the large buffer pools and pinned for
// its whole life, with an optional palette of 32-bit colour values.
class ZUF_BASE_EXPORT UImageData
{
public:
    explicit UImageData(int size);
    virtual ~UImageData();

    UImageData(const UImageData&) = delete;
    UImageData& operator=(const UImageData&) = delete;

    void* GetPtr() const { return m_pPixels; }

    void SetColorPaletteInfo(const int* entries, int count);
    // Copies other's palette when it has entries; keeps the own one otherwise.
    void CopyColorPaletteInfo(const UImageData* other);
    bool InquiryColorPaletteInfo(int index, int& value) const;
    int PaletteCount() const { return m_nPaletteCount; }

private:
    void CreateColorPaletteInfo(int count);
    void DeleteColorPaletteInfo();

    void* m_pPixels;
    UBufferHandler m_handler;
    int32_t* m_pPalette;
    int32_t m_nPaletteCount;
};
