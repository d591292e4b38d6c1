#pragma once

#include "UQueryExpression.h"

// A complete condition of the caller's own SQL, written as it stands.
class ZUF_BASE_EXPORT USQLQueryExpression : public UQueryExpression
{
public:
    explicit USQLQueryExpression(const char* sql);
    USQLQueryExpression(const USQLQueryExpression& other) = default;
    USQLQueryExpression(USQLQueryExpression&& other) = default;
    USQLQueryExpression& operator=(const USQLQueryExpression& other) = default;
    USQLQueryExpression& operator=(USQLQueryExpression&& other) = default;

    const char* FormatToString() override;

private:
    const char* m_szValue;
};
