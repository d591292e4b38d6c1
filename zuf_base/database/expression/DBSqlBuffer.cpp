/*
 * Builds one statement text in a character area owned by the caller and tracks its length, so
 * appending never searches for the end. Each append tests the spoiled flag, measures its piece
 * through Fits and only then writes, so a refused piece leaves no part of itself behind. Nothing
 * clears the flag, so a maker can chain appends and test the result once at the end.
 */
#include "DBSqlBuffer.h"

#include "UException.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace zuf_sql
{
SqlArea::SqlArea(char* area, const char* name) : m_pArea(area), m_szName(name)
{
    m_pArea[0] = '\0';
}

bool SqlArea::Fits(std::size_t piece_len, const char* piece_text, const char* file, int line)
{
    if (m_bSpoiled)
        return false;
    // With 4090 characters held, a piece of 4 gives 4094 and passes, while a piece of 5 gives 4095
    // and spoils the text.
    if (static_cast<long long>(piece_len + m_nLen) < sMAXSQLLENGTH)
        return true;
    const std::string condition =
        std::string("int(strlen(") + piece_text + ") + strlen(" + m_szName + ")) < (sMAXSQLLENGTH)";
    UException::Assert(condition.c_str(), "", file, line);
    Spoil();
    return false;
}

bool SqlArea::Append(const char* piece, const char* piece_text, const char* file, int line)
{
    if (m_bSpoiled)
        return false;
    if (piece == nullptr)
    {
        const std::string condition = std::string(piece_text) + " != NULL";
        UException::Assert(condition.c_str(), "", file, line);
        Spoil();
        return false;
    }
    const std::size_t n = std::strlen(piece);
    if (!Fits(n, piece_text, file, line))
        return false;
    // The extra byte copies the terminator, so the area is a complete C string after each append.
    std::memcpy(m_pArea + m_nLen, piece, n + 1);
    m_nLen += n;
    return true;
}

bool SqlArea::AppendInt(std::int64_t n, const char* piece_text, const char* file, int line)
{
    // The digits "%lld" writes, without the formatting machinery: every
    // insert text names its parameters by number.
    char sz_num[24];
    // to_chars writes no terminator, so one byte is held back for it; the longest 64-bit value
    // takes 20 characters with its sign.
    const std::to_chars_result end = std::to_chars(sz_num, sz_num + sizeof(sz_num) - 1, n);
    *end.ptr = '\0';
    return Append(sz_num, piece_text, file, line);
}

bool SqlArea::AppendEscaped(const char* piece, const char* piece_text, const char* file, int line)
{
    if (m_bSpoiled)
        return false;
    if (piece == nullptr)
        return true; // an absent text value is the empty text
    // The doubled length is counted before anything is written: "it's" has 4 characters but needs
    // 5.
    std::size_t n = 0;
    for (const char* p = piece; *p != '\0'; ++p)
        n += (*p == '\'') ? 2 : 1;
    if (!Fits(n, piece_text, file, line))
        return false;
    for (const char* p = piece; *p != '\0'; ++p)
    {
        m_pArea[m_nLen++] = *p;
        if (*p == '\'')
            m_pArea[m_nLen++] = '\'';
    }
    m_pArea[m_nLen] = '\0';
    return true;
}

void SqlArea::Spoil()
{
    m_bSpoiled = true;
    m_nLen = 0;
    m_pArea[0] = '\0';
}

void SqlArea::Truncate(std::size_t len)
{
    // A spoiled area has length 0, so no cut applies to it and it stays empty.
    if (len < m_nLen)
    {
        m_nLen = len;
        m_pArea[len] = '\0';
    }
}
} // namespace zuf_sql
