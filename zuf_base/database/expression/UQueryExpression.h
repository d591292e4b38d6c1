#pragma once

#include "DBDataType.h"
#include "UGUID.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UString;

// Comparison kinds of a condition.
enum DB_QUERYEXP_TYPE : std::int32_t
{
    DB_QUERYEXP_EQUAL = 0,
    DB_QUERYEXP_NOT_EQUAL = 1,
    DB_QUERYEXP_LIKE = 2,
    DB_QUERYEXP_NOT_LIKE = 3,
    DB_QUERYEXP_GREATER = 4,
    DB_QUERYEXP_LESS = 5,
    DB_QUERYEXP_GREATER_EQUAL = 6,
    DB_QUERYEXP_LESS_EQUAL = 7,
    DB_QUERYEXP_IN = 8,
    DB_QUERYEXP_NOT_IN = 9,
    DB_QUERYEXP_BETWEEN = 10,
    DB_QUERYEXP_NOT_BETWEEN = 11,
};

// The condition text of a WHERE (or HAVING) clause, built from an ordered
// list of condition slots. Each slot holds one condition and the word, AND or
// OR, that joins it to the conditions before it. ToString writes every
// non-empty slot in parentheses; the joiner of the first one is left out and
// nothing is regrouped, so SQL's own precedence (AND before OR) applies.
// Grouping is made by adding a whole second expression as one condition.
//
// Values reach the text only as literals (see the static builders below);
// field names and SQL fragments come from code. Names holding a quote, a
// semicolon or a comment marker are refused by every builder.
//
// The class is also the base of the condition leaves (UIntQueryExpression and
// its kin), which carry one condition in their text and have no slots.
class ZUF_BASE_EXPORT UQueryExpression
{
public:
    // One condition slot: the joiner (1 AND, 2 OR, 0 none) and the text; an
    // empty text marks a free slot.
    struct QueryExpressionDataPair
    {
        std::int32_t nJoiner = 0;
        std::string strExpression;
    };

    explicit UQueryExpression(std::int32_t n_num = 10);
    UQueryExpression(const UQueryExpression& other);
    UQueryExpression& operator=(const UQueryExpression& other);
    virtual ~UQueryExpression();

    // Forms this object's own condition text and returns it; the base has
    // none and returns "".
    virtual const char* FormatToString();
    virtual std::int32_t GetExpressionSize();

    // Places `str_exp` with AND at `n_index`: 0 (or below) takes the first
    // free slot, else a new slot at the end; a positive index takes exactly
    // that slot, replacing what it held. Returns the slot's index.
    std::int32_t And(const std::string& str_exp, std::int32_t n_index = 0);
    // Places the other expression's current text as one condition; -1 (after
    // a report) for a null pointer.
    std::int32_t And(UQueryExpression* p_exp, std::int32_t n_index = 0);
    void Or(const std::string& str_exp, std::int32_t n_index = 0);
    void Or(UQueryExpression* p_exp, std::int32_t n_index = 0);

    // Empties slot n_index; the slot and its joiner stay, as a free slot.
    void DeleteExpression(std::int32_t n_index);
    // Removes every slot and the text, and clears the kept number.
    void ClearExpression();

    // The condition text. Valid until the expression changes, is asked again
    // or is destroyed.
    const char* ToString();
    // True when the expression has a slot, free slots included (never for a
    // leaf, whose condition lives in its text).
    bool HasQueryExpression() const;

    static const char* GetQueryExpStr(DB_QUERYEXP_TYPE kind);

    // Copies of texts are converted to UTF-8 before they enter a condition
    // when set. Sessions copy their own setting into it.
    static bool m_bUseUTF8;

    // ---- Condition-text builders --------------------------------------
    // Each returns one condition text ready for And / Or, or "" when the
    // field name or a text value is null or a name is refused. Text values are
    // quoted with every single quote doubled.

    static std::string EqualExp(const char* field, const char* value);
    static std::string EqualExp(const char* field, const std::string& value);
    static std::string EqualExp(const char* field, const UGUID& value);
    static std::string EqualExp(const char* field, std::int32_t value);
    static std::string EqualExp(const char* field, float value);
    static std::string EqualExp(const char* field, std::int64_t value);
    // The value read from `buffer` as a DB_DATA_TYPE says.
    static std::string EqualExp(const char* field, DB_DATA_TYPE type, const void* buffer);
    static std::string EqualExp(const UString& field, const UString& value);
    static std::string EqualExp(const UString& field, const std::string& value);
    static std::string EqualExp(const UString& field, const UGUID& value);
    static std::string EqualExp(const UString& field, std::int32_t value);
    static std::string EqualExp(const UString& field, float value);
    static std::string EqualExp(const UString& field, std::int64_t value);
    static std::string EqualExp(const UString& field, DB_DATA_TYPE type, const void* buffer);

