/*
 * Stores, lists and frees the tables of one answer. InitTables replaces the previous answer, and
 * ClearTables, which the destructor also runs, deletes the listed tables, so pointers handed out
 * earlier end with them.
 */
#include "UQueryOBTableInfo.h"

#include "UException.h"
#include "UObTable.h"

#include <algorithm>

UQueryOBTableInfo::~UQueryOBTableInfo()
{
    ClearTables();
}

void UQueryOBTableInfo::InitTables(UObTable* p_current, const std::vector<UObTable*>& vAllTables)
{
    // Deletes the old tables before the new list is stored: vAllTables must not share tables with
    // the old answer or be the list GetTableList returns.
    ClearTables();
    if (p_current != nullptr)
    {
        auto iter = std::find(vAllTables.begin(), vAllTables.end(), p_current);
        ZUF_ASSERT(iter != vAllTables.end());
    }
    m_pCurrent = p_current;
    m_vAllTables = vAllTables;
}

void UQueryOBTableInfo::ClearTables()
{
    // A current table outside the list was never the query's to free.
    for (UObTable* p_table : m_vAllTables)
        delete p_table;
    m_vAllTables.clear();
    m_pCurrent = nullptr;
}

std::map<int32_t, UObTable*> UQueryOBTableInfo::GetAllOBTables() const
{
    std::map<int32_t, UObTable*> map_tables;
    for (UObTable* p_table : m_vAllTables)
        map_tables[p_table->GetSdType()] = p_table;
    return map_tables;
}

std::vector<int32_t> UQueryOBTableInfo::GetAllSDTypes() const
{
    std::vector<int32_t> vec_types;
    // Keeps list order and repeats: SD types 1, 2, 1 give three entries here but two keys in
    // GetAllOBTables.
    for (const UObTable* p_table : m_vAllTables)
        vec_types.push_back(p_table->GetSdType());
    return vec_types;
}
