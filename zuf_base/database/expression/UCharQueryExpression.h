#pragma once

#include "UQueryExpression.h"

// field <kind> text. With `raw` false the value is a quoted literal with its
// quotes doubled ("Name = 'O''Neil'"); with `raw` true it is SQL of the
// caller's own, written as it stands ("ParentId = Id"). The texts are held as
// pointers and must outlive the object.
class ZUF_BASE_EXPORT UCharQueryExpression : public UQueryExpression
{
public:
    UCharQueryExpression(const char* field, const char* value, DB_QUERYEXP_TYPE kind, bool raw);
    UCharQueryExpression(const UCharQueryExpression& other) = default;
    UCharQueryExpression(UCharQueryExpression&& other) = default;
    UCharQueryExpression& operator=(const UCharQueryExpression& other) = default;
    UCharQueryExpression& operator=(UCharQueryExpression&& other) = default;

    const char* FormatToString() override;

private:
    const char* m_szFieldName;
    const char* m_szValue;
    DB_DATA_TYPE m_tMode; // DB_CHAR_ARRAY quoted, DB_SQL_TEXT as it stands
    DB_QUERYEXP_TYPE m_tKind;
};
