/*
 * Turns a narrow or UTF-16 text into one owned, zero-terminated UTF-16 buffer, which stays null
 * for an empty text so that readers get a static empty text instead.
 */
#include "UXercesString.h"

#include "UException.h"
#include "XmlSupport.h"

#include <cstring>

UXercesString::UXercesString(const char* str) : m_pBuffer(nullptr)
{
    if (str == nullptr)
    {
        ZUF_ASSERT(NULL!=str);
        return;
    }
    // One unit per byte at most, plus the terminator.
    const std::u16string units = zuf_xml::LocalToUtf16(str, zuf_xml::ByteRule::Peripheral, std::strlen(str));
    if (units.empty())
        return;
    m_pBuffer = new char16_t[units.size() + 1];
    std::memcpy(m_pBuffer, units.data(), units.size() * sizeof(char16_t));
    m_pBuffer[units.size()] = 0;
}

UXercesString::UXercesString(const char16_t* wstr) : m_pBuffer(nullptr)
{
    if (wstr == nullptr || wstr[0] == 0)
        return;
    std::size_t n = 0;
    while (wstr[n] != 0)
        ++n;
    // n leaves out the terminator, so n + 1 units are copied: for u"ab" n is 2 and three units go
    // over, the zero included.
    m_pBuffer = new char16_t[n + 1];
    std::memcpy(m_pBuffer, wstr, (n + 1) * sizeof(char16_t));
}

UXercesString::~UXercesString()
{
    delete[] m_pBuffer;
}

const char16_t* UXercesString::UnicodeForm() const
{
    return m_pBuffer != nullptr ? m_pBuffer : u"";
}
