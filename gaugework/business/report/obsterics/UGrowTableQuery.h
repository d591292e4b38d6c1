#pragma once

// The growth-table questions of the growth curves, sent to the
// gestational-age calculator object (2466). Without the object every answer
// is "none": false, an empty list, an untouched table.

#include "GaugeworkExport.h"

#include <cstdint>

class OB_GROW_TABLE;
class UQueryOBTableInfo;
struct UObAuthorList;

class GAUGEWORK_EXPORT UGrowTableQuery
{
public:
    UGrowTableQuery() = delete;

    // Fills the table of the author named in it; false when none was given.
    static bool GetGrowTable(OB_GROW_TABLE& table);
    static bool IsAuthorTableExist(const char* sz_author_id);
    // The item's growth-table authors (fixed and custom tables), then its
    // custom growth formulas appended.
    static void GetItemAuthors(int32_t n_item_id, UObAuthorList& authors);
    // The tables of one item and author, for their SD kinds.
    static void GetObTables(UQueryOBTableInfo& query);
};
