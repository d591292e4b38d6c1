#include "UDBData.h"

#include <cstring>

void UDBStrData::SetValue(const char* text)
{
    if (text == nullptr)
    {
        m_szValue[0] = '\0';
        return;
    }
    // strnlen never reads past MAX_LENGTH characters of an unterminated
    // text.
    const size_t n = strnlen(text, MAX_LENGTH);
    std::memcpy(m_szValue, text, n);
    m_szValue[n] = '\0';
}
