#include "UStorableText.h"

#include <climits>
#include <cstring>
#include <new>

UStorableText::UStorableText(const char* text)
{
    SetTag("TXT");
    if (!text)
        return;
    const size_t length = std::strlen(text);
    // The size must still fit the int that GetSize reports.
    if (length >= static_cast<size_t>(INT_MAX))
        return;
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
        return;
    std::memcpy(copy, text, length + 1);
    m_pData = copy;
    m_uSize = static_cast<uint32_t>(length + 1);
}

UStorableText::~UStorableText()
{
    FreeData();
}

bool UStorableText::Read(const UChunk& chunk)
{
    if (!UStorable::Read(chunk))
        return false;
    if (m_pData[m_uSize - 1] != '\0')
    {
        FreeData();
        return false;
    }
    return true;
}
