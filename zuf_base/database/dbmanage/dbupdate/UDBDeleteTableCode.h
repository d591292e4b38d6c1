/*
 * Declares an upgrade step that keeps its own copy of the table name, so the caller's pointer is
 * not needed after construction.
 */
#pragma once

#include "UDBCompatCode.h"

#include <string>

// Drops a table.
class ZUF_BASE_EXPORT UDBDeleteTableCode : public UDBCompatCode
{
public:
    explicit UDBDeleteTableCode(const char* sz_table);
    ~UDBDeleteTableCode() override;

    bool Execute(UDBSession* p_session) override;

private:
    std::string m_strTable;
};
