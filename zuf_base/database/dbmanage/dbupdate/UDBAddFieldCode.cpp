#include "UDBAddFieldCode.h"

#include "UDBSession.h"
#include "UTableDef.h"

UDBAddFieldCode::UDBAddFieldCode(const char* sz_table, UTableFieldDef* p_fields, std::int32_t n_num)
    : m_strTable(sz_table != nullptr ? sz_table : ""), m_pFields(p_fields), m_nNum(n_num)
{
}

UDBAddFieldCode::~UDBAddFieldCode() { ReleaseTableField(m_pFields, m_nNum); }

bool UDBAddFieldCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strTable.empty() || m_pFields == nullptr || m_nNum < 1)
        return false;
    for (std::int32_t n_index = 0; n_index < m_nNum; ++n_index)
    {
        UTableDef def{};
        def.szTableFullName = m_strTable.c_str();
        def.pTableFieldDef = &m_pFields[n_index];
        def.nFieldNum = 1;
        if (!p_session->AddTableColumn(&def, m_pFields[n_index], nullptr))
            return false;
    }
    return true;
}
