#include "UQueryExpression.h"

#include "CStringFunctions.h"
#include "DBGUID.h"
#include "DBSqlText.h"
#include "UBetweenQueryExpression.h"
#include "UCharQueryExpression.h"
#include "UException.h"
#include "UFloatQueryExpression.h"
#include "UInQueryExpression.h"
#include "UIntQueryExpression.h"
#include "ULikeQueryExpression.h"
#include "UNestedQueryExpression.h"
#include "USQLQueryExpression.h"
#include "UString.h"

#include <cstring>
#include <vector>

bool UQueryExpression::m_bUseUTF8 = false;

namespace
{
constexpr std::int32_t kJoinerAnd = 1;
constexpr std::int32_t kJoinerOr = 2;

struct OperatorInfo
{
    const char* text;
    std::int32_t length;
};

// Operator texts by kind. The length counts the SQL words without the outer
// blanks; for the BETWEEN kinds it also counts the " AND " between bounds.
constexpr OperatorInfo kOperators[] = {
    {" = ", 1},  {" != ", 2}, {" LIKE ", 4}, {" NOT LIKE ", 8}, {" > ", 1},        {" < ", 1},
    {" >= ", 2}, {" <= ", 2}, {" IN ", 2},   {" NOT IN ", 6},   {" BETWEEN ", 12}, {" NOT BETWEEN ", 16},
};
constexpr int kOperatorCount = static_cast<int>(sizeof(kOperators) / sizeof(kOperators[0]));
static_assert(kOperatorCount == DB_QUERYEXP_NOT_BETWEEN + 1);
} // namespace

UQueryExpression::UQueryExpression(std::int32_t n_num) : m_nNum(n_num) {}

UQueryExpression::UQueryExpression(const UQueryExpression& other) = default;

UQueryExpression& UQueryExpression::operator=(const UQueryExpression& other) = default;

UQueryExpression::~UQueryExpression() = default;

const char* UQueryExpression::FormatToString()
{
    return "";
}

std::int32_t UQueryExpression::GetExpressionSize()
{
    return 0;
}

std::int32_t UQueryExpression::And(const std::string& str_exp, std::int32_t n_index)
{
    ZUF_ASSERT(!str_exp.empty());
    QueryExpressionDataPair pair;
    pair.nJoiner = kJoinerAnd;
    pair.strExpression = str_exp;
    return Add(&pair, n_index);
}

std::int32_t UQueryExpression::And(UQueryExpression* p_exp, std::int32_t n_index)
{
    if (p_exp == nullptr)
    {
        ZUF_ASSERT(p_exp);
        return -1;
    }
    QueryExpressionDataPair pair;
    pair.nJoiner = kJoinerAnd;
    pair.strExpression = p_exp->ToString();
    return Add(&pair, n_index);
}

void UQueryExpression::Or(const std::string& str_exp, std::int32_t n_index)
{
    QueryExpressionDataPair pair;
    pair.nJoiner = kJoinerOr;
    pair.strExpression = str_exp;
    Add(&pair, n_index);
}

void UQueryExpression::Or(UQueryExpression* p_exp, std::int32_t n_index)
{
    if (p_exp == nullptr)
    {
        ZUF_ASSERT(p_exp);
        return;
    }
    QueryExpressionDataPair pair;
    pair.nJoiner = kJoinerOr;
    pair.strExpression = p_exp->ToString();
    Add(&pair, n_index);
}

void UQueryExpression::DeleteExpression(std::int32_t n_index)
{
    if (n_index < 0)
    {
        ZUF_ASSERT(n_index >=0);
        return;
    }
    if (n_index >= static_cast<std::int32_t>(m_vChildExpression.size()))
    {
        ZUF_ASSERT(n_index < (int)(m_vChildExpression.size()));
        return;
    }
    m_vChildExpression[static_cast<std::size_t>(n_index)].strExpression.clear();
}

void UQueryExpression::ClearExpression()
{
    m_strExpression.clear();
    m_vChildExpression.clear();
    m_nNum = 0;
}

