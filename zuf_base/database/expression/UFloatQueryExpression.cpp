#include "UFloatQueryExpression.h"

#include "DBSqlText.h"

UFloatQueryExpression::UFloatQueryExpression(const char* field, float value, DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_fValue(value), m_tKind(kind)
{
    FormatToString();
}

const char* UFloatQueryExpression::FormatToString()
{
    if (m_szFieldName == nullptr)
        return m_strExpression.c_str();
    if (!CheckSQLName(m_szFieldName, __FILE__, __LINE__))
    {
        m_strExpression.clear();
        return m_strExpression.c_str();
    }
    m_strExpression = m_szFieldName;
    m_strExpression += GetQueryExpStr(m_tKind);
    m_strExpression += SQLFloatText(m_fValue);
    return m_strExpression.c_str();
}
