#include "UInQueryExpression.h"

#include "DBSqlText.h"
#include "DBUtf8Convert.h"
#include "UException.h"

UInQueryExpression::UInQueryExpression(const char* field, const char* list, DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_szList(list), m_tValueType(DB_CHAR_ARRAY), m_tKind(kind),
      m_nStringLen(0)
{
    FormatToString();
}

UInQueryExpression::UInQueryExpression(const char* field, const std::vector<std::int32_t>& list,
                                       DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_szList(nullptr), m_tValueType(DB_INT), m_tKind(kind),
      m_vIntList(list), m_nStringLen(0)
{
    FormatToString();
}

UInQueryExpression::UInQueryExpression(const char* field, const std::vector<float>& list, DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_szList(nullptr), m_tValueType(DB_FLOAT), m_tKind(kind),
      m_vFloatList(list), m_nStringLen(0)
{
    FormatToString();
}

UInQueryExpression::UInQueryExpression(const char* field, const std::vector<std::string>& list, std::int32_t n_len,
                                       DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_szList(nullptr), m_tValueType(DB_STRING), m_tKind(kind),
      m_vStringList(list), m_nStringLen(n_len + 2)
{
    FormatToString();
}

UInQueryExpression::UInQueryExpression(const char* field, const std::vector<std::int64_t>& list,
                                       DB_QUERYEXP_TYPE kind)
    : UQueryExpression(0), m_szFieldName(field), m_szList(nullptr), m_tValueType(DB_INT64), m_tKind(kind),
      m_vInt64List(list), m_nStringLen(0)
{
    FormatToString();
}

UInQueryExpression::~UInQueryExpression() = default;

namespace
{
template <class T, class F>
void AppendList(std::string& out, const std::vector<T>& list, F&& write)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (i > 0)
            out += ',';
        out += write(list[i]);
    }
}
} // namespace

const char* UInQueryExpression::FormatToString()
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

    std::string list;
    switch (m_tValueType)
    {
    case DB_INT:
        AppendList(list, m_vIntList, [](std::int32_t v) { return std::to_string(v); });
        break;
    case DB_INT64:
        AppendList(list, m_vInt64List, [](std::int64_t v) { return std::to_string(v); });
        break;
    case DB_FLOAT:
        AppendList(list, m_vFloatList, [](float v) { return SQLFloatText(v); });
        break;
    case DB_STRING:
        AppendList(list, m_vStringList, [](const std::string& v) { return SQLTextLiteral(v.c_str(), m_bUseUTF8); });
        break;
    case DB_CHAR_ARRAY:
        list = SafeSQLListText(m_szList);
        if (m_bUseUTF8)
            list = ConvertToUTF8(list);
        break;
    default:
        ZUF_ASSERT_MSG(false, "value type without an IN list");
        return m_strExpression.c_str();
    }
    m_strExpression += '(';
    m_strExpression += list;
    m_strExpression += ')';
    return m_strExpression.c_str();
}