const char* UQueryExpression::ToString()
{
    if (m_vChildExpression.empty())
        return m_strExpression.c_str();

    m_strExpression.clear();
    for (const auto& slot : m_vChildExpression)
    {
        // A slot text ends at its first zero, as the SQL text will.
        const char* text = slot.strExpression.c_str();
        if (std::strlen(text) == 0)
            continue;
        if (!m_strExpression.empty())
        {
            if (slot.nJoiner == kJoinerAnd)
                m_strExpression += " AND ";
            else if (slot.nJoiner == kJoinerOr)
                m_strExpression += " OR ";
        }
        m_strExpression += '(';
        m_strExpression += text;
        m_strExpression += ')';
    }
    return m_strExpression.c_str();
}

bool UQueryExpression::HasQueryExpression() const
{
    return !m_vChildExpression.empty();
}

const char* UQueryExpression::GetQueryExpStr(DB_QUERYEXP_TYPE kind)
{
    if (kind < 0 || kind >= kOperatorCount)
    {
        ZUF_ASSERT_MSG(false, "unknown comparison kind");
        return "";
    }
    return kOperators[kind].text;
}

std::int32_t UQueryExpression::GetOpLen(DB_QUERYEXP_TYPE kind)
{
    if (kind < 0 || kind >= kOperatorCount)
    {
        ZUF_ASSERT_MSG(false, "unknown comparison kind");
        return 0;
    }
    return kOperators[kind].length;
}

std::int32_t UQueryExpression::Add(const QueryExpressionDataPair* p_pair, std::int32_t n_index)
{
    while (static_cast<std::int32_t>(m_vChildExpression.size()) <= n_index)
        m_vChildExpression.emplace_back();

    if (p_pair == nullptr)
    {
        if (n_index < 0)
        {
            ZUF_ASSERT(n_index >=0);
            return n_index;
        }
        m_vChildExpression[static_cast<std::size_t>(n_index)].strExpression.clear();
        return n_index;
    }

    if (n_index > 0)
    {
        m_vChildExpression[static_cast<std::size_t>(n_index)] = *p_pair;
        return n_index;
    }

    for (std::size_t i = 0; i < m_vChildExpression.size(); ++i)
    {
        if (std::strlen(m_vChildExpression[i].strExpression.c_str()) == 0)
        {
            m_vChildExpression[i] = *p_pair;
            return static_cast<std::int32_t>(i);
        }
    }
    m_vChildExpression.push_back(*p_pair);
    return static_cast<std::int32_t>(m_vChildExpression.size()) - 1;
}

void UQueryExpression::ModifyExpression(const QueryExpressionDataPair* p_pair, std::int32_t n_index)
{
    if (p_pair == nullptr)
    {
        ZUF_ASSERT(p_pair);
        return;
    }
    if (n_index < 0 || n_index >= static_cast<std::int32_t>(m_vChildExpression.size()))
    {
        ZUF_ASSERT(n_index >= 0 && n_index < (int)(m_vChildExpression.size()));
        return;
    }
    m_vChildExpression[static_cast<std::size_t>(n_index)] = *p_pair;
}

std::int32_t UQueryExpression::GetChildExpressionNum() const
{
    return static_cast<std::int32_t>(m_vChildExpression.size());
}

bool UQueryExpression::IsEmptyExpression() const
{
    return m_vChildExpression.empty() && m_strExpression.empty();
}

// ---- Condition-text builders ---------------------------------------------
// Each builds the matching leaf on the stack and returns its text.

