#include "UPresetDeleteStrategy.h"

#include "UPresetDBTransferTool.h"
#include "UPresetStrategySupport.h"
#include "UPresetTableDef.h"
#include "UQueryExpression.h"

using PresetStrategySupport::AddTerm;
using PresetStrategySupport::KeyField;

UPresetExamModeDeleteStrategy::UPresetExamModeDeleteStrategy(std::vector<UGUID> vec_exam_modes)
    : m_vecExamModes(std::move(vec_exam_modes))
{
}

UPresetExamModeDeleteStrategy::UPresetExamModeDeleteStrategy(const UGUID& exam_mode) : m_vecExamModes{exam_mode} {}

bool UPresetExamModeDeleteStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    if (p_db_tool == nullptr || p_exam == nullptr)
        return p_tool == nullptr || p_exam == nullptr;
    if (m_vecExamModes.empty())
        return true;
    UQueryExpression condition;
    return AddTerm(condition, UQueryExpression::InExp(p_exam->GetKeyField().c_str(), m_vecExamModes)) &&
           p_db_tool->DeleteFromDstDB(p_table->GetTable(), &condition);
}

UPresetProbeDeleteStrategy::UPresetProbeDeleteStrategy(std::vector<std::int32_t> vec_probes)
    : m_vecProbes(std::move(vec_probes))
{
}

UPresetProbeDeleteStrategy::UPresetProbeDeleteStrategy(std::int32_t n_probe) : m_vecProbes{n_probe} {}

bool UPresetProbeDeleteStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_probe = p_table != nullptr ? p_table->GetInstruct(PRESET_INSTRUCT_PROBE) : nullptr;
    if (p_db_tool == nullptr || p_probe == nullptr)
        return p_tool == nullptr || p_probe == nullptr;
    // An empty list is still issued: "IN ()" matches no row.
    UQueryExpression condition;
    return AddTerm(condition, UQueryExpression::InExp(p_probe->GetKeyField().c_str(), m_vecProbes)) &&
           p_db_tool->DeleteFromDstDB(p_table->GetTable(), &condition);
}

UPresetIPDeleteStrategy::UPresetIPDeleteStrategy(std::vector<UPresetIPTransferStruct> vec_ips)
    : m_vecIPs(std::move(vec_ips))
{
}

UPresetIPDeleteStrategy::UPresetIPDeleteStrategy(const UPresetIPTransferStruct& ip) : m_vecIPs{ip} {}

bool UPresetIPDeleteStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const bool b_needs = p_table != nullptr && p_table->GetInstruct(PRESET_INSTRUCT_PROBE) != nullptr &&
                         p_table->GetInstruct(PRESET_INSTRUCT_PARENT_EXAM_MODE) != nullptr &&
                         p_table->GetInstruct(PRESET_INSTRUCT_IP) != nullptr;
    if (p_db_tool == nullptr || !b_needs)
        return p_tool == nullptr || !b_needs;
    if (m_vecIPs.empty())
        return true;
    const std::string str_probe = KeyField(p_table, PRESET_INSTRUCT_PROBE);
    const std::string str_exam = KeyField(p_table, PRESET_INSTRUCT_PARENT_EXAM_MODE);
    const std::string str_ip = KeyField(p_table, PRESET_INSTRUCT_IP);
    // One group per listed set, the groups joined by OR: three separate IN
    // lists would also match rows that mix the values of different sets.
    UQueryExpression condition;
    for (const UPresetIPTransferStruct& ip : m_vecIPs)
    {
        UQueryExpression group;
        if (!AddTerm(group, UQueryExpression::EqualExp(str_probe.c_str(), ip.nProbeIndex)) ||
            !AddTerm(group, UQueryExpression::EqualExp(str_exam.c_str(), ip.guidExamMode)) ||
            !AddTerm(group, UQueryExpression::EqualExp(str_ip.c_str(), ip.strIPID)))
            return false;
        condition.Or(&group);
    }
    return p_db_tool->DeleteFromDstDB(p_table->GetTable(), &condition);
}
