/*
 * Replaces rows of one preset table in the destination by those of the source, always deleting
 * before copying. When the instruction names associated tables, their rows follow, and link ids
 * that change are rewritten on both sides. The steps are chained through one success flag, so the
 * first failed write keeps the later writes from running. No transaction is opened or rolled back
 * here.
 */
#include "UPresetTransferStrategy.h"

#include "UException.h"
#include "UPresetDBTransferTool.h"
#include "UPresetStrategySupport.h"
#include "UPresetTableDef.h"
#include "UQueryExpression.h"

#include <vector>

UPresetTransferStrategy::~UPresetTransferStrategy() = default;

bool UPresetTransferStrategy::TransferDbData(UPresetTransferTool*, UPresetTableDef*)
{
    // A strategy that does not override this reports failure, not a table passed over.
    return false;
}

UPresetDBTransferTool* UPresetTransferStrategy::AsDBTool(UPresetTransferTool* p_tool)
{
    auto* p_db_tool = dynamic_cast<UPresetDBTransferTool*>(p_tool);
    // A null tool passes quietly; only a tool of another kind trips the assertion.
    ZUF_ASSERT_MSG(p_tool == nullptr || p_db_tool != nullptr, "a database strategy was given a file tool");
    return p_db_tool;
}

const UPresetTableInstruct* UPresetTransferStrategy::ExamModeInstruct(const UPresetTableDef* p_table)
{
    if (p_table == nullptr)
        return nullptr;
    const UPresetTableInstruct* p_instruct = p_table->GetInstruct(PRESET_INSTRUCT_EXAM_MODE);
    return p_instruct != nullptr ? p_instruct : p_table->GetInstruct(PRESET_INSTRUCT_PARENT_EXAM_MODE);
}

bool UPresetTransferStrategy::TransferTableData(UPresetDBTransferTool* p_tool, const UPresetTableDef* p_table,
                                                const UPresetTableInstruct* p_instruct,
                                                UQueryExpression* p_condition)
{
    // Having nothing to work on counts as success, so a table without the wanted instruction does
    // not fail the whole operation.
    if (p_tool == nullptr || p_instruct == nullptr || p_table == nullptr)
        return true;
    const UTableDef* p_schema = p_table->GetTable();
    UQueryExpression all;
    if (p_condition == nullptr)
        p_condition = &all;
    const std::vector<UPresetAssioTableInstruct>& vec_assio = p_instruct->GetAssioInstruct();
    if (vec_assio.empty())
        return p_tool->DeleteFromDstDB(p_schema, p_condition) &&
               p_tool->CopyDataWithoutPrimaryKey(p_schema, p_condition);

    // The ids the moved rows link by, read before anything is deleted.
    std::vector<std::vector<std::int32_t>> vec_ids(vec_assio.size());
    // One id list per associated table, at the same index as its instruction; the loop below pairs
    // them by that index.
    for (std::size_t i = 0; i < vec_assio.size(); ++i)
        p_tool->GetFromSrcDB(p_schema, vec_assio[i].GetIdField(), vec_ids[i], p_condition);

    bool b_ok = p_tool->DeleteFromDstDB(p_schema, p_condition);
    // Rows inserted from here on lie above this row id.
    const std::int64_t n_boundary = p_tool->GetDstMaxRowID(p_schema);
    // The boundary was taken after the delete and before this copy, so it separates the rows
    // already in the destination from the copied ones.
    b_ok = b_ok && p_tool->CopyDataWithoutPrimaryKey(p_schema, p_condition);

    for (std::size_t i = 0; i < vec_assio.size(); ++i)
    {
        const UPresetAssioTableInstruct& assio = vec_assio[i];
        const UTableDef* p_assio_table = assio.GetAssioTable();
        const std::string str_assio_field = assio.GetAssioIdField();
        for (std::int32_t n_old : vec_ids[i])
        {
            const UPresetNewIdCallback p_new_id = assio.GetNewIdCallback();
            // Without a callback the id is kept. The callback runs before the success flag is
            // looked at, so it is still called for the remaining ids after a failure.
            const std::int32_t n_new =
                p_new_id != nullptr ? p_new_id(n_old, p_assio_table, p_tool->GetSession()) : n_old;
            // With old id 5 and new id 12, only rows copied above the boundary change from 5 to
            // 12; destination rows that already linked to 5 keep their link.
            if (n_new != n_old && b_ok)
                b_ok = p_tool->UpdateDstDBFieldGreaterRowID(p_schema, assio.GetIdField(), n_old, n_new, n_boundary);
            if (!b_ok)
                continue;
            // Selects by the old id, which is how the source knows the associated rows; both
            // branches copy with this condition.
            UQueryExpression old_rows;
            b_ok = PresetStrategySupport::AddTerm(old_rows, UQueryExpression::EqualExp(str_assio_field.c_str(), n_old));
            if (n_new != n_old)
            {
                // For 5 becoming 12, the destination rows under 12 are cleared, the source rows
                // under 5 are copied in, and those copies alone are renamed to 12. Destination
                // rows that already stood under 5 belong to something else and stay.
                UQueryExpression new_rows;
                b_ok = b_ok &&
                       PresetStrategySupport::AddTerm(new_rows,
                                                      UQueryExpression::EqualExp(str_assio_field.c_str(), n_new)) &&
                       p_tool->DeleteFromDstDB(p_assio_table, &new_rows);
                // Read after the delete: SQLite reuses the row ids of deleted
                // last rows, so a boundary read before it could lie above
                // the copies and leave them under the old id.
                const std::int64_t n_assio_boundary = p_tool->GetDstMaxRowID(p_assio_table);
                b_ok = b_ok && p_tool->CopyDataWithoutPrimaryKey(p_assio_table, &old_rows) &&
                       p_tool->UpdateDstDBFieldGreaterRowID(p_assio_table, str_assio_field, n_old, n_new,
                                                            n_assio_boundary);
            }
            else
            {
                // With an unchanged id the same condition fits both sides, so a plain replace is
                // enough.
                b_ok = b_ok && p_tool->DeleteFromDstDB(p_assio_table, &old_rows) &&
                       p_tool->CopyDataWithoutPrimaryKey(p_assio_table, &old_rows);
            }
        }
    }
    return b_ok;
}
