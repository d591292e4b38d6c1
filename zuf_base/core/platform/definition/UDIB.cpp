/*
 * Implements bitmaps as handles on reference-counted bodies. Copying a handle normally just adds a
 * reference, and a handle detaches when it needs its own pixels. There are two ways to detach:
 * Realloc drops the pixels because new ones follow, while GetImageData keeps them and leaves a
 * copy to the other handles. Size, transparency and palette belong to the body, so a change made
 * without detaching shows in every handle that shares it.
 */
#include "UDIB.h"

#include "UException.h"
#include "UImageData.h"

#include <climits>
#include <cstring>

UDIBPrivate::UDIBPrivate(int width, int height, int bitCount, bool transparent)
    : m_nWidth(width), m_nHeight(height), m_nBitCount(bitCount), m_bTransparent(transparent), m_pImageData(nullptr)
{
}

UDIBPrivate::~UDIBPrivate()
{
    delete m_pImageData;
}

namespace
{
// Copies the sizes and the transparency flag but no pixels or palette. The caller owns the one
// reference taken here.
UDIBPrivate* NewBodyLike(const UDIBPrivate* body)
{
    auto* copy = new UDIBPrivate(body->m_nWidth, body->m_nHeight, body->m_nBitCount, body->m_bTransparent);
    copy->AddReference();
    return copy;
}

int LengthOf(const UDIBPrivate* body)
{
    const int64_t len = UDIB::ImageLength(body->m_nWidth, body->m_nHeight, body->m_nBitCount);
    return len < 0 ? 0 : static_cast<int>(len);
}
} // namespace

// The product of three 31-bit values can take 93 bits, so it is formed in 128 bits and checked
// before narrowing. At 32 bits per pixel, 20000 x 20000 gives 1600000000 bytes and fits; 30000 x
// 30000 would need 3600000000 and gives -1.
int64_t UDIB::ImageLength(int width, int height, int bitCount)
{
    if (width < 0 || height < 0 || bitCount < 0)
        return -1;
    // At most 2^31 * 2^31 * 2^31 bits would overflow 64 bits, so divide first
    // where the product could not fit.
    const unsigned __int128 bits = static_cast<unsigned __int128>(bitCount) * static_cast<unsigned>(height) *
                                   static_cast<unsigned>(width);
    const unsigned __int128 bytes = bits / 8;
    if (bytes > static_cast<unsigned __int128>(INT_MAX))
        return -1;
    return static_cast<int64_t>(bytes);
}

bool UDIB::Accept(int& width, int& height, int& bitCount)
{
    // In 128 bits the product of the three cannot overflow.
    const __int128 w = width, h = height, bit_count = bitCount;
    if (width < 0 || height < 0 || bitCount < 0)
    {
        ZUF_ASSERT(0<=w && 0<=h && 0<=bit_count);
        width = height = bitCount = 0;
        return false;
    }
    if (ImageLength(width, height, bitCount) < 0)
    {
        ZUF_ASSERT_MSG(bit_count*h*w/8<=INT_MAX, "bitmap too large");
        // All three are cleared together, so the caller can go on with the same variables and gets
        // a consistent empty size.
        width = height = bitCount = 0;
        return false;
    }
    return true;
}

// Even an empty bitmap has a body, so the other methods use m_pPrivate without a null check; only
// the pixel buffer may be missing.
UDIB::UDIB() : m_pPrivate(new UDIBPrivate(0, 0, 0, false))
{
    m_pPrivate->AddReference();
}

UDIB::UDIB(int height, int width, int bitCount, const unsigned char* pixels) : m_pPrivate(nullptr)
{
    Accept(width, height, bitCount);
    m_pPrivate = new UDIBPrivate(width, height, bitCount, false);
    m_pPrivate->AddReference();
    InitData(pixels);
}

UDIB::UDIB(const UDIB& other) : m_pPrivate(nullptr)
{
    UDIBPrivate* src = other.m_pPrivate;
    if (src->IsShareAble())
    {
        m_pPrivate = src;
        m_pPrivate->AddReference();
        return;
    }
    // A body that may not be shared is copied in full, palette included.
    m_pPrivate = NewBodyLike(src);
    if (src->m_pImageData)
    {
        const int len = LengthOf(src);
        m_pPrivate->m_pImageData = new UImageData(len);
        void* to = m_pPrivate->m_pImageData->GetPtr();
        const void* from = src->m_pImageData->GetPtr();
        if (to && from && len > 0)
            std::memcpy(to, from, static_cast<size_t>(len));
        m_pPrivate->m_pImageData->CopyColorPaletteInfo(src->m_pImageData);
    }
}

UDIB::~UDIB()
{
    m_pPrivate->RemoveReference();
}

UDIB& UDIB::operator=(const UDIB& other)
{
    Clone(other);
    return *this;
}

void UDIB::Clone(const UDIB& other)
{
    UDIBPrivate* body = other.m_pPrivate;
    // Taking the new reference first keeps the body alive when a bitmap is assigned to itself or
    // to a handle on the same body.
    body->AddReference();
    m_pPrivate->RemoveReference();
    m_pPrivate = body;
}

