#include "UImage.h"

#include "UDIB.h"
#include "UException.h"
#include "UImageData.h"
#include "URect.h"

#include <algorithm>
#include <cstring>

namespace
{
// Opaque black is kept apart from the words that bitmaps convert into.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kNearBlack = 0xFF010101u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

uint32_t NotBlack(uint32_t c)
{
    return c == kOpaqueBlack ? kNearBlack : c;
}

uint32_t PaletteOr(const UDIB& dib, int index, uint32_t fallback)
{
    int value = 0;
    return dib.InquiryColorPaletteInfo(index, value) ? static_cast<uint32_t>(value) : fallback;
}

size_t PixelCount(const UImagePrivate* body)
{
    if (!body->m_pData || body->mWidth < 1 || body->mHeight < 1)
        return 0;
    return static_cast<size_t>(body->mWidth) * static_cast<size_t>(body->mHeight);
}

uint32_t* PixelsOf(const UImagePrivate* body)
{
    return body->m_pData ? static_cast<uint32_t*>(body->m_pData->GetPtr()) : nullptr;
}

// A body of the same size and meaning, holding one reference and no pixels.
UImagePrivate* NewBodyLike(const UImagePrivate* body)
{
    auto* copy = new UImagePrivate;
    copy->mWidth = body->mWidth;
    copy->mHeight = body->mHeight;
    copy->mRGBFormat = body->mRGBFormat;
    copy->AddReference();
    return copy;
}

// Gives body a buffer of width x height words; sizes whose byte count does
// not fit in an int leave it empty at 0 x 0.
void AllocatePixels(UImagePrivate* body)
{
    const int64_t bytes = UDIB::ImageLength(body->mWidth, body->mHeight, 32);
    ZUF_ASSERT_MSG(bytes > 0, "image too large");
    if (bytes <= 0)
    {
        body->mWidth = body->mHeight = 0;
        return;
    }
    body->m_pData = new UImageData(static_cast<int>(bytes));
    const void* mBuffer = body->m_pData->GetPtr();
    ZUF_ASSERT(mBuffer);
}

// A body of the same size and meaning holding a copy of the pixels.
UImagePrivate* CopyBody(const UImagePrivate* body)
{
    UImagePrivate* copy = NewBodyLike(body);
    if (copy->mWidth < 1 || copy->mHeight < 1)
        return copy;
    AllocatePixels(copy);
    uint32_t* to = PixelsOf(copy);
    const uint32_t* from = PixelsOf(body);
    const size_t count = PixelCount(copy);
    if (to && from)
        std::memcpy(to, from, count * 4);
    else if (to)
        std::memset(to, 0, count * 4);
    return copy;
}

// Clips a span [pos, pos + len) of a source to [0, limit) and moves the
// matching destination position along; false when nothing is left.
bool ClipSpan(int64_t& pos, int64_t& len, int64_t& other, int64_t limit)
{
    if (pos < 0)
    {
        len += pos;
        other -= pos;
        pos = 0;
    }
    len = std::min(len, limit - pos);
    return len > 0;
}
} // namespace

UImage::UImage() : m_pPrivate(new UImagePrivate)
{
    m_pPrivate->AddReference();
}

UImage::UImage(int width, int height, const unsigned int* pixels, int step) : UImage()
{
    InitImgData(width, height, pixels, step);
}

UImage::UImage(int width, int height, const unsigned int* pixels, IMG_RGB_FORMAT format, int step) : UImage()
{
    Realloc();
    InitImgData(width, height, pixels, step);
    m_pPrivate->mRGBFormat = format;
}

UImage::UImage(const UDIB& dib) : UImage()
{
    InitFromDib(dib);
}

UImage::UImage(const UImage& other) : m_pPrivate(nullptr)
{
    UImagePrivate* body = other.m_pPrivate;
    if (body->IsShareAble())
    {
        m_pPrivate = body;
        m_pPrivate->AddReference();
        return;
    }
    m_pPrivate = CopyBody(body);
}

UImage& UImage::operator=(const UImage& other)
{
    // Taking the new reference first makes self-assignment harmless.
    UImagePrivate* body = other.m_pPrivate;
    body->AddReference();
    m_pPrivate->RemoveReference();
    m_pPrivate = body;
    return *this;
}

UImage::~UImage()
{
    m_pPrivate->RemoveReference();
}

void UImage::Detach()
{
    if (!m_pPrivate->IsShared())
        return;
    // Unlike a bitmap, the handle that asks to write takes the copy; the
    // other handles keep the old pixels at their old address.
    UImagePrivate* copy = CopyBody(m_pPrivate);
    m_pPrivate->RemoveReference();
    m_pPrivate = copy;
}

unsigned int* UImage::Data()
{
    ZUF_ASSERT(m_pPrivate->IsShareAble());
    Detach();
    return PixelsOf(m_pPrivate);
}

