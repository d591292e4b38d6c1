#pragma once

#include "BriskBaseExport.h"

class UPresetDBTransferTool;
class UPresetTableDef;
class UPresetTableInstruct;
class UPresetTransferTool;
class UQueryExpression;

// Decides, for one preset table at a time, which rows of an operation move
// and how, and moves them through the operation's tool. A strategy holds
// only its parameters and may be applied to any number of tables; a table
// that lacks the key the strategy works by is passed over (true). Failures
// show only in the result; the tool's transaction keeps what was done
// before, and the caller decides whether to roll it back.
class BRISK_BASE_EXPORT UPresetTransferStrategy
{
public:
    virtual ~UPresetTransferStrategy();
    virtual bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) = 0;
    virtual bool TransferDbData(UPresetTransferTool* p_tool, UPresetTableDef* p_table);

protected:
    // Replaces the destination rows matching the condition by the matching
    // source rows (inserted without their primary-key columns, so they get
    // new row ids), and carries along the associated tables the
    // instruction names, re-keyed through its new-id callback. True for a
    // null tool or instruction.
    bool TransferTableData(UPresetDBTransferTool* p_tool, const UPresetTableDef* p_table,
                           const UPresetTableInstruct* p_instruct, UQueryExpression* p_condition);

    // The database tool behind the tool, or null (reported when the tool is
    // of the other kind).
    static UPresetDBTransferTool* AsDBTool(UPresetTransferTool* p_tool);
    // The exam-mode instruction: type 2, else type 3; null without either.
    static const UPresetTableInstruct* ExamModeInstruct(const UPresetTableDef* p_table);
};