// Afterwards the handle has a body of its own with no buffer, so ReGenerateData can store a new
// one without losing an old one. The palette goes with the buffer and has to be set again.
void UDIB::Realloc()
{
    ZUF_ASSERT(m_pPrivate->IsShareAble());
    if (!m_pPrivate->IsShared())
    {
        delete m_pPrivate->m_pImageData;
        m_pPrivate->m_pImageData = nullptr;
        return;
    }
    UDIBPrivate* body = NewBodyLike(m_pPrivate);
    m_pPrivate->RemoveReference();
    m_pPrivate = body;
}

void UDIB::ReGenerateData()
{
    Realloc();
    const int size = GetImageLen();
    ZUF_ASSERT(0<size);
    m_pPrivate->m_pImageData = new UImageData(size);
}

void UDIB::InitData(const unsigned char* pixels)
{
    // This may free the old buffer before pixels is read, so pixels must not point into this
    // bitmap's own buffer.
    ReGenerateData();
    void* to = m_pPrivate->m_pImageData->GetPtr();
    const int len = GetImageLen();
    if (pixels && to && len > 0)
        std::memcpy(to, pixels, static_cast<size_t>(len));
}

void UDIB::Reset(int width, int height, int bitCount, const unsigned char* pixels)
{
    Accept(width, height, bitCount);
    // Detaches before the sizes are written, since they would otherwise change under the other
    // handles. The Realloc inside InitData then finds an unshared body and only drops its buffer.
    if (m_pPrivate->IsShared())
    {
        UDIBPrivate* body = NewBodyLike(m_pPrivate);
        m_pPrivate->RemoveReference();
        m_pPrivate = body;
    }
    m_pPrivate->m_nWidth = width;
    m_pPrivate->m_nHeight = height;
    m_pPrivate->m_nBitCount = bitCount;
    InitData(pixels);
}

void UDIB::SetImageData(const unsigned char* p_data)
{
    ZUF_ASSERT(0<GetImageLen() && NULL!=p_data);
    InitData(p_data);
}

// The caller's buffer moves to the new body and the copy goes into the old one, so pointers this
// handle gave out earlier stay valid. Other handles must fetch their pixel pointer again, as the
// one they had now belongs to this handle. Gives null when there is no buffer.
unsigned char* UDIB::GetImageData()
{
    ZUF_ASSERT(m_pPrivate->IsShareAble());
    if (m_pPrivate->IsShared())
    {
        // The asking handle keeps its buffer; the other handles go on with a copy.
        UDIBPrivate* old = m_pPrivate;
        UDIBPrivate* body = NewBodyLike(old);
        if (old->m_pImageData)
        {
            const int len = LengthOf(old);
            auto* copy = new UImageData(len);
            void* to = copy->GetPtr();
            const void* from = old->m_pImageData->GetPtr();
            if (to && from && len > 0)
                std::memcpy(to, from, static_cast<size_t>(len));
            copy->CopyColorPaletteInfo(old->m_pImageData);
            body->m_pImageData = old->m_pImageData;
            old->m_pImageData = copy;
        }
        old->RemoveReference();
        m_pPrivate = body;
    }
    return m_pPrivate->m_pImageData ? static_cast<unsigned char*>(m_pPrivate->m_pImageData->GetPtr()) : nullptr;
}

const unsigned char* UDIB::GetConstImageData() const
{
    return m_pPrivate->m_pImageData ? static_cast<const unsigned char*>(m_pPrivate->m_pImageData->GetPtr()) : nullptr;
}

// Derived from the sizes, not from the buffer.
int UDIB::GetImageLen() const
{
    return LengthOf(m_pPrivate);
}

int UDIB::Width() const
{
    return m_pPrivate->m_nWidth;
}

int UDIB::Height() const
{
    return m_pPrivate->m_nHeight;
}

int UDIB::BitCount() const
{
    return m_pPrivate->m_nBitCount;
}

// Does not detach, so the flag changes for all sharing handles. Returns the previous setting,
// which lets a caller restore it.
bool UDIB::EnableTransparent(bool enable)
{
    const bool old = m_pPrivate->m_bTransparent;
    m_pPrivate->m_bTransparent = enable;
    return old;
}

bool UDIB::IsTransparent() const
{
    return m_pPrivate->m_bTransparent;
}

// Does nothing while there is no pixel buffer, because the buffer object holds the palette.
void UDIB::SetColorPaletteInfo(int* entries, int count)
{
    if (m_pPrivate->m_pImageData)
        m_pPrivate->m_pImageData->SetColorPaletteInfo(entries, count);
}

bool UDIB::InquiryColorPaletteInfo(int index, int& value) const
{
    // Without a buffer the result is false and value is left untouched.
    return m_pPrivate->m_pImageData && m_pPrivate->m_pImageData->InquiryColorPaletteInfo(index, value);
}
