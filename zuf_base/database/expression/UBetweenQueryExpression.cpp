/*
 * Builds the text of a range condition from a field name, an operator text and two bounds. Each
 * constructor records the value type, stores both bounds in the matching member and then calls
 * FormatToString, which picks the member to read by that type. The text is rebuilt in
 * m_strExpression, and the returned pointer refers to that string, so it is valid only until the
 * string next changes.
 */
#include "UBetweenQueryExpression.h"

#include "DBSqlText.h"
#include "UException.h"

namespace
{
// Gives both bounds a defined value before a constructor body stores the typed one.
UBetweenQueryExpression::Bound ZeroBound()
{
    UBetweenQueryExpression::Bound b;
    b.n64Value = 0;
    return b;
}
} // namespace

// The field name and text bounds are kept as pointers, not copies, so the caller's strings must
// stay alive as long as FormatToString can run.
UBetweenQueryExpression::UBetweenQueryExpression(const char* field, const char* low, const char* high,
                                                 DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_Low(ZeroBound()), m_High(ZeroBound()),
      m_tValueType(DB_CHAR_ARRAY), m_tKind(kind)
{
    m_Low.szValue = low;
    m_High.szValue = high;
    // Must come after both bounds are stored, since it reads them at once.
    FormatToString();
}

UBetweenQueryExpression::UBetweenQueryExpression(const char* field, std::int32_t low, std::int32_t high,
                                                 DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_Low(ZeroBound()), m_High(ZeroBound()), m_tValueType(DB_INT),
      m_tKind(kind)
{
    m_Low.nValue = low;
    m_High.nValue = high;
    FormatToString();
}

UBetweenQueryExpression::UBetweenQueryExpression(const char* field, float low, float high, DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_Low(ZeroBound()), m_High(ZeroBound()), m_tValueType(DB_FLOAT),
      m_tKind(kind)
{
    m_Low.fValue = low;
    m_High.fValue = high;
    FormatToString();
}

UBetweenQueryExpression::UBetweenQueryExpression(const char* field, std::int64_t low, std::int64_t high,
                                                 DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_Low(ZeroBound()), m_High(ZeroBound()), m_tValueType(DB_INT64),
      m_tKind(kind)
{
    m_Low.n64Value = low;
    m_High.n64Value = high;
    FormatToString();
}

const char* UBetweenQueryExpression::FormatToString()
{
    // Tested first because CheckSQLName accepts null, and assigning null to the string below would
    // be undefined. The text is left as it was, without a report.
    if (m_szFieldName == nullptr)
        return m_strExpression.c_str();
    if (!CheckSQLName(m_szFieldName, __FILE__, __LINE__))
    {
        // A refused name also discards any earlier text, so an old condition cannot stand in for
        // the refused one.
        m_strExpression.clear();
        return m_strExpression.c_str();
    }
    std::string low;
    std::string high;
    switch (m_tValueType)
    {
    case DB_CHAR_ARRAY:
        // A missing bound would leave a condition that no longer says what
        // the caller meant: the text stays empty instead.
        if (m_Low.szValue == nullptr || m_High.szValue == nullptr)
        {
            ZUF_ASSERT(m_Low.szValue && m_High.szValue);
            m_strExpression.clear();
            return m_strExpression.c_str();
        }
        // Quotes in a bound are doubled, so it's becomes 'it''s' and cannot end the literal early.
        // The UTF-8 flag is read here, so changing it later affects the text only when it is
        // formatted again.
        low = SQLTextLiteral(m_Low.szValue, m_bUseUTF8);
        high = SQLTextLiteral(m_High.szValue, m_bUseUTF8);
        break;
    case DB_INT:
        low = std::to_string(m_Low.nValue);
        high = std::to_string(m_High.nValue);
        break;
    case DB_INT64:
        low = std::to_string(m_Low.n64Value);
        high = std::to_string(m_High.n64Value);
        break;
    case DB_FLOAT:
        // Writes six digits after a point whatever the locale: 1.5 becomes 1.500000.
        low = SQLFloatText(m_Low.fValue);
        high = SQLFloatText(m_High.fValue);
        break;
    default:
        m_strExpression = m_szFieldName;
        m_strExpression += GetQueryExpStr(m_tKind);
        ZUF_ASSERT_MSG(false, "value type without a BETWEEN form");
        return m_strExpression.c_str();
    }
    // Bounds 1 and 5 on a field "age" give age, the operator text for m_tKind, then "1 AND 5". The
    // bounds are not compared or swapped, so their order is the caller's.
    m_strExpression = m_szFieldName;
    m_strExpression += GetQueryExpStr(m_tKind);
    m_strExpression += low;
    m_strExpression += " AND ";
    m_strExpression += high;
    return m_strExpression.c_str();
}
