#pragma once

#include "UDBCompatCode.h"
#include "UQueryExpression.h"

#include <string>

// Deletes the rows of a table that a condition selects.
class ZUF_BASE_EXPORT UDBDeleteDataCode : public UDBCompatCode
{
public:
    // A null table name is reported and leaves the name empty.
    UDBDeleteDataCode(const char* sz_table, const UQueryExpression& exp);
    ~UDBDeleteDataCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strTable;
    UQueryExpression m_Exp;
};
