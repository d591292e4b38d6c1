/*
 * Keeps a copy of one SQL text and passes it to the session's ExecDML; an empty text, which a null
 * argument also leaves, makes Execute fail.
 */
#include "UDBExecDMLCode.h"

#include "UDBSession.h"
#include "UException.h"

UDBExecDMLCode::UDBExecDMLCode(const char* sz_sql)
{
    if (sz_sql == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    m_strSQL = sz_sql;
}

UDBExecDMLCode::~UDBExecDMLCode() = default;

bool UDBExecDMLCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strSQL.empty())
        return false;
    return p_session->ExecDML(m_strSQL.c_str());
}