namespace
{
std::string CharExp(const char* field, const char* value, DB_QUERYEXP_TYPE kind)
{
    UCharQueryExpression leaf(field, value, kind, false);
    return leaf.ToString();
}

std::string GuidExp(const char* field, const UGUID& value, DB_QUERYEXP_TYPE kind)
{
    const std::string text = DBGUID().GetString(value);
    return CharExp(field, text.c_str(), kind);
}

std::string IntExp(const char* field, std::int32_t value, DB_QUERYEXP_TYPE kind)
{
    UIntQueryExpression leaf(field, value, kind);
    return leaf.ToString();
}

std::string Int64Exp(const char* field, std::int64_t value, DB_QUERYEXP_TYPE kind)
{
    UIntQueryExpression leaf(field, value, kind);
    return leaf.ToString();
}

std::string FloatExp(const char* field, float value, DB_QUERYEXP_TYPE kind)
{
    UFloatQueryExpression leaf(field, value, kind);
    return leaf.ToString();
}

// Column compared with column: the second name is written as it stands, so
// it passes the same check as the first.
std::string PropExp(const char* field, const char* other_field, DB_QUERYEXP_TYPE kind)
{
    if (!CheckSQLName(other_field, __FILE__, __LINE__))
        return std::string();
    UCharQueryExpression leaf(field, other_field, kind, true);
    return leaf.ToString();
}

template <class T> std::string InListExp(const char* field, const std::vector<T>& list, DB_QUERYEXP_TYPE kind)
{
    UInQueryExpression leaf(field, list, kind);
    return leaf.ToString();
}

std::string InTextExp(const char* field, const char* list, DB_QUERYEXP_TYPE kind)
{
    UInQueryExpression leaf(field, list, kind);
    return leaf.ToString();
}

std::string InStringsExp(const char* field, const std::vector<std::string>& list, std::int32_t n_len,
                         DB_QUERYEXP_TYPE kind)
{
    UInQueryExpression leaf(field, list, n_len, kind);
    return leaf.ToString();
}

template <class T> std::string BetweenValues(const char* field, T low, T high, DB_QUERYEXP_TYPE kind)
{
    UBetweenQueryExpression leaf(field, low, high, kind);
    return leaf.ToString();
}

std::string LikeText(const char* field, const char* pattern, DB_QUERYEXP_TYPE kind, bool contains)
{
    ULikeQueryExpression leaf(field, pattern, kind, contains);
    return leaf.ToString();
}
} // namespace

std::string UQueryExpression::EqualExp(const char* field, const char* value)
{
    return CharExp(field, value, DB_QUERYEXP_EQUAL);
}
std::string UQueryExpression::EqualExp(const char* field, const std::string& value)
{
    return CharExp(field, value.c_str(), DB_QUERYEXP_EQUAL);
}
std::string UQueryExpression::EqualExp(const char* field, const UGUID& value)
{
    return GuidExp(field, value, DB_QUERYEXP_EQUAL);
}
std::string UQueryExpression::EqualExp(const char* field, std::int32_t value)
{
    return IntExp(field, value, DB_QUERYEXP_EQUAL);
}
std::string UQueryExpression::EqualExp(const char* field, float value)
{
    return FloatExp(field, value, DB_QUERYEXP_EQUAL);
}
std::string UQueryExpression::EqualExp(const char* field, std::int64_t value)
{
    return Int64Exp(field, value, DB_QUERYEXP_EQUAL);
}

std::string UQueryExpression::EqualExp(const char* field, DB_DATA_TYPE type, const void* buffer)
{
    if (buffer == nullptr)
    {
        ZUF_ASSERT(buffer);
        return std::string();
    }
    // The buffer is a member of a caller's record and may sit at any
    // alignment inside it, so values are copied out byte-wise.
    switch (type)
    {
    case DB_BOOL:
    {
        unsigned char v;
        std::memcpy(&v, buffer, sizeof(v));
        return EqualExp(field, static_cast<std::int32_t>(v));
    }
    case DB_SHORT:
    {
        std::int16_t v;
        std::memcpy(&v, buffer, sizeof(v));
        return EqualExp(field, static_cast<std::int32_t>(v));
    }
    case DB_INT:
    {
        std::int32_t v;
        std::memcpy(&v, buffer, sizeof(v));
        return EqualExp(field, v);
    }
    case DB_INT64:
    {
        std::int64_t v;
        std::memcpy(&v, buffer, sizeof(v));
        return EqualExp(field, v);
    }
    case DB_FLOAT:
    {
        float v;
        std::memcpy(&v, buffer, sizeof(v));
        return EqualExp(field, v);
    }
    case DB_DOUBLE:
    {
        double v;
        std::memcpy(&v, buffer, sizeof(v));
        return EqualExp(field, static_cast<float>(v));
    }
    case DB_STRING: return EqualExp(field, static_cast<const std::string*>(buffer)->c_str());
    case DB_CHAR_ARRAY: return EqualExp(field, static_cast<const char*>(buffer));
    case DB_GUID: return EqualExp(field, *static_cast<const UGUID*>(buffer));
    default:
        ZUF_ASSERT_MSG(false, "value type without an equality text");
        return std::string();
    }
}

