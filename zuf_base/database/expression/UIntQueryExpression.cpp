#include "UIntQueryExpression.h"

#include "DBSqlText.h"

UIntQueryExpression::UIntQueryExpression(const char* field, std::int32_t value, DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_nValue(value), m_n64Value(0), m_tValueType(DB_INT), m_tKind(kind)
{
    FormatToString();
}

UIntQueryExpression::UIntQueryExpression(const char* field, std::int64_t value, DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_nValue(0), m_n64Value(value), m_tValueType(DB_INT64),
      m_tKind(kind)
{
    FormatToString();
}

const char* UIntQueryExpression::FormatToString()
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
    if (m_tValueType == DB_INT)
        m_strExpression += std::to_string(m_nValue);
    else if (m_tValueType == DB_INT64)
        m_strExpression += std::to_string(m_n64Value);
    return m_strExpression.c_str();
}
