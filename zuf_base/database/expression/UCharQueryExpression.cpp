#include "UCharQueryExpression.h"

#include "DBSqlText.h"

UCharQueryExpression::UCharQueryExpression(const char* field, const char* value, DB_QUERYEXP_TYPE kind, bool raw)
    : UQueryExpression(0), m_szFieldName(field), m_szValue(value), m_tMode(raw ? DB_SQL_TEXT : DB_CHAR_ARRAY),
      m_tKind(kind)
{
    FormatToString();
}

const char* UCharQueryExpression::FormatToString()
{
    if (m_szFieldName == nullptr || m_szValue == nullptr)
        return m_strExpression.c_str();
    if (!CheckSQLName(m_szFieldName, __FILE__, __LINE__))
    {
        m_strExpression.clear();
        return m_strExpression.c_str();
    }
    m_strExpression = m_szFieldName;
    m_strExpression += GetQueryExpStr(m_tKind);
    if (m_tMode == DB_CHAR_ARRAY)
        m_strExpression += SQLTextLiteral(m_szValue, m_bUseUTF8);
    else if (m_tMode == DB_SQL_TEXT)
        m_strExpression += m_szValue;
    return m_strExpression.c_str();
}
