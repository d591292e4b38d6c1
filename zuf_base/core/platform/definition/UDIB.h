#pragma once

#include "URCObject.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UImageData;

// The shared body of bitmaps: size, bit count, transparency and pixels.
class ZUF_BASE_EXPORT UDIBPrivate : public URCObject
{
public:
    UDIBPrivate(int width, int height, int bitCount, bool transparent);
    ~UDIBPrivate() override;

    UDIBPrivate(const UDIBPrivate&) = delete;
    UDIBPrivate& operator=(const UDIBPrivate&) = delete;

    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_nBitCount;
    bool m_bTransparent;
    UImageData* m_pImageData; // owned
};

// Device-independent bitmap: a cheap handle on a shared body; the pixels are
// copied only when a handle asks to write while another shares them.
// Rows follow one another with no fill bytes.
class ZUF_BASE_EXPORT UDIB
{
public:
    UDIB();
    // Height first, then width. Negative sizes, and sizes whose pixel bytes
    // do not fit in an int, are refused: the bitmap is then empty.
    UDIB(int height, int width, int bitCount, const unsigned char* pixels);
    UDIB(const UDIB& other);
    virtual ~UDIB();

    UDIB& operator=(const UDIB& other);
    void Clone(const UDIB& other);

    // Width first. Gives the handle a body of its own with a new buffer;
    // copies the image length of bytes from pixels when they are given.
    void Reset(int width, int height, int bitCount, const unsigned char* pixels);
    void SetImageData(const unsigned char* pixels);
    // Writable pixels; detaches from other handles first.
    unsigned char* GetImageData();
    const unsigned char* GetConstImageData() const;

    // bit count x height x width / 8, computed in 64 bits.
    int GetImageLen() const;
    int Width() const;
    int Height() const;
    int BitCount() const;

    bool EnableTransparent(bool enable);
    bool IsTransparent() const;

    // The palette lives in the shared body: every sharing handle sees it.
    void SetColorPaletteInfo(int* entries, int count);
    bool InquiryColorPaletteInfo(int index, int& value) const;

    // Image length of a bitmap of these values; -1 when a value is negative
    // or the length does not fit in an int.
    static int64_t ImageLength(int width, int height, int bitCount);

private:
    void Realloc();
    void ReGenerateData();
    void InitData(const unsigned char* pixels);
    // Checks the sizes; refused ones become an empty bitmap.
    static bool Accept(int& width, int& height, int& bitCount);

    UDIBPrivate* m_pPrivate;
};
