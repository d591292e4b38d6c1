#include "UDBDeleteDataCode.h"

#include "UDBSession.h"
#include "UException.h"

UDBDeleteDataCode::UDBDeleteDataCode(const char* sz_table, const UQueryExpression& exp) : m_Exp(exp)
{
    if (sz_table == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    m_strTable = sz_table;
}

UDBDeleteDataCode::~UDBDeleteDataCode() = default;

bool UDBDeleteDataCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strTable.empty())
        return false;
    return p_session->Delete(m_strTable.c_str(), &m_Exp, nullptr, 0, nullptr);
}
