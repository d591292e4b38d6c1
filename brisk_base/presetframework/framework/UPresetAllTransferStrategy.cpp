#include "UPresetAllTransferStrategy.h"

#include "UDBSession.h"
#include "UPresetDBTransferTool.h"
#include "UPresetStrategySupport.h"
#include "UPresetTableDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <algorithm>

bool UPresetAllTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    if (p_tool == nullptr || p_table == nullptr)
        return true;
    return TransferDbData(p_tool, p_table->GetTable());
}

bool UPresetAllTransferStrategy::TransferDbData(UPresetTransferTool* p_tool, const UTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    if (p_db_tool == nullptr || p_table == nullptr)
        return p_tool == nullptr || p_table == nullptr;
    UQueryExpression all;
    return p_db_tool->DeleteFromDstDB(p_table, &all) && p_db_tool->CopyData(p_table, &all) &&
           p_db_tool->CopyVersion();
}

bool UPresetKeysTransferStrategy::KeyColumns(const UPresetTableDef* p_table, std::vector<std::string>& vec_keys)
{
    vec_keys = p_table->GetInstruct(PRESET_INSTRUCT_KEY_LIST)->GetKeyFieldList();
    return true;
}

bool UPresetKeysTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    if (p_db_tool == nullptr || p_table == nullptr || p_table->GetTable() == nullptr)
        return p_tool == nullptr || p_table == nullptr;
    const UTableDef* p_schema = p_table->GetTable();
    const std::vector<std::string> vec_source_tables =
        p_db_tool->GetSession()->GetTableNameList(UPresetDBTransferTool::s_strSrcDBName);
    if (std::find(vec_source_tables.begin(), vec_source_tables.end(), p_schema->szTableFullName) ==
        vec_source_tables.end())
        return true;
    bool b_ok = false;
    if (p_table->GetInstruct(PRESET_INSTRUCT_KEY_LIST) != nullptr)
    {
        std::vector<std::string> vec_keys;
        if (!KeyColumns(p_table, vec_keys))
            return true;
        b_ok = p_db_tool->DeleteDstDBByKeys(p_schema, vec_keys, nullptr) &&
               p_db_tool->CopyAttachData(p_schema, nullptr);
    }
    else
    {
        UQueryExpression all;
        b_ok = p_db_tool->DeleteFromDstDB(p_schema, &all) && p_db_tool->CopyData(p_schema, &all);
    }
    return b_ok && p_db_tool->CopyVersion();
}

bool UPresetIPKeysTransferStrategy::KeyColumns(const UPresetTableDef* p_table, std::vector<std::string>& vec_keys)
{
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    const std::string str_probe = PresetStrategySupport::KeyField(p_table, PRESET_INSTRUCT_PROBE);
    const std::string str_ip = PresetStrategySupport::KeyField(p_table, PRESET_INSTRUCT_IP);
    if (p_exam == nullptr || p_exam->GetKeyField().empty() || str_probe.empty() || str_ip.empty())
        return false;
    vec_keys = {str_probe, p_exam->GetKeyField(), str_ip};
    return true;
}
