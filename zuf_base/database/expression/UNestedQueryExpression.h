#pragma once

#include "UQueryExpression.h"

// field <kind> (sub-query), as "MeasId IN (select Id from DAGNodeType)". The
// sub-query is SQL of the caller's own and is written as it stands: its
// literals already have their quotes doubled. The text is formed once.
class ZUF_BASE_EXPORT UNestedQueryExpression : public UQueryExpression
{
public:
    UNestedQueryExpression(const char* field, const char* sub_query, DB_QUERYEXP_TYPE kind);
    UNestedQueryExpression(const UNestedQueryExpression& other) = default;
    UNestedQueryExpression(UNestedQueryExpression&& other) = default;
    UNestedQueryExpression& operator=(const UNestedQueryExpression& other) = default;
    UNestedQueryExpression& operator=(UNestedQueryExpression&& other) = default;

    const char* FormatToString() override;

private:
    const char* m_szFieldName;
    const char* m_szSubQuery;
    DB_QUERYEXP_TYPE m_tKind;
};
