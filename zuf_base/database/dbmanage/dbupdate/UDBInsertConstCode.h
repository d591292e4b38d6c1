#pragma once

#include "UDBCompatCode.h"

#include <string>

// A step that no upgrade can use: building one is reported and running it
// fails the upgrade.
class ZUF_BASE_EXPORT UDBInsertConstCode : public UDBCompatCode
{
public:
    UDBInsertConstCode(const char* sz_table, const char* sz_first, const char* sz_second);
    ~UDBInsertConstCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strTable;
    std::string m_strFirst;
    std::string m_strSecond;
};
