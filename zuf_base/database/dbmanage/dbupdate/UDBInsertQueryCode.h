#pragma once

#include "UDBCompatCode.h"

// A step that no upgrade can use: building one is reported and running it
// fails the upgrade.
class ZUF_BASE_EXPORT UDBInsertQueryCode : public UDBCompatCode
{
public:
    UDBInsertQueryCode();
    ~UDBInsertQueryCode() override;

    bool Execute(UDBSession* p_session) override;
};
