#pragma once

#include "GaugeworkExport.h"
#include "UQueryExpression.h"

#include <cstdint>

class UMeasDBService;

// Row deletes shared by the store's record classes.
class GAUGEWORK_EXPORT UMeasDBTableOps
{
public:
    // Deletes the rows of the table the condition finds (every row for a
    // null condition). A missing table is reported, and the delete is issued
    // anyway so that the session's own failure decides the result.
    static bool DeleteRows(UMeasDBService* p_service, const char* p_table_name, UQueryExpression* p_condition);
    // The rows of an item: "ItemId", then "Qualifier" and "MeasSequence"
    // unless they name every one (a null or "undefined" qualifier, the index
    // -100).
    static UQueryExpression ItemCondition(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index);
    // Narrows by qualifier unless it names every one.
    static void AndQualifier(UQueryExpression& condition, const char* sz_qualifier);
};
