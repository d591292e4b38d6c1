#pragma once

#include "UDBCompatCode.h"

#include <cstdint>
#include <string>

// Creates a table of the given columns (no indexes or triggers).
// The step owns the column array from construction on: the array, the names
// and the text defaults must be made with new[] (ReleaseTableField frees them).
class ZUF_BASE_EXPORT UDBCreateTableCode : public UDBCompatCode
{
public:
    UDBCreateTableCode(const char* sz_table, UTableFieldDef* p_fields, std::int32_t n_num);
    ~UDBCreateTableCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strTable;
    UTableFieldDef* m_pFields;
    std::int32_t m_nNum;
};