    static std::string NotEqualExp(const char* field, const char* value);
    static std::string NotEqualExp(const char* field, std::int32_t value);
    static std::string NotEqualExp(const char* field, float value);
    static std::string NotEqualExp(const char* field, std::int64_t value);
    static std::string NotEqualExp(const UString& field, const UString& value);
    static std::string NotEqualExp(const UString& field, std::int32_t value);
    static std::string NotEqualExp(const UString& field, float value);
    static std::string NotEqualExp(const UString& field, std::int64_t value);

    static std::string GreaterExp(const char* field, const char* value);
    static std::string GreaterExp(const char* field, std::int32_t value);
    static std::string GreaterExp(const char* field, float value);
    static std::string GreaterExp(const char* field, std::int64_t value);
    static std::string GreaterExp(const UString& field, const UString& value);
    static std::string GreaterExp(const UString& field, std::int32_t value);
    static std::string GreaterExp(const UString& field, float value);
    static std::string GreaterExp(const UString& field, std::int64_t value);

    static std::string GreaterEqExp(const char* field, const char* value);
    static std::string GreaterEqExp(const char* field, std::int32_t value);
    static std::string GreaterEqExp(const char* field, float value);
    static std::string GreaterEqExp(const char* field, std::int64_t value);
    static std::string GreaterEqExp(const UString& field, const UString& value);
    static std::string GreaterEqExp(const UString& field, std::int32_t value);
    static std::string GreaterEqExp(const UString& field, float value);
    static std::string GreaterEqExp(const UString& field, std::int64_t value);

    static std::string LessExp(const char* field, const char* value);
    static std::string LessExp(const char* field, std::int32_t value);
    static std::string LessExp(const char* field, float value);
    static std::string LessExp(const char* field, std::int64_t value);
    static std::string LessExp(const UString& field, const UString& value);
    static std::string LessExp(const UString& field, std::int32_t value);
    static std::string LessExp(const UString& field, float value);
    static std::string LessExp(const UString& field, std::int64_t value);

    static std::string LessEqExp(const char* field, const char* value);
    static std::string LessEqExp(const char* field, std::int32_t value);
    static std::string LessEqExp(const char* field, float value);
    static std::string LessEqExp(const char* field, std::int64_t value);
    static std::string LessEqExp(const UString& field, const UString& value);
    static std::string LessEqExp(const UString& field, std::int32_t value);
    static std::string LessEqExp(const UString& field, float value);
    static std::string LessEqExp(const UString& field, std::int64_t value);

    static std::string BetweenExp(const char* field, const char* low, const char* high);
    static std::string BetweenExp(const char* field, std::int32_t low, std::int32_t high);
    static std::string BetweenExp(const char* field, float low, float high);
    static std::string BetweenExp(const char* field, std::int64_t low, std::int64_t high);
    static std::string BetweenExp(const UString& field, const UString& low, const UString& high);
    static std::string BetweenExp(const UString& field, std::int32_t low, std::int32_t high);
    static std::string BetweenExp(const UString& field, float low, float high);
    static std::string BetweenExp(const UString& field, std::int64_t low, std::int64_t high);

    static std::string NotBetweenExp(const char* field, const char* low, const char* high);
    static std::string NotBetweenExp(const char* field, std::int32_t low, std::int32_t high);
    static std::string NotBetweenExp(const char* field, float low, float high);
    static std::string NotBetweenExp(const char* field, std::int64_t low, std::int64_t high);
    static std::string NotBetweenExp(const UString& field, const UString& low, const UString& high);
    static std::string NotBetweenExp(const UString& field, std::int32_t low, std::int32_t high);
    static std::string NotBetweenExp(const UString& field, float low, float high);
    static std::string NotBetweenExp(const UString& field, std::int64_t low, std::int64_t high);

