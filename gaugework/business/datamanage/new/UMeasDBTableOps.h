#pragma once

#include "GaugeworkExport.h"
#include "UDBValuePair.h"
#include "UQueryExpression.h"

#include <cstdint>
#include <functional>
#include <string>

class UDBManage;
class UDBRecordSet;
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
    // Fills the pairs and the shape; the condition's text is written only
    // when a statement of the shape has to be compiled (BuildCondition).
    static void MakeBoundItemCondition(BoundItemCondition& bound, std::int32_t n_item_id, const char* sz_qualifier,
                                       std::int32_t n_index);
    // Writes the condition of the bound shape ("?1" to "?3") into
    // bound.condition.
    static void BuildCondition(BoundItemCondition& bound);

    // The statements the store writes with most often, compiled once per
    // connection and kept under one process-wide id each. The deletes have
    // one slot per shape of their bound condition.
    enum StatementSlot : std::int32_t
    {
        SLOT_DATA_INSERT,
        SLOT_DATA_UPDATE,
        SLOT_TYPE_INSERT,
        SLOT_TYPE_UPDATE,
        SLOT_SPECIAL_INSERT,
        SLOT_SPECIAL_UPDATE,
        SLOT_RELATION_INSERT,
        SLOT_RELATION_UPDATE,
        SLOT_DATA_DELETE,
        SLOT_SPECIAL_DELETE = SLOT_DATA_DELETE + BoundItemCondition::s_nShapes,
        SLOT_DATA_GUIDS = SLOT_SPECIAL_DELETE + BoundItemCondition::s_nShapes,
        SLOT_TYPE_STATE = SLOT_DATA_GUIDS + BoundItemCondition::s_nShapes,
        SLOT_DATA_LOAD,
        // One item's type row; one special text of a value, of every
        // qualifier or of one.
        SLOT_TYPE_LOAD,
        SLOT_SPECIAL_LOAD,
        SLOT_SPECIAL_LOAD_QUALIFIER,
        // Every value row (index 0 and up), of every qualifier or of one.
        SLOT_DATA_LIST,
        SLOT_DATA_LIST_QUALIFIER,
        SLOT_COUNT
    };
    static std::int32_t* StatementId(StatementSlot e_slot);
    // Gives every slot its id, once per process (thread-safe), before the
    // first statement of a store runs; later calls change nothing.
    static void ReserveStatementIds(UDBManage* p_manage);
    // Deletes the rows of the bound condition through the statement kept in
    // the slot of its shape, counted from the first slot given.
    // A statement already compiled in the slot is bound and run as it is;
    // otherwise the condition is built, narrowed by `narrow` when given, and
    // compiled into the slot.
    static bool DeleteRows(UMeasDBService* p_service, const char* p_table_name, BoundItemCondition& bound,
                           StatementSlot e_first_slot, const std::function<void(UQueryExpression&)>& narrow = {});
    // Runs a SELECT with bound values through the statement kept in the
    // slot, hands every row to the reader in order (the connection held to
    // the calling thread meanwhile), and resets the statement so that no
    // read stays open between calls. False when the statement
    // could not be compiled.
    static bool ReadRows(UMeasDBService* p_service, const char* sz_sql, const UDBValuePair* p_values,
                         std::int32_t n_num, StatementSlot e_slot, const std::function<void(UDBRecordSet&)>& reader);
    // The same, with the text made by make_sql only when the slot holds no
    // compiled statement yet (the text of a slot never changes).
    static bool ReadRows(UMeasDBService* p_service, const std::function<std::string()>& make_sql,
                         const UDBValuePair* p_values, std::int32_t n_num, StatementSlot e_slot,
                         const std::function<void(UDBRecordSet&)>& reader);
    // Narrows by qualifier unless it names every one.
    static void AndQualifier(UQueryExpression& condition, const char* sz_qualifier);
};
