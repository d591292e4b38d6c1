#include "UMeasDBTableOps.h"

#include "UDBSession.h"
#include "UException.h"

bool UMeasDBTableOps::DeleteRows(UDBSession* p_session, const char* p_table_name, UQueryExpression* p_condition)
{
    if (p_session == nullptr || p_table_name == nullptr)
        return false;
    UDBSession* m_pSession = p_session;
    ZUF_ASSERT(m_pSession->IsTableExists(p_table_name));
    return m_pSession->Delete(p_table_name, p_condition);
}
