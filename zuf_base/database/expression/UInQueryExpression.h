#pragma once

#include "UQueryExpression.h"

// field IN / NOT IN (list). Number lists are written in decimal or fixed
// point, text lists as quoted literals with their quotes doubled. A list
// given as one text is written as it stands when it is a comma-separated list
// of numbers and well-formed quoted texts; otherwise each item becomes a
// number or a quoted literal, so a stray quote can never end a literal early.
class ZUF_BASE_EXPORT UInQueryExpression : public UQueryExpression
{
public:
    UInQueryExpression(const char* field, const char* list, DB_QUERYEXP_TYPE kind);
    UInQueryExpression(const char* field, const std::vector<std::int32_t>& list, DB_QUERYEXP_TYPE kind);
    UInQueryExpression(const char* field, const std::vector<float>& list, DB_QUERYEXP_TYPE kind);
    // `n_len` is kept (plus 2) and not used.
    UInQueryExpression(const char* field, const std::vector<std::string>& list, std::int32_t n_len,
                       DB_QUERYEXP_TYPE kind);
    UInQueryExpression(const char* field, const std::vector<std::int64_t>& list, DB_QUERYEXP_TYPE kind);
    UInQueryExpression(const UInQueryExpression& other) = default;
    UInQueryExpression(UInQueryExpression&& other) = default;
    UInQueryExpression& operator=(const UInQueryExpression& other) = default;
    UInQueryExpression& operator=(UInQueryExpression&& other) = default;
    ~UInQueryExpression() override;

    const char* FormatToString() override;

private:
    const char* m_szFieldName;
    const char* m_szList;
    DB_DATA_TYPE m_tValueType;
    DB_QUERYEXP_TYPE m_tKind;
    std::vector<std::int32_t> m_vIntList;
    std::vector<std::int64_t> m_vInt64List;
    std::vector<float> m_vFloatList;
    std::vector<std::string> m_vStringList;
    std::int32_t m_nStringLen;
};