std::string UQueryExpression::EqualExp(const UString& field, const UString& value)
{
    return EqualExp(field.CStr(), value.CStr());
}
std::string UQueryExpression::EqualExp(const UString& field, const std::string& value)
{
    return EqualExp(field.CStr(), value);
}
std::string UQueryExpression::EqualExp(const UString& field, const UGUID& value)
{
    return EqualExp(field.CStr(), value);
}
std::string UQueryExpression::EqualExp(const UString& field, std::int32_t value)
{
    return EqualExp(field.CStr(), value);
}
std::string UQueryExpression::EqualExp(const UString& field, float value)
{
    return EqualExp(field.CStr(), value);
}
std::string UQueryExpression::EqualExp(const UString& field, std::int64_t value)
{
    return EqualExp(field.CStr(), value);
}
std::string UQueryExpression::EqualExp(const UString& field, DB_DATA_TYPE type, const void* buffer)
{
    return EqualExp(field.CStr(), type, buffer);
}

// The four comparison builders that share one shape: C text, 32-bit integer,
// float and 64-bit integer values, each with a UString form.
#define ZUF_COMPARISON_BUILDERS(NAME, KIND)                                                                            \
    std::string UQueryExpression::NAME(const char* field, const char* value)                                           \
    {                                                                                                                  \
        return CharExp(field, value, KIND);                                                                            \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, std::int32_t value)                                          \
    {                                                                                                                  \
        return IntExp(field, value, KIND);                                                                             \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, float value)                                                 \
    {                                                                                                                  \
        return FloatExp(field, value, KIND);                                                                           \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, std::int64_t value)                                          \
    {                                                                                                                  \
        return Int64Exp(field, value, KIND);                                                                           \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, const UString& value)                                     \
    {                                                                                                                  \
        return NAME(field.CStr(), value.CStr());                                                                       \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, std::int32_t value)                                       \
    {                                                                                                                  \
        return NAME(field.CStr(), value);                                                                              \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, float value)                                              \
    {                                                                                                                  \
        return NAME(field.CStr(), value);                                                                              \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, std::int64_t value)                                       \
    {                                                                                                                  \
        return NAME(field.CStr(), value);                                                                              \
    }

ZUF_COMPARISON_BUILDERS(NotEqualExp, DB_QUERYEXP_NOT_EQUAL)
ZUF_COMPARISON_BUILDERS(GreaterExp, DB_QUERYEXP_GREATER)
ZUF_COMPARISON_BUILDERS(GreaterEqExp, DB_QUERYEXP_GREATER_EQUAL)
ZUF_COMPARISON_BUILDERS(LessExp, DB_QUERYEXP_LESS)
ZUF_COMPARISON_BUILDERS(LessEqExp, DB_QUERYEXP_LESS_EQUAL)
#undef ZUF_COMPARISON_BUILDERS

#define ZUF_BETWEEN_BUILDERS(NAME, KIND)                                                                               \
    std::string UQueryExpression::NAME(const char* field, const char* low, const char* high)                           \
    {                                                                                                                  \
        return BetweenValues(field, low, high, KIND);                                                                  \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, std::int32_t low, std::int32_t high)                         \
    {                                                                                                                  \
        return BetweenValues(field, low, high, KIND);                                                                  \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, float low, float high)                                       \
    {                                                                                                                  \
        return BetweenValues(field, low, high, KIND);                                                                  \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, std::int64_t low, std::int64_t high)                         \
    {                                                                                                                  \
        return BetweenValues(field, low, high, KIND);                                                                  \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, const UString& low, const UString& high)                  \
    {                                                                                                                  \
        return NAME(field.CStr(), low.CStr(), high.CStr());                                                            \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, std::int32_t low, std::int32_t high)                      \
    {                                                                                                                  \
        return NAME(field.CStr(), low, high);                                                                          \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, float low, float high)                                    \
    {                                                                                                                  \
        return NAME(field.CStr(), low, high);                                                                          \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, std::int64_t low, std::int64_t high)                      \
    {                                                                                                                  \
        return NAME(field.CStr(), low, high);                                                                          \
    }

