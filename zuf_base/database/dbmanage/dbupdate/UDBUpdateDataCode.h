#pragma once

#include "UDBCompatCode.h"
#include "UDBValuePairContainer.h"
#include "UQueryExpression.h"

#include <string>

// Sets columns of the rows of a table that a condition selects; values are
// bound, raw SQL pairs written as they are.
class ZUF_BASE_EXPORT UDBUpdateDataCode : public UDBCompatCode
{
public:
    // A null table name is reported and leaves the name empty.
    UDBUpdateDataCode(const char* sz_table, const UDBValuePairContainer& values, const UQueryExpression& exp);
    ~UDBUpdateDataCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strTable;
    UDBValuePairContainer m_Values;
    UQueryExpression m_Exp;
};