const unsigned int* UImage::Data() const
{
    return PixelsOf(m_pPrivate);
}

bool UImage::Contains(int x, int y) const
{
    ZUF_ASSERT(x >= 0 && x < m_pPrivate->mWidth);
    ZUF_ASSERT(y >= 0 && y < m_pPrivate->mHeight);
    return x >= 0 && x < m_pPrivate->mWidth && y >= 0 && y < m_pPrivate->mHeight && m_pPrivate->m_pData;
}

unsigned int* UImage::GetAddr(int x, int y)
{
    if (!Contains(x, y))
        return nullptr;
    unsigned int* pixels = Data();
    return pixels ? pixels + static_cast<size_t>(y) * static_cast<size_t>(m_pPrivate->mWidth) + x : nullptr;
}

const unsigned int* UImage::GetAddr(int x, int y) const
{
    if (!Contains(x, y))
        return nullptr;
    const unsigned int* pixels = Data();
    return pixels ? pixels + static_cast<size_t>(y) * static_cast<size_t>(m_pPrivate->mWidth) + x : nullptr;
}

void UImage::Realloc()
{
    ZUF_ASSERT(m_pPrivate->IsShareAble());
    if (!m_pPrivate->IsShared())
    {
        delete m_pPrivate->m_pData;
        m_pPrivate->m_pData = nullptr;
        return;
    }
    UImagePrivate* body = NewBodyLike(m_pPrivate);
    m_pPrivate->RemoveReference();
    m_pPrivate = body;
}

void UImage::ResetImgData(int width, int height, const unsigned int* pixels, int step)
{
    Realloc();
    InitImgData(width, height, pixels, step);
}

void UImage::InitImgData(int width, int height, const unsigned int* pixels, int step)
{
    m_pPrivate->mWidth = width;
    m_pPrivate->mHeight = height;
    if (width < 1 || height < 1)
        return;
    ZUF_ASSERT(NULL==m_pPrivate->m_pData);
    delete m_pPrivate->m_pData;
    m_pPrivate->m_pData = nullptr;
    AllocatePixels(m_pPrivate);
    uint32_t* to = PixelsOf(m_pPrivate);
    if (!to)
        return;
    const size_t w = static_cast<size_t>(m_pPrivate->mWidth);
    const size_t h = static_cast<size_t>(m_pPrivate->mHeight);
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
    Realloc();
    m_pPrivate->mWidth = dib.Width();
    m_pPrivate->mHeight = dib.Height();
    m_pPrivate->mRGBFormat = IMG_RGB_OPAQUE;
    const int64_t size = static_cast<int64_t>(dib.Width()) * dib.Height();
    ZUF_ASSERT(size > 0);
    if (size < 1)
        return;
    ZUF_ASSERT(NULL==m_pPrivate->m_pData);
    AllocatePixels(m_pPrivate);
    uint32_t* to = PixelsOf(m_pPrivate);
    if (!to)
        return;
    const size_t count = PixelCount(m_pPrivate);
    const unsigned char* from = dib.GetConstImageData();
    // The bitmap's buffer holds bit count x pixels / 8 bytes, truncated: the
    // last pixels of a 1- or 4-bit bitmap may have no byte and read as zero.
    const size_t length = from ? static_cast<size_t>(std::max(dib.GetImageLen(), 0)) : 0;
    auto byteAt = [&](size_t i) -> unsigned { return i < length ? from[i] : 0u; };
    if (!from)
    {
        std::fill(to, to + count, kOpaqueWhite);
        return;
    }
    switch (dib.BitCount())
    {
    case 1:
    {
        const uint32_t set = PaletteOr(dib, 1, kNearBlack);
        const uint32_t clear = PaletteOr(dib, 0, kOpaqueWhite);
        for (size_t i = 0; i < count; ++i)
            to[i] = (byteAt(i / 8) >> (7 - i % 8)) & 1 ? set : clear;
        break;
    }
    case 4:
        // A nibble the palette lacks leaves its pixel as zero.
        std::memset(to, 0, count * 4);
        for (size_t i = 0; i < count; ++i)
        {
            const unsigned byte = byteAt(i / 2);
            const int index = static_cast<int>(i % 2 ? byte & 0x0F : byte >> 4);
            int value = 0;
            if (dib.InquiryColorPaletteInfo(index, value))
                to[i] = static_cast<uint32_t>(value);
            else
                ZUF_ASSERT(false);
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
            m_pPrivate->mRGBFormat = IMG_RGB_ALPHA;
        }
        else
            for (size_t i = 0; i < count; ++i)
                to[i] = NotBlack(0xFF000000u | from[4 * i + 2] << 16 | from[4 * i + 1] << 8 | from[4 * i]);
        break;
    default:
        std::fill(to, to + count, kOpaqueWhite);
        break;
    }
}

void UImage::ToDIB(UDIB* dib) const
{
    ToDIB(dib, 3);
}

