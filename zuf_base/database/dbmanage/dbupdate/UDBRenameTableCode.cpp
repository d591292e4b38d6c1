/*
 * Wraps the old table name in a table definition and asks the session to rename it, returning the
 * session's result.
 */
#include "UDBRenameTableCode.h"

#include "UDBSession.h"
#include "UTableDef.h"

UDBRenameTableCode::UDBRenameTableCode(const char* sz_table, const char* sz_new_name)
{
    if (sz_table != nullptr && sz_new_name != nullptr)
    {
        m_strTable = sz_table;
        m_strNewName = sz_new_name;
    }
}

UDBRenameTableCode::~UDBRenameTableCode() = default;

bool UDBRenameTableCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strTable.empty() || m_strNewName.empty())
        return false;
    // The braces zero the members not set here; the name is borrowed from m_strTable, so def must
    // not outlive this step.
    UTableDef def{};
    def.szTableFullName = m_strTable.c_str();
    return p_session->AlterTableName(&def, m_strNewName.c_str(), nullptr);
}
