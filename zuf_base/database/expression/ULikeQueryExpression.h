#pragma once

#include "UQueryExpression.h"

// field LIKE / NOT LIKE a typed search pattern: "*" matches any text, "?" any
// one character; "!", "_" and "%" match themselves (escaped with "!"). With
// `contains` the pattern may stand anywhere in the value. The texts are held
// as pointers and must outlive the object.
class ZUF_BASE_EXPORT ULikeQueryExpression : public UQueryExpression
{
public:
    ULikeQueryExpression(const char* field, const char* pattern, DB_QUERYEXP_TYPE kind, bool contains);
    ULikeQueryExpression(const ULikeQueryExpression& other) = default;
    ULikeQueryExpression(ULikeQueryExpression&& other) = default;
    ULikeQueryExpression& operator=(const ULikeQueryExpression& other) = default;
    ULikeQueryExpression& operator=(ULikeQueryExpression&& other) = default;

    const char* FormatToString() override;

private:
    const char* m_szFieldName;
    const char* m_szPattern;
    DB_QUERYEXP_TYPE m_tKind;
    bool m_bContains;
};
