#pragma once

#include "UQueryExpression.h"

// field <kind> integer, as "Id = -42". The field name is held as a pointer and
// must outlive the object.
class ZUF_BASE_EXPORT UIntQueryExpression : public UQueryExpression
{
public:
    UIntQueryExpression(const char* field, std::int32_t value, DB_QUERYEXP_TYPE kind);
    UIntQueryExpression(const char* field, std::int64_t value, DB_QUERYEXP_TYPE kind);
    UIntQueryExpression(const UIntQueryExpression& other) = default;
    UIntQueryExpression(UIntQueryExpression&& other) = default;
    UIntQueryExpression& operator=(const UIntQueryExpression& other) = default;
    UIntQueryExpression& operator=(UIntQueryExpression&& other) = default;

    const char* FormatToString() override;

private:
    const char* m_szFieldName;
    std::int32_t m_nValue;
    std::int64_t m_n64Value;
    DB_DATA_TYPE m_tValueType; // DB_INT or DB_INT64
    DB_QUERYEXP_TYPE m_tKind;
};
