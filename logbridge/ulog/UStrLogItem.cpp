/*
 * Formats the text once, at construction, into a buffer inside the object and masks it there, so
 * ToString only hands out the finished text.
 */
#include "UStrLogItem.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

UStrLogItem::UStrLogItem(const char* format, ...)
{
    m_szBuffer[0] = '\0';
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    // Cuts a longer text but still ends it with a zero, on which the loop below relies.
    std::vsnprintf(m_szBuffer, sizeof(m_szBuffer), format, args);
    va_end(args);
    for (char* p = m_szBuffer; *p != '\0'; ++p)
    {
        // Unsigned, since a signed char of 128 and above is negative and would count as below 32.
        const auto byte = static_cast<unsigned char>(*p);
        if ((byte < 32 && byte != '\n' && byte != '\r') || byte == 127)
            *p = '*';
    }
}

UStrLogItem::UStrLogItem(const UStrLogItem& other) : ULogItem(other)
{
    std::memcpy(m_szBuffer, other.m_szBuffer, sizeof(m_szBuffer));
}

UStrLogItem& UStrLogItem::operator=(const UStrLogItem& other)
{
    if (this != &other)
        std::memcpy(m_szBuffer, other.m_szBuffer, sizeof(m_szBuffer));
    return *this;
}

UStrLogItem::~UStrLogItem() = default;

const char* UStrLogItem::ToString() const
{
    return m_szBuffer;
}
