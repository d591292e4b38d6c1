#include "UPresetCopyStrategy.h"

#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UPresetDBTransferTool.h"
#include "UPresetStrategySupport.h"
#include "UPresetTableDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <string>

using PresetStrategySupport::AddTerm;
using PresetStrategySupport::KeyField;

bool UPresetCopyStrategy::CopyInside(UPresetDBTransferTool* p_tool, const UPresetTableDef* p_table,
                                     UQueryExpression& copied, UQueryExpression& old_rows,
                                     UQueryExpression& rekeyed, const UDBValuePair* p_pairs, std::int32_t n_pairs)
{
    const UTableDef* p_schema = p_table->GetTable();
    if (p_schema == nullptr || p_schema->szTableFullName == nullptr || p_schema->nFieldNum < 0)
        return false;
    const std::string str_table = std::string(UPresetDBTransferTool::s_strDstDBName) + "." + p_schema->szTableFullName;
    UDBSession* p_session = p_tool->GetSession();
    // The copies get row ids above this one; the rows at or below it are old.
    const std::int64_t n_boundary = p_tool->GetDstMaxRowID(p_schema);
    if (!p_session->Insert(str_table.c_str(), p_schema->pTableFieldDef, p_schema->nFieldNum, str_table.c_str(),
                           &copied, nullptr))
        return false;
    if (!AddTerm(old_rows, UQueryExpression::LessEqExp("ROWID", n_boundary)) ||
        !p_tool->DeleteFromDstDB(p_schema, &old_rows))
        return false;
    return AddTerm(rekeyed, UQueryExpression::GreaterExp("ROWID", n_boundary)) &&
           p_session->Update(str_table.c_str(), p_pairs, n_pairs, &rekeyed);
}

UPresetExamModeCopyStrategy::UPresetExamModeCopyStrategy(const UGUID& from, const UGUID& to) : m_From(from), m_To(to)
{
}

bool UPresetExamModeCopyStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    if (p_db_tool == nullptr || p_exam == nullptr)
        return p_tool == nullptr || p_exam == nullptr;
    const std::string str_exam = p_exam->GetKeyField();
    UQueryExpression copied, old_rows;
    if (!AddTerm(copied, UQueryExpression::EqualExp(str_exam.c_str(), m_From)) ||
        !AddTerm(old_rows, UQueryExpression::EqualExp(str_exam.c_str(), m_To)))
        return false;
    UQueryExpression rekeyed(copied);
    const UDBValuePair pair(str_exam.c_str(), m_To);
    return CopyInside(p_db_tool, p_table, copied, old_rows, rekeyed, &pair, 1);
}

UPresetProbeCopyStrategy::UPresetProbeCopyStrategy(std::int32_t n_from, std::int32_t n_to)
    : m_nFrom(n_from), m_nTo(n_to)
{
}

bool UPresetProbeCopyStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_probe = p_table != nullptr ? p_table->GetInstruct(PRESET_INSTRUCT_PROBE) : nullptr;
    if (p_db_tool == nullptr || p_probe == nullptr)
        return p_tool == nullptr || p_probe == nullptr;
    const std::string str_probe = p_probe->GetKeyField();
    UQueryExpression copied, old_rows;
    if (!AddTerm(copied, UQueryExpression::EqualExp(str_probe.c_str(), m_nFrom)) ||
        !AddTerm(old_rows, UQueryExpression::EqualExp(str_probe.c_str(), m_nTo)))
        return false;
    UQueryExpression rekeyed(copied);
    const UDBValuePair pair(str_probe.c_str(), m_nTo);
    return CopyInside(p_db_tool, p_table, copied, old_rows, rekeyed, &pair, 1);
}

UPresetProbeExamModeCopyStrategy::UPresetProbeExamModeCopyStrategy(std::int32_t n_probe, const UGUID& from,
                                                                   const UGUID& to)
    : m_nProbe(n_probe), m_From(from), m_To(to)
{
}

bool UPresetProbeExamModeCopyStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    const bool b_has_probe = p_table != nullptr && p_table->GetInstruct(PRESET_INSTRUCT_PROBE) != nullptr;
    if (p_db_tool == nullptr || p_exam == nullptr || !b_has_probe)
        return p_tool == nullptr || p_exam == nullptr || !b_has_probe;
    const std::string str_exam = p_exam->GetKeyField();
    const std::string str_probe = KeyField(p_table, PRESET_INSTRUCT_PROBE);
    UQueryExpression copied, old_rows;
    if (!AddTerm(copied, UQueryExpression::EqualExp(str_exam.c_str(), m_From)) ||
        !AddTerm(copied, UQueryExpression::EqualExp(str_probe.c_str(), m_nProbe)) ||
        !AddTerm(old_rows, UQueryExpression::EqualExp(str_exam.c_str(), m_To)) ||
        !AddTerm(old_rows, UQueryExpression::EqualExp(str_probe.c_str(), m_nProbe)))
        return false;
    UQueryExpression rekeyed(copied);
    const UDBValuePair pair(str_exam.c_str(), m_To);
    return CopyInside(p_db_tool, p_table, copied, old_rows, rekeyed, &pair, 1);
}

UPresetIPCopyStrategy::UPresetIPCopyStrategy(const UPresetIPTransferStruct& from, const UPresetIPTransferStruct& to)
    : m_From(from), m_To(to)
{
}

bool UPresetIPCopyStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    const bool b_needs = p_exam != nullptr && p_table->GetInstruct(PRESET_INSTRUCT_PROBE) != nullptr &&
                         p_table->GetInstruct(PRESET_INSTRUCT_IP) != nullptr;
    if (p_db_tool == nullptr || !b_needs)
        return p_tool == nullptr || !b_needs;
    const std::string str_exam = p_exam->GetKeyField();
    const std::string str_probe = KeyField(p_table, PRESET_INSTRUCT_PROBE);
    const std::string str_ip = KeyField(p_table, PRESET_INSTRUCT_IP);
    auto set_of = [&](UQueryExpression& exp, const UPresetIPTransferStruct& ip) {
        return AddTerm(exp, UQueryExpression::EqualExp(str_probe.c_str(), ip.nProbeIndex)) &&
               AddTerm(exp, UQueryExpression::EqualExp(str_exam.c_str(), ip.guidExamMode)) &&
               AddTerm(exp, UQueryExpression::EqualExp(str_ip.c_str(), ip.strIPID));
    };
    UQueryExpression copied, old_rows;
    if (!set_of(copied, m_From) || !set_of(old_rows, m_To))
        return false;
    UQueryExpression rekeyed(copied);
    const UDBValuePair pairs[] = {UDBValuePair(str_probe.c_str(), m_To.nProbeIndex),
                                  UDBValuePair(str_exam.c_str(), m_To.guidExamMode),
                                  UDBValuePair(str_ip.c_str(), m_To.strIPID.c_str())};
    return CopyInside(p_db_tool, p_table, copied, old_rows, rekeyed, pairs, 3);
}
