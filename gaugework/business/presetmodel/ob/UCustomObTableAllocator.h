#pragma once

#include "GaugeworkExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class UCustomObTable;

// Owns every custom OB table that the OB preset models and the custom
// table file make: the models only refer to them, so each table is freed
// exactly once, by ReleaseObTable (at the latest when the process ends).
// Main task only.
class GAUGEWORK_EXPORT UCustomObTableAllocator
{
public:
    static UCustomObTableAllocator* Instance();

    // An empty, new-added table, registered.
    UCustomObTable* AllocateOneTable(int32_t n_item_id, const char* sz_author_id, const char* sz_author_name);
    // A registered copy of a table with all its sub-tables; null (reported)
    // for null.
    UCustomObTable* CloneOneTable(const UCustomObTable* p_src_table);
    // Takes over a table made elsewhere (null and a table held already are
    // ignored).
    void Register(UCustomObTable* p_table);
    // Frees every table and empties the list: no model may refer to one
    // afterwards.
    void ReleaseObTable();
    std::size_t GetCount() const { return m_vecTables.size(); }

    ~UCustomObTableAllocator();
    UCustomObTableAllocator(const UCustomObTableAllocator&) = delete;
    UCustomObTableAllocator& operator=(const UCustomObTableAllocator&) = delete;

private:
    UCustomObTableAllocator() = default;

    std::vector<UCustomObTable*> m_vecTables;
};
