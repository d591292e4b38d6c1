#pragma once

#include "UDBCompatCode.h"

#include <string>
#include <vector>

// Renames columns of a table, old name i to new name i (the table is rebuilt).
class ZUF_BASE_EXPORT UDBRenameFieldCode : public UDBCompatCode
{
public:
    UDBRenameFieldCode(const char* sz_table, const std::vector<std::string>& vec_old,
                       const std::vector<std::string>& vec_new);
    ~UDBRenameFieldCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strTable;
    std::vector<std::string> m_vOld;
    std::vector<std::string> m_vNew;
};
