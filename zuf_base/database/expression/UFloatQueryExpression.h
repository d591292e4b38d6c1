#pragma once

#include "UQueryExpression.h"

// field <kind> float, the value in six-decimal fixed point: "Depth >= 2.500000".
class ZUF_BASE_EXPORT UFloatQueryExpression : public UQueryExpression
{
public:
    UFloatQueryExpression(const char* field, float value, DB_QUERYEXP_TYPE kind);
    UFloatQueryExpression(const UFloatQueryExpression& other) = default;
    UFloatQueryExpression(UFloatQueryExpression&& other) = default;
    UFloatQueryExpression& operator=(const UFloatQueryExpression& other) = default;
    UFloatQueryExpression& operator=(UFloatQueryExpression&& other) = default;

    const char* FormatToString() override;

private:
    const char* m_szFieldName;
    float m_fValue;
    DB_QUERYEXP_TYPE m_tKind;
};
