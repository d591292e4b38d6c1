#include "USingleElement.h"

#include "DataSetFileIO.h"
#include "LargeBufPool.h"
#include "UException.h"

#include <cstring>

int32_t USingleElement::mbWriteIDTag = 0;
uint32_t USingleElement::mnLeftLength = 0;

USingleElement::USingleElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length) : UElement(kind, tag, length)
{
    m_nElementType = ENTITY_ELEMENT;
}

USingleElement::USingleElement(const USingleElement& other) : UElement(other)
{
    auto& source = const_cast<USingleElement&>(other);
    const void* data = source.m_hBuffer.GetPtr();
    if (data != nullptr && !CopyData(data, m_nLength))
        m_nLength = 0;
    source.m_hBuffer.ReleasePtr();
}

USingleElement& USingleElement::operator=(const USingleElement& other)
{
    if (this == &other)
        return *this;
    auto& source = const_cast<USingleElement&>(other);
    const void* data = source.m_hBuffer.GetPtr();
    if (data == nullptr)
    {
        lfree(&m_hBuffer);
        UElement::operator=(other);
    }
    else if (CopyData(data, other.m_nLength))
    {
        UElement::operator=(other);
    }
    source.m_hBuffer.ReleasePtr();
    return *this;
}

USingleElement::~USingleElement()
{
    if (m_hBuffer.Allocated())
        lfree(&m_hBuffer);
}

bool USingleElement::CopyData(const void* data, uint32_t n)
{
    if (m_hBuffer.Allocated())
        lfree(&m_hBuffer);
    if (n == 0)
        return true;
    Lalloc(&m_hBuffer, n, 1, __FILE__, __LINE__);
    void* ptr = m_hBuffer.GetPtr();
    if (ptr == nullptr)
        return false;
    if (data != nullptr)
        std::memcpy(ptr, data, n);
    else
        std::memset(ptr, 0, n);
    m_hBuffer.ReleasePtr();
    return true;
}

int32_t USingleElement::SetElement(const UIDTag* tag, uint32_t n, const void* data)
{
    ReplaceTag(tag);
    if (!CopyData(data, n))
    {
        m_nLength = 0;
        return 0;
    }
    m_nLength = n;
    return 1;
}

void USingleElement::GetElementData(void* buffer)
{
    void* ptr = m_hBuffer.GetPtr();
    ZUF_ASSERT(ptr);
    if (ptr != nullptr && buffer != nullptr)
        std::memcpy(buffer, ptr, m_nLength);
    m_hBuffer.ReleasePtr();
}

int32_t USingleElement::Read(UFile* file)
{
    if (file == nullptr || m_nLength == 0 || IsGroupElement())
        return 0;
    const int64_t left = dataset_io::BytesLeft(file);
    if (left < 0 || static_cast<uint64_t>(left) < m_nLength)
        return 0;
    if (!CopyData(nullptr, m_nLength))
        return 0;
    void* ptr = m_hBuffer.GetPtr();
    const bool ok = dataset_io::ReadExact(file, ptr, m_nLength);
    m_hBuffer.ReleasePtr();
    return ok ? 1 : 0;
}

int32_t USingleElement::Write(UFile* file)
{
    void* ptr = m_hBuffer.GetPtr();
    if (m_nLength > 0)
        ZUF_ASSERT(ptr);
    int32_t ok = 0;
    if (ptr != nullptr || m_nLength == 0)
        ok = Write(file, mpIDTag, m_nLength, ptr);
    m_hBuffer.ReleasePtr();
    return ok;
}

int32_t USingleElement::Write(UFile* file, UIDTag* tag, uint32_t n, const void* data)
{
    if (UElement::Write(file, tag, n) == 0)
        return 0;
    if (n > 0 && data == nullptr)
        return 0;
    return dataset_io::WriteExact(file, data, n) ? 1 : 0;
}

int32_t USingleElement::WriteIDTag(UFile* file, UIDTag* tag, uint32_t totalLength)
{
    if (mbWriteIDTag != 0 || UElement::Write(file, tag, totalLength) == 0)
        return 0;
    mbWriteIDTag = 1;
    mnLeftLength = totalLength;
    return 1;
}

int32_t USingleElement::WriteDataBody(UFile* file, const void* data, uint32_t n)
{
    if (mbWriteIDTag == 0)
        return 0;
    const void* p_data_buf = data;
    ZUF_ASSERT(p_data_buf);
    if (p_data_buf == nullptr || file == nullptr || !dataset_io::WriteExact(file, p_data_buf, n))
    {
        mbWriteIDTag = 0;
        mnLeftLength = 0;
        return 0;
    }
    if (n >= mnLeftLength)
    {
        mbWriteIDTag = 0;
        mnLeftLength = 0;
    }
    else
    {
        mnLeftLength -= n;
    }
    return 1;
}

void USingleElement::ResetStreamingForTesting()
{
    mbWriteIDTag = 0;
    mnLeftLength = 0;
}
