#include "ULikeQueryExpression.h"

#include "DBSqlText.h"
#include "DBUtf8Convert.h"

ULikeQueryExpression::ULikeQueryExpression(const char* field, const char* pattern, DB_QUERYEXP_TYPE kind,
                                           bool contains)
    : UQueryExpression(0), m_szFieldName(field), m_szPattern(pattern), m_tKind(kind), m_bContains(contains)
{
    FormatToString();
}

const char* ULikeQueryExpression::FormatToString()
{
    if (m_szFieldName == nullptr || m_szPattern == nullptr)
        return m_strExpression.c_str();
    if (!CheckSQLName(m_szFieldName, __FILE__, __LINE__))
    {
        m_strExpression.clear();
        return m_strExpression.c_str();
    }
    std::string pattern = TranslateLikePattern(m_szPattern);
    // "!" is left in the pattern only by the escaping steps.
    const char* escape = pattern.find('!') != std::string::npos ? " ESCAPE '!' " : "";
    if (m_bUseUTF8)
        pattern = ConvertToUTF8(pattern);

    m_strExpression = m_szFieldName;
    m_strExpression += GetQueryExpStr(m_tKind);
    m_strExpression += m_bContains ? "'%" : "'";
    m_strExpression += pattern;
    m_strExpression += m_bContains ? "%' " : "' ";
    m_strExpression += escape;
    return m_strExpression.c_str();
}
