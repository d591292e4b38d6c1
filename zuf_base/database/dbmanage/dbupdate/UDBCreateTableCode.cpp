#include "UDBCreateTableCode.h"

#include "UDBSession.h"
#include "UTableDef.h"

UDBCreateTableCode::UDBCreateTableCode(const char* sz_table, UTableFieldDef* p_fields, std::int32_t n_num)
    : m_strTable(sz_table != nullptr ? sz_table : ""), m_pFields(p_fields), m_nNum(n_num)
{
}

UDBCreateTableCode::~UDBCreateTableCode() { ReleaseTableField(m_pFields, m_nNum); }

bool UDBCreateTableCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strTable.empty() || m_pFields == nullptr || m_nNum < 1)
        return false;
    UTableDef def{};
    def.szTableFullName = m_strTable.c_str();
    def.pTableFieldDef = m_pFields;
    def.nFieldNum = m_nNum;
    return p_session->CreateTable(&def, false, nullptr, false, false);
}
