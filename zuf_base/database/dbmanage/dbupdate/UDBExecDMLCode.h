#pragma once

#include "UDBCompatCode.h"

#include <string>

// Runs SQL text of the upgrade description itself.
class ZUF_BASE_EXPORT UDBExecDMLCode : public UDBCompatCode
{
public:
    // A null text is reported and leaves the text empty.
    explicit UDBExecDMLCode(const char* sz_sql);
    ~UDBExecDMLCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strSQL;
};
