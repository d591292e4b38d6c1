#include "UStorable.h"

#include <climits>
#include <cstring>
#include <new>

UStorable::UStorable() : m_szTag{}, m_uSize(0), m_pData(nullptr) {}

UStorable::~UStorable()
{
    FreeData();
}

void UStorable::FreeData()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_uSize = 0;
}

void UStorable::SetTag(const char* tag)
{
    std::memset(m_szTag, 0, sizeof(m_szTag));
    for (size_t i = 0; tag && i + 1 < sizeof(m_szTag) && tag[i] != '\0'; ++i)
        m_szTag[i] = tag[i];
}

bool UStorable::Write(UChunk& chunk)
{
    if (!m_pData || m_uSize == 0)
        return false;
    // The chunk's size is the room of a buffer the caller allocated: never
    // copy more than it holds, and never read past the item's own bytes when
    // the buffer is larger.
    if (!chunk.data || chunk.size < m_uSize)
        return false;
    std::memcpy(chunk.tag, m_szTag, sizeof(chunk.tag));
    std::memcpy(chunk.data, m_pData, m_uSize);
    chunk.size = m_uSize;
    return true;
}

bool UStorable::Read(const UChunk& chunk)
{
    FreeData();
    if (!chunk.data || chunk.size == 0)
        return false;
    // The chunk's tag need not be terminated: compare the four places at most.
    if (std::strncmp(chunk.tag, m_szTag, sizeof(m_szTag)) != 0)
        return false;
    // GetSize reports an int: larger blocks cannot be described to callers.
    if (chunk.size > static_cast<uint32_t>(INT_MAX))
        return false;
    char* copy = new (std::nothrow) char[chunk.size];
    if (!copy)
        return false;
    std::memcpy(copy, chunk.data, chunk.size);
    m_pData = copy;
    m_uSize = chunk.size;
    return true;
}

int UStorable::GetSize() const
{
    return static_cast<int>(m_uSize);
}

char* UStorable::GetData() const
{
    return m_pData;
}
