#include "UJpgThumbnailElement.h"

#include "LargeBufPool.h"
#include "UDIB.h"
#include "UException.h"
#include "UJpgFile.h"

#include <cstring>

UJpgThumbnailElement::UJpgThumbnailElement(USingleElement* source)
    : USingleElement(source != nullptr ? source->GetIDTagType() : IDTAG_TYPE{},
                     source != nullptr ? source->GetIDTag() : nullptr, 0),
      m_nDibLength(0)
{
    ZUF_ASSERT(source);
    if (source == nullptr)
        return;
    const uint32_t length = source->GetDataLength();
    if (length == 0)
        return;
    // The source's own data length may be smaller than what it reports (a
    // decoded picture counts too): the copy is zero-filled first.
    const bool ptr = CopyData(nullptr, length);
    if (!ptr)
    {
        ZUF_ASSERT(ptr);
        return;
    }
    void* data = GetBufHandler()->GetPtr();
    source->GetElementData(data);
    GetBufHandler()->ReleasePtr();
    m_nLength = length;
}

UJpgThumbnailElement::UJpgThumbnailElement(const UJpgThumbnailElement& other)
    : USingleElement(other), m_nDibLength(0)
{
}

UJpgThumbnailElement::~UJpgThumbnailElement()
{
    if (m_hDibBuffer.Allocated())
        lfree(&m_hDibBuffer);
}

UBufferHandler* UJpgThumbnailElement::GetDibBufHandler(int jpegLength, int offset)
{
    if (m_hDibBuffer.Allocated())
        return &m_hDibBuffer;
    // The part asked for must lie inside the stored data.
    if (jpegLength <= 0 || offset < 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(jpegLength) > m_nLength)
        return nullptr;
    const auto* stored = static_cast<const unsigned char*>(GetBufHandler()->GetPtr());
    if (stored == nullptr)
    {
        GetBufHandler()->ReleasePtr();
        return nullptr;
    }
    UJpgFile jpg;
    jpg.SetQuality(100);
    const bool decoded = jpg.LoadJpgFileFromRam(stored + offset, jpegLength);
    GetBufHandler()->ReleasePtr();
    if (!decoded)
        return nullptr;
    const UDIB* dib = jpg.GetDIB();
    const int imageLength = dib->GetImageLen();
    const unsigned char* pixels = dib->GetConstImageData();
    if (imageLength <= 0 || pixels == nullptr)
        return nullptr;
    Lalloc(&m_hDibBuffer, static_cast<size_t>(imageLength), 1, __FILE__, __LINE__);
    void* to = m_hDibBuffer.GetPtr();
    if (to == nullptr)
    {
        m_hDibBuffer.ReleasePtr();
        return nullptr;
    }
    std::memcpy(to, pixels, static_cast<size_t>(imageLength));
    m_hDibBuffer.ReleasePtr();
    m_nDibLength = static_cast<uint32_t>(imageLength);
    return &m_hDibBuffer;
}

uint32_t UJpgThumbnailElement::GetDataLength()
{
    return USingleElement::GetDataLength() + m_nDibLength;
}

uint32_t UJpgThumbnailElement::GetLength()
{
    return USingleElement::GetLength();
}