void UImage::ToDIB(UDIB* dib, int pixel_bytes) const
{
    ZUF_ASSERT(dib);
    if (!dib)
        return;
    ZUF_ASSERT(dib->BitCount() == pixel_bytes * 8);
    ZUF_ASSERT(dib->Width() == m_pPrivate->mWidth);
    ZUF_ASSERT(dib->Height() == m_pPrivate->mHeight);
    if (pixel_bytes != 3 && pixel_bytes != 4)
    {
        ZUF_ASSERT(false);
        return;
    }
    // A mismatched bitmap is not written: its buffer has another length.
    const unsigned char* from = reinterpret_cast<const unsigned char*>(Data());
    if (dib->BitCount() != pixel_bytes * 8 || dib->Width() != m_pPrivate->mWidth ||
        dib->Height() != m_pPrivate->mHeight || !from)
        return;
    unsigned char* to = dib->GetImageData();
    if (!to)
        return;
    const size_t count = PixelCount(m_pPrivate);
    if (pixel_bytes == 4)
    {
        std::memcpy(to, from, count * 4);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        std::memcpy(to + 3 * i, from + 4 * i, 3);
}

void UImage::FillDIB(unsigned char* buffer, const URect& valid_rect) const
{
    ZUF_ASSERT(valid_rect.Height()<= m_pPrivate->mHeight);
    ZUF_ASSERT(valid_rect.Width() <= m_pPrivate->mWidth);
    ZUF_ASSERT(buffer);
    const uint32_t* pixels = Data();
    if (!buffer || !pixels || valid_rect.Width() <= 0 || valid_rect.Height() <= 0)
        return;
    // The buffer is laid out by the rectangle; only its part inside the
    // image is read and written.
    const int64_t rowBytes = static_cast<int64_t>(valid_rect.Width()) * 3;
    const int64_t w = m_pPrivate->mWidth;
    const int64_t top = std::max<int64_t>(valid_rect.Top(), 0);
    const int64_t bottom = std::min<int64_t>(valid_rect.Bottom(), m_pPrivate->mHeight);
    const int64_t left = std::max<int64_t>(valid_rect.Left(), 0);
    const int64_t right = std::min<int64_t>(valid_rect.Right(), w);
    for (int64_t y = top; y < bottom; ++y)
    {
        unsigned char* out = buffer + (y - valid_rect.Top()) * rowBytes + (left - valid_rect.Left()) * 3;
        for (int64_t x = left; x < right; ++x)
        {
            const uint32_t c = pixels[y * w + x];
            *out++ = static_cast<unsigned char>(c >> 16);
            *out++ = static_cast<unsigned char>(c >> 8);
            *out++ = static_cast<unsigned char>(c);
        }
    }
}

void UImage::ReplaceArea(const UImage* src_img, int dest_x, int dest_y)
{
    ZUF_ASSERT(src_img);
    if (!src_img)
        return;
    ReplaceArea(src_img, 0, 0, src_img->Width(), src_img->Height(), dest_x, dest_y);
}

void UImage::ReplaceArea(const UImage* src_img, int src_x, int src_y, int src_w, int src_h, int dest_x, int dest_y)
{
    ZUF_ASSERT(m_pPrivate->IsShareAble());
    Detach();
    ZUF_ASSERT(dest_x < m_pPrivate->mWidth && dest_y < m_pPrivate->mHeight && NULL!=Data());
    ZUF_ASSERT(src_img && 0<=src_x && 0<=src_y && 0<src_w&& 0<src_h);
    if (!src_img)
        return;
    const int src_img_w = src_img->Width();
    const int src_img_h = src_img->Height();
    ZUF_ASSERT(src_w<=src_img_w && src_h<=src_img_h && src_x+(int64_t)src_w<=src_img_w && src_y+(int64_t)src_h<=src_img_h);

    // Clip the block to the source, then to this image, on all four sides.
    int64_t sx = src_x, sy = src_y, w = src_w, h = src_h, dx = dest_x, dy = dest_y;
    if (!ClipSpan(sx, w, dx, src_img_w) || !ClipSpan(sy, h, dy, src_img_h) ||
        !ClipSpan(dx, w, sx, m_pPrivate->mWidth) || !ClipSpan(dy, h, sy, m_pPrivate->mHeight))
        return;
    uint32_t* to = PixelsOf(m_pPrivate);
    const uint32_t* from = src_img->Data();
    if (!to || !from)
        return;
    const int64_t toStride = m_pPrivate->mWidth;
    const int64_t fromStride = src_img_w;
    // A copy within one image moving down must start at the last row so
    // that no row is overwritten before it is read.
    const bool backwards = from == to && dy > sy;
    for (int64_t i = 0; i < h; ++i)
    {
        const int64_t row = backwards ? h - 1 - i : i;
        std::memmove(to + (dy + row) * toStride + dx, from + (sy + row) * fromStride + sx,
                     static_cast<size_t>(w) * 4);
    }
}
