#include "UClipboard.h"

#include "UException.h"
#include "UStorable.h"

#include <cstring>
#include <new>

UClipboard* UClipboard::_instance = nullptr;

UClipboard* UClipboard::Instance()
{
    if (!_instance)
        _instance = new UClipboard;
    return _instance;
}

UClipboard::UClipboard() : m_Chunk{{0, 0, 0, 0}, 0, nullptr} {}

UClipboard::~UClipboard()
{
    FreeData();
}

void UClipboard::Destroy()
{
    delete _instance;
    _instance = nullptr;
}

void UClipboard::FreeData()
{
    delete[] m_Chunk.data;
    m_Chunk.data = nullptr;
}

bool UClipboard::CopyFrom(UStorable* source)
{
    ZUF_ASSERT(_instance);
    // The old content goes first, so a failed copy leaves nothing to paste.
    FreeData();
    if (!source)
    {
        ZUF_ASSERT(source);
        return false;
    }
    const int size = source->GetSize();
    if (size <= 0)
        return false;
    char* bytes = new (std::nothrow) char[static_cast<size_t>(size)];
    if (!bytes)
        return false;
    m_Chunk.size = static_cast<uint32_t>(size);
    m_Chunk.data = bytes;
    if (!source->Write(m_Chunk))
    {
        // Half-written bytes or a stale tag must not be pasted later.
        FreeData();
        std::memset(m_Chunk.tag, 0, sizeof(m_Chunk.tag));
        return false;
    }
    return true;
}

bool UClipboard::PasteTo(UStorable* target)
{
    ZUF_ASSERT(_instance);
    if (!target)
    {
        ZUF_ASSERT(target);
        return false;
    }
    return target->Read(m_Chunk);
}
