#pragma once

#include "GaugeworkExport.h"
#include "UDBValuePair.h"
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
    // ItemCondition with its values bound ("?1" to "?3" in the condition,
    // the values in the pairs). Each shape (qualifier and index taking part
    // or not, 0 to 3) is one statement text, so a caller keeps one compiled
    // statement per shape instead of compiling one per call.
    struct BoundItemCondition
    {
        static constexpr std::int32_t s_nShapes = 4;
        UQueryExpression condition;
        UDBValuePair aPairs[3];
        std::int32_t nPairs = 0;
        std::int32_t nShape = 0;
    };
    static void MakeBoundItemCondition(BoundItemCondition& bound, std::int32_t n_item_id, const char* sz_qualifier,
                                       std::int32_t n_index);
    // Deletes the rows of the bound condition through the statement kept in
    // the slot of its shape.
    static bool DeleteRows(UMeasDBService* p_service, const char* p_table_name, BoundItemCondition& bound,
                           std::int32_t (&a_stmt_ids)[BoundItemCondition::s_nShapes]);
    // Narrows by qualifier unless it names every one.
    static void AndQualifier(UQueryExpression& condition, const char* sz_qualifier);
};
