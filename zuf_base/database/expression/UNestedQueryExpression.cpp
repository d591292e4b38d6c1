#include "UNestedQueryExpression.h"

#include "DBSqlText.h"
#include "DBUtf8Convert.h"

UNestedQueryExpression::UNestedQueryExpression(const char* field, const char* sub_query, DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_szSubQuery(sub_query), m_tKind(kind)
{
    FormatToString();
}

const char* UNestedQueryExpression::FormatToString()
{
    if (!m_strExpression.empty())
        return m_strExpression.c_str();
    if (m_szFieldName == nullptr || m_szSubQuery == nullptr || !CheckSQLName(m_szFieldName, __FILE__, __LINE__))
    {
        m_strExpression.clear();
        return m_strExpression.c_str();
    }
    // The sub-query is a statement of the caller's own: its literals already
    // carry doubled quotes, so it is written as it stands.
    const std::string sub = m_bUseUTF8 ? ConvertToUTF8(m_szSubQuery) : std::string(m_szSubQuery);
    m_strExpression = m_szFieldName;
    m_strExpression += GetQueryExpStr(m_tKind);
    m_strExpression += '(';
    m_strExpression += sub;
    m_strExpression += ')';
    return m_strExpression.c_str();
}
