#include "UImage.h"

#include "UDIB.h"
#include "UException.h"
#include "UImageData.h"

#include <algorithm>
#include <cstring>

namespace
{
// Opaque black is kept apart from the words that bitmaps convert into.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kNearBlack = 0xFF010101u;

uint32_t NotBlack(uint32_t c)
{
    return c == kOpaqueBlack ? kNearBlack : c;
}

uint32_t PaletteOr(const UDIB& dib, int index, uint32_t fallback)
{
    int value = 0;
    return dib.InquiryColorPaletteInfo(index, value) ? static_cast<uint32_t>(value) : fallback;
}
} // namespace

UImage::UImage() : m_nWidth(0), m_nHeight(0), m_eFormat(IMG_RGB_OPAQUE), m_pData(nullptr)
{
}

UImage::UImage(int width, int height, const unsigned int* pixels, int step) : UImage()
{
    InitImgData(width, height, pixels, step);
}

UImage::UImage(int width, int height, const unsigned int* pixels, IMG_RGB_FORMAT format, int step) : UImage()
{
    InitImgData(width, height, pixels, step);
    m_eFormat = format;
}

UImage::~UImage()
{
    delete m_pData;
}

unsigned int* UImage::Data()
{
    return m_pData ? static_cast<unsigned int*>(m_pData->GetPtr()) : nullptr;
}

const unsigned int* UImage::Data() const
{
    return m_pData ? static_cast<const unsigned int*>(m_pData->GetPtr()) : nullptr;
}

void UImage::Allocate(int width, int height)
{
    delete m_pData;
    m_pData = nullptr;
    m_nWidth = width;
    m_nHeight = height;
    if (width < 1 || height < 1)
        return;
    const int64_t bytes = UDIB::ImageLength(width, height, 32);
    ZUF_ASSERT_MSG(bytes > 0, "image too large");
    if (bytes <= 0)
    {
        m_nWidth = m_nHeight = 0;
        return;
    }
    m_pData = new UImageData(static_cast<int>(bytes));
    ZUF_ASSERT(m_pData->GetPtr());
}

void UImage::InitImgData(int width, int height, const unsigned int* pixels, int step)
{
    Allocate(width, height);
    unsigned int* to = Data();
    if (!to)
        return;
    const size_t w = static_cast<size_t>(m_nWidth);
    const size_t h = static_cast<size_t>(m_nHeight);
    if (!pixels)
        std::memset(to, 0, w * h * 4);
    else if (step < 1 || step == width)
        std::memcpy(to, pixels, w * h * 4);
    else
        for (size_t y = 0; y < h; ++y)
            std::memcpy(to + y * w, pixels + y * static_cast<size_t>(step), w * 4);
}

void UImage::InitFromDib(const UDIB& dib)
{
    Allocate(dib.Width(), dib.Height());
    m_eFormat = IMG_RGB_OPAQUE;
    uint32_t* to = Data();
    const unsigned char* from = dib.GetConstImageData();
    ZUF_ASSERT_MSG(to, "size > 0");
    if (!to)
        return;
    const size_t count = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    if (!from)
    {
        std::fill(to, to + count, 0xFFFFFFFFu);
        return;
    }
    switch (dib.BitCount())
    {
    case 1:
        for (size_t i = 0; i < count; ++i)
        {
            const bool set = (from[i / 8] >> (7 - i % 8)) & 1;
            to[i] = set ? PaletteOr(dib, 1, kNearBlack) : PaletteOr(dib, 0, 0xFFFFFFFFu);
        }
        break;
    case 8:
        for (size_t i = 0; i < count; ++i)
            to[i] = NotBlack(PaletteOr(dib, from[i], 0xFF000000u | from[i] * 0x010101u));
        break;
    case 24:
        for (size_t i = 0; i < count; ++i)
            to[i] = NotBlack(0xFF000000u | from[3 * i + 2] << 16 | from[3 * i + 1] << 8 | from[3 * i]);
        break;
    case 32:
        if (dib.IsTransparent())
        {
            std::memcpy(to, from, count * 4);
            m_eFormat = IMG_RGB_ALPHA;
        }
        else
            for (size_t i = 0; i < count; ++i)
                to[i] = NotBlack(0xFF000000u | from[4 * i + 2] << 16 | from[4 * i + 1] << 8 | from[4 * i]);
        break;
    default:
        std::fill(to, to + count, 0xFFFFFFFFu);
        break;
    }
}

void UImage::ToDIB(UDIB& dib, int pixelBytes) const
{
    ZUF_ASSERT(dib.BitCount() == pixelBytes * 8);
    ZUF_ASSERT(dib.Width() == m_nWidth);
    ZUF_ASSERT(dib.Height() == m_nHeight);
    const unsigned char* from = reinterpret_cast<const unsigned char*>(Data());
    // A mismatched bitmap is not written: its buffer has another length.
    if ((pixelBytes != 3 && pixelBytes != 4) || dib.BitCount() != pixelBytes * 8 || dib.Width() != m_nWidth ||
        dib.Height() != m_nHeight || !from)
    {
        ZUF_ASSERT_MSG(pixelBytes == 3 || pixelBytes == 4, "false");
        return;
    }
    unsigned char* to = dib.GetImageData();
    if (!to)
        return;
    const size_t count = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
    if (pixelBytes == 4)
    {
        std::memcpy(to, from, count * 4);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        std::memcpy(to + 3 * i, from + 4 * i, 3);
}
