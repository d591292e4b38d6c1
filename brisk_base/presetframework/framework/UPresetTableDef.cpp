#include "UPresetTableDef.h"

#include "UTableDef.h"

#include <algorithm>

UPresetTableDef::UPresetTableDef(const UTableDef* p_table, std::int32_t n_version)
    : m_pTable(p_table), m_nVersion(n_version)
{
}

void UPresetTableDef::AddInstruct(const UPresetTableInstruct& instruct)
{
    if (GetInstruct(instruct.GetInstructType()) != nullptr)
        return;
    m_vecInstructs.push_back(instruct);
}

const UPresetTableInstruct* UPresetTableDef::GetInstruct(std::int32_t n_type) const
{
    for (const UPresetTableInstruct& instruct : m_vecInstructs)
        if (instruct == n_type)
            return &instruct;
    return nullptr;
}

bool UPresetTableDef::operator==(const UPresetTableDef& other) const
{
    return m_pTable == other.m_pTable && m_nVersion == other.m_nVersion &&
           std::equal(m_vecInstructs.begin(), m_vecInstructs.end(), other.m_vecInstructs.begin(),
                      other.m_vecInstructs.end());
}

bool UPresetTableDef::operator==(const std::string& str_name) const
{
    if (m_pTable == nullptr || m_pTable->szTableFullName == nullptr)
        return false;
    return str_name == m_pTable->szTableFullName;
}
