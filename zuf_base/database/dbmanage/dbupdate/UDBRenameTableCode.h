#pragma once

#include "UDBCompatCode.h"

#include <string>

// Renames a table. Built with a missing name, it keeps neither and fails.
class ZUF_BASE_EXPORT UDBRenameTableCode : public UDBCompatCode
{
public:
    UDBRenameTableCode(const char* sz_table, const char* sz_new_name);
    ~UDBRenameTableCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strTable;
    std::string m_strNewName;
};
