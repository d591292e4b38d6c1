#include "DBGUID.h"

#include <algorithm>
#include <cstring>

static_assert(UGUID::mStrBufSize <= 40, "the GUID text and its zero fit the buffer");

DBGUID::DBGUID()
{
    std::memset(m_szBuffer, 0, sizeof(m_szBuffer));
}

std::string DBGUID::GetString(const UGUID& guid)
{
    std::memset(m_szBuffer, 0, sizeof(m_szBuffer));
    guid.GetString(m_szBuffer);
    return std::string(m_szBuffer);
}

UGUID DBGUID::GetGUID(const std::string& text)
{
    // The copy stops at 37 characters (one more than a GUID text) or at the
    // text's first zero, whichever comes first.
    std::memset(m_szBuffer, 0, sizeof(m_szBuffer));
    const std::size_t n = std::min<std::size_t>(std::strlen(text.c_str()), UGUID::mStrBufSize);
    std::memcpy(m_szBuffer, text.c_str(), n);
    return UGUID(static_cast<const char*>(m_szBuffer));
}
