/*
 * Makes, copies and frees the custom OB tables behind one process-wide instance. Tables made here
 * and tables handed in all pass through Register into a single list, and that list decides what
 * ReleaseObTable deletes. Callers get plain pointers, which are dead once the list has been
 * released.
 */
#include "UCustomObTableAllocator.h"

#include "UCustomObTable.h"
#include "UException.h"

#include <algorithm>

UCustomObTableAllocator* UCustomObTableAllocator::Instance()
{
    static UCustomObTableAllocator s_instance;
    return &s_instance;
}

UCustomObTableAllocator::~UCustomObTableAllocator() { ReleaseObTable(); }

UCustomObTable* UCustomObTableAllocator::AllocateOneTable(int32_t n_item_id, const char* sz_author_id,
                                                          const char* sz_author_name)
{
    auto* p_table = new UCustomObTable(n_item_id, sz_author_id != nullptr ? sz_author_id : "",
                                       sz_author_name != nullptr ? sz_author_name : "");
    p_table->SetNewAddFlag(true);
    Register(p_table);
    return p_table;
}

UCustomObTable* UCustomObTableAllocator::CloneOneTable(const UCustomObTable* p_src_table)
{
    ZUF_ASSERT(NULL != p_src_table);
    if (p_src_table == nullptr)
        return nullptr;
    auto* p_table = new UCustomObTable(p_src_table->GetMeasId(), p_src_table->GetAuthorId(), p_src_table->GetAuthorName());
    *p_table = *p_src_table;
    Register(p_table);
    return p_table;
}

void UCustomObTableAllocator::Register(UCustomObTable* p_table)
{
    // ReleaseObTable deletes once per entry, so a pointer listed twice would be freed twice.
    if (p_table == nullptr || std::find(m_vecTables.begin(), m_vecTables.end(), p_table) != m_vecTables.end())
        return;
    m_vecTables.push_back(p_table);
}

void UCustomObTableAllocator::ReleaseObTable()
{
    for (UCustomObTable* p_table : m_vecTables)
        delete p_table;
    // The destructor runs this again; without the clear it would delete the same tables a second
    // time.
    m_vecTables.clear();
}