    // `list` is a comma-separated list of numbers and quoted texts; it is
    // written as it stands when it is one, else each item is written as a
    // number or as a quoted text with its quotes doubled.
    static std::string InExp(const char* field, const char* list);
    static std::string InExp(const char* field, const std::vector<std::int32_t>& list);
    static std::string InExp(const char* field, const std::vector<float>& list);
    // `n_len` is kept by the leaf and not used.
    static std::string InExp(const char* field, const std::vector<std::string>& list, std::int32_t n_len);
    static std::string InExp(const char* field, const std::vector<UGUID>& list);
    static std::string InExp(const char* field, const std::vector<std::int64_t>& list);
    static std::string InExp(const UString& field, const UString& list);
    static std::string InExp(const UString& field, const std::vector<std::int32_t>& list);
    static std::string InExp(const UString& field, const std::vector<float>& list);
    static std::string InExp(const UString& field, const std::vector<std::string>& list, std::int32_t n_len);
    static std::string InExp(const UString& field, const std::vector<UGUID>& list);
    static std::string InExp(const UString& field, const std::vector<std::int64_t>& list);

    static std::string NotInExp(const char* field, const char* list);
    static std::string NotInExp(const char* field, const std::vector<std::int32_t>& list);
    static std::string NotInExp(const char* field, const std::vector<float>& list);
    static std::string NotInExp(const char* field, const std::vector<std::string>& list, std::int32_t n_len);
    static std::string NotInExp(const char* field, const std::vector<std::int64_t>& list);
    static std::string NotInExp(const UString& field, const UString& list);
    static std::string NotInExp(const UString& field, const std::vector<std::int32_t>& list);
    static std::string NotInExp(const UString& field, const std::vector<float>& list);
    static std::string NotInExp(const UString& field, const std::vector<std::string>& list, std::int32_t n_len);
    static std::string NotInExp(const UString& field, const std::vector<std::int64_t>& list);

    // The pattern is a typed search text: "*" any text, "?" any character;
    // "!", "_" and "%" match themselves. With `contains` it may stand anywhere
    // in the value.
    static std::string LikeExp(const char* field, const char* pattern, bool contains);
    static std::string LikeExp(const UString& field, const UString& pattern, bool contains);
    static std::string NotLikeExp(const char* field, const char* pattern, bool contains);
    static std::string NotLikeExp(const UString& field, const UString& pattern, bool contains);

    // field <kind> (sub-query); the sub-query is SQL of the caller's own and
    // is written as it stands. The BETWEEN kinds are refused.
    static std::string NestedQueryExpression(const char* field, const char* sub_query, DB_QUERYEXP_TYPE kind);
    static std::string NestedQueryExpression(const UString& field, const UString& sub_query, DB_QUERYEXP_TYPE kind);

    // One column compared with another.
    static std::string PropEqualExp(const char* field, const char* other_field);
    static std::string PropNotEqualExp(const char* field, const char* other_field);
    static std::string PropGreaterExp(const char* field, const char* other_field);
    static std::string PropGreaterEqExp(const char* field, const char* other_field);
    static std::string PropLessExp(const char* field, const char* other_field);
    static std::string PropLessEqExp(const char* field, const char* other_field);
    static std::string PropEqualExp(const UString& field, const UString& other_field);
    static std::string PropNotEqualExp(const UString& field, const UString& other_field);
    static std::string PropGreaterExp(const UString& field, const UString& other_field);
    static std::string PropGreaterEqExp(const UString& field, const UString& other_field);
    static std::string PropLessExp(const UString& field, const UString& other_field);
    static std::string PropLessEqExp(const UString& field, const UString& other_field);

    // A complete condition of the caller's own SQL, unchanged.
    static std::string SqlExp(const char* sql);
    static std::string SqlExp(const UString& sql);
    // The empty condition; the number is not used.
    static std::string NullExp(std::int32_t n);

    // Turns a typed search text into the body of a LIKE pattern, in place:
    // "!" to "!!", "_" to "!_", "%" to "!%", "*" to "%", "?" to "_", "'" to
    // "''". The buffer form needs room for twice the text plus its zero.
    static void ProcessStrForSearchSQL(UString& text);
    static void ProcessStrForSearchSQL(char* text);
    // Replaces every occurrence of `pattern`, never searching inserted text
    // again. The buffer form needs room for the grown text.
    static void Replace(UString& text, const UString& pattern, const UString& replacement);
    static void Replace(char* text, const char* pattern, const char* replacement);

protected:
    std::int32_t Add(const QueryExpressionDataPair* p_pair, std::int32_t n_index);
    void ModifyExpression(const QueryExpressionDataPair* p_pair, std::int32_t n_index);
    std::int32_t GetChildExpressionNum() const;
    bool IsEmptyExpression() const;
    static std::int32_t GetOpLen(DB_QUERYEXP_TYPE kind);

    std::int32_t m_nNum;
    std::string m_strExpression;
    std::vector<QueryExpressionDataPair> m_vChildExpression;
};