ZUF_BETWEEN_BUILDERS(BetweenExp, DB_QUERYEXP_BETWEEN)
ZUF_BETWEEN_BUILDERS(NotBetweenExp, DB_QUERYEXP_NOT_BETWEEN)
#undef ZUF_BETWEEN_BUILDERS

#define ZUF_IN_BUILDERS(NAME, KIND)                                                                                    \
    std::string UQueryExpression::NAME(const char* field, const char* list)                                            \
    {                                                                                                                  \
        return InTextExp(field, list, KIND);                                                                           \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, const std::vector<std::int32_t>& list)                       \
    {                                                                                                                  \
        return InListExp(field, list, KIND);                                                                           \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, const std::vector<float>& list)                              \
    {                                                                                                                  \
        return InListExp(field, list, KIND);                                                                           \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, const std::vector<std::string>& list, std::int32_t n_len)    \
    {                                                                                                                  \
        return InStringsExp(field, list, n_len, KIND);                                                                 \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const char* field, const std::vector<std::int64_t>& list)                       \
    {                                                                                                                  \
        return InListExp(field, list, KIND);                                                                           \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, const UString& list)                                      \
    {                                                                                                                  \
        return NAME(field.CStr(), list.CStr());                                                                        \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, const std::vector<std::int32_t>& list)                    \
    {                                                                                                                  \
        return NAME(field.CStr(), list);                                                                               \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, const std::vector<float>& list)                           \
    {                                                                                                                  \
        return NAME(field.CStr(), list);                                                                               \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, const std::vector<std::string>& list, std::int32_t n_len) \
    {                                                                                                                  \
        return NAME(field.CStr(), list, n_len);                                                                        \
    }                                                                                                                  \
    std::string UQueryExpression::NAME(const UString& field, const std::vector<std::int64_t>& list)                    \
    {                                                                                                                  \
        return NAME(field.CStr(), list);                                                                               \
    }

ZUF_IN_BUILDERS(InExp, DB_QUERYEXP_IN)
ZUF_IN_BUILDERS(NotInExp, DB_QUERYEXP_NOT_IN)
#undef ZUF_IN_BUILDERS

std::string UQueryExpression::InExp(const char* field, const std::vector<UGUID>& list)
{
    std::vector<std::string> texts;
    texts.reserve(list.size());
    DBGUID conv;
    for (const auto& g : list)
        texts.push_back(conv.GetString(g));
    return InStringsExp(field, texts, 0, DB_QUERYEXP_IN);
}

std::string UQueryExpression::InExp(const UString& field, const std::vector<UGUID>& list)
{
    return InExp(field.CStr(), list);
}

std::string UQueryExpression::LikeExp(const char* field, const char* pattern, bool contains)
{
    return LikeText(field, pattern, DB_QUERYEXP_LIKE, contains);
}
std::string UQueryExpression::LikeExp(const UString& field, const UString& pattern, bool contains)
{
    return LikeExp(field.CStr(), pattern.CStr(), contains);
}
std::string UQueryExpression::NotLikeExp(const char* field, const char* pattern, bool contains)
{
    return LikeText(field, pattern, DB_QUERYEXP_NOT_LIKE, contains);
}
std::string UQueryExpression::NotLikeExp(const UString& field, const UString& pattern, bool contains)
{
    return NotLikeExp(field.CStr(), pattern.CStr(), contains);
}

std::string UQueryExpression::NestedQueryExpression(const char* field, const char* sub_query, DB_QUERYEXP_TYPE kind)
{
    if (kind == DB_QUERYEXP_BETWEEN || kind == DB_QUERYEXP_NOT_BETWEEN)
    {
        ZUF_ASSERT_MSG(false, "a sub-query has no BETWEEN form");
        return std::string();
    }
    UNestedQueryExpression leaf(field, sub_query, kind);
    return leaf.ToString();
}

