#pragma once

#include "UQueryExpression.h"

// field BETWEEN / NOT BETWEEN low AND high; text bounds are quoted literals.
// Text bounds are held as pointers and must outlive the object.
class ZUF_BASE_EXPORT UBetweenQueryExpression : public UQueryExpression
{
public:
    UBetweenQueryExpression(const char* field, const char* low, const char* high, DB_QUERYEXP_TYPE kind);
    UBetweenQueryExpression(const char* field, std::int32_t low, std::int32_t high, DB_QUERYEXP_TYPE kind);
    UBetweenQueryExpression(const char* field, float low, float high, DB_QUERYEXP_TYPE kind);
    UBetweenQueryExpression(const char* field, std::int64_t low, std::int64_t high, DB_QUERYEXP_TYPE kind);
    UBetweenQueryExpression(const UBetweenQueryExpression& other) = default;
    UBetweenQueryExpression(UBetweenQueryExpression&& other) = default;
    UBetweenQueryExpression& operator=(const UBetweenQueryExpression& other) = default;
    UBetweenQueryExpression& operator=(UBetweenQueryExpression&& other) = default;

    const char* FormatToString() override;

    // Eight bytes holding one bound, by the value type.
    union Bound
    {
        const char* szValue;
        std::int32_t nValue;
        float fValue;
        std::int64_t n64Value;
    };
    static_assert(sizeof(Bound) == 8);

private:
    const char* m_szFieldName;
    Bound m_Low;
    Bound m_High;
    DB_DATA_TYPE m_tValueType;
    DB_QUERYEXP_TYPE m_tKind;
};
