/*
 * Copies the caller's SQL text into m_strExpression on each format call, converted to UTF-8 if
 * m_bUseUTF8 is set; only the pointer is kept, so the text must outlive those calls.
 */
#include "USQLQueryExpression.h"

#include "DBUtf8Convert.h"
#include "UException.h"

USQLQueryExpression::USQLQueryExpression(const char* sql) : UQueryExpression(0), m_szValue(sql)
{
    FormatToString();
}

const char* USQLQueryExpression::FormatToString()
{
    m_strExpression.clear();
    if (m_szValue == nullptr)
    {
        ZUF_ASSERT(m_szValue);
        return m_strExpression.c_str();
    }
    m_strExpression = m_bUseUTF8 ? ConvertToUTF8(m_szValue) : std::string(m_szValue);
    return m_strExpression.c_str();
}
