/*
 * Hands the stored table name to the session's DeleteTable and returns its result; a null session
 * or an empty name fails before any call.
 */
#include "UDBDeleteTableCode.h"

#include "UDBSession.h"

UDBDeleteTableCode::UDBDeleteTableCode(const char* sz_table) : m_strTable(sz_table != nullptr ? sz_table : "") {}

UDBDeleteTableCode::~UDBDeleteTableCode() = default;

bool UDBDeleteTableCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strTable.empty())
        return false;
    return p_session->DeleteTable(m_strTable.c_str(), nullptr);
}