std::string UQueryExpression::NestedQueryExpression(const UString& field, const UString& sub_query,
                                                    DB_QUERYEXP_TYPE kind)
{
    return NestedQueryExpression(field.CStr(), sub_query.CStr(), kind);
}

std::string UQueryExpression::PropEqualExp(const char* field, const char* other_field)
{
    return PropExp(field, other_field, DB_QUERYEXP_EQUAL);
}
std::string UQueryExpression::PropNotEqualExp(const char* field, const char* other_field)
{
    return PropExp(field, other_field, DB_QUERYEXP_NOT_EQUAL);
}
std::string UQueryExpression::PropGreaterExp(const char* field, const char* other_field)
{
    return PropExp(field, other_field, DB_QUERYEXP_GREATER);
}
std::string UQueryExpression::PropGreaterEqExp(const char* field, const char* other_field)
{
    return PropExp(field, other_field, DB_QUERYEXP_GREATER_EQUAL);
}
std::string UQueryExpression::PropLessExp(const char* field, const char* other_field)
{
    return PropExp(field, other_field, DB_QUERYEXP_LESS);
}
std::string UQueryExpression::PropLessEqExp(const char* field, const char* other_field)
{
    return PropExp(field, other_field, DB_QUERYEXP_LESS_EQUAL);
}
std::string UQueryExpression::PropEqualExp(const UString& field, const UString& other_field)
{
    return PropEqualExp(field.CStr(), other_field.CStr());
}
std::string UQueryExpression::PropNotEqualExp(const UString& field, const UString& other_field)
{
    return PropNotEqualExp(field.CStr(), other_field.CStr());
}
std::string UQueryExpression::PropGreaterExp(const UString& field, const UString& other_field)
{
    return PropGreaterExp(field.CStr(), other_field.CStr());
}
std::string UQueryExpression::PropGreaterEqExp(const UString& field, const UString& other_field)
{
    return PropGreaterEqExp(field.CStr(), other_field.CStr());
}
std::string UQueryExpression::PropLessExp(const UString& field, const UString& other_field)
{
    return PropLessExp(field.CStr(), other_field.CStr());
}
std::string UQueryExpression::PropLessEqExp(const UString& field, const UString& other_field)
{
    return PropLessEqExp(field.CStr(), other_field.CStr());
}

std::string UQueryExpression::SqlExp(const char* sql)
{
    USQLQueryExpression leaf(sql);
    return leaf.ToString();
}

std::string UQueryExpression::SqlExp(const UString& sql)
{
    return SqlExp(sql.CStr());
}

std::string UQueryExpression::NullExp(std::int32_t)
{
    return std::string();
}

// ---- Text functions ------------------------------------------------------

void UQueryExpression::ProcessStrForSearchSQL(UString& text)
{
    const std::string out = TranslateLikePattern(text.CStr());
    text = UString(out.c_str());
}

void UQueryExpression::ProcessStrForSearchSQL(char* text)
{
    if (text == nullptr)
        return;
    // Every character grows to two at most: the caller's buffer of twice the
    // length plus one holds the result.
    const std::string out = TranslateLikePattern(text);
    std::memcpy(text, out.c_str(), out.size() + 1);
}

void UQueryExpression::Replace(UString& text, const UString& pattern, const UString& replacement)
{
    const std::size_t plen = std::strlen(pattern.CStr());
    if (plen == 0)
        return;
    // The whole result is stored back, so the buffer has room for the most
    // occurrences the text can hold, each grown to the replacement.
    const char* source = text.CStr();
    const std::size_t len = std::strlen(source);
    const std::size_t most = len / plen;
    std::vector<char> buffer(len + most * std::strlen(replacement.CStr()) + 1);
    std::memcpy(buffer.data(), source, len + 1);
    ::Replace(buffer.data(), pattern.CStr(), replacement.CStr(), buffer.size());
    text = UString(buffer.data());
}

void UQueryExpression::Replace(char* text, const char* pattern, const char* replacement)
{
    if (text == nullptr || pattern == nullptr || replacement == nullptr || *pattern == '\0')
        return;
    ::Replace(text, pattern, replacement);
}
