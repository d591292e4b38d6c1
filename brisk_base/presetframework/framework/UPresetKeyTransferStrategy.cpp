/*
 * Turns stored keys into row filters and hands them to TransferTableData. A TransferData call
 * first gets the database tool and the table's instructions and leaves early when one it needs is
 * lacking; then, for each key, it builds a condition of key column equals key value and transfers
 * the rows it selects. Column names come from the table's instructions, so one strategy can serve
 * tables that name their key columns differently. The keys are set at construction and only read
 * during a transfer.
 */
#include "UPresetKeyTransferStrategy.h"

#include "UPresetDBTransferTool.h"
#include "UPresetStrategySupport.h"
#include "UPresetTableDef.h"
#include "UQueryExpression.h"

using PresetStrategySupport::AddTerm;
using PresetStrategySupport::KeyField;

namespace
{
// Runs one transfer per key in order and stops at the first that fails.
template <typename Key, typename Transfer>
bool EachKey(const std::vector<Key>& vec_keys, Transfer transfer)
{
    // With keys 4, 7 and 9 and a failure at 7, key 9 is not tried, and nothing here undoes the
    // transfer of 4. An empty list falls through to true.
    for (const Key& key : vec_keys)
        if (!transfer(key))
            return false;
    return true;
}
} // namespace

UPresetExamModeTransferStrategy::UPresetExamModeTransferStrategy(std::vector<UGUID> vec_exam_modes)
    : m_vecExamModes(std::move(vec_exam_modes))
{
}

UPresetExamModeTransferStrategy::UPresetExamModeTransferStrategy(const UGUID& exam_mode)
    : m_vecExamModes{exam_mode}
{
}

bool UPresetExamModeTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    // No tool, or a table without the exam-mode instruction, means there is nothing to do and
    // answers true. False is left for a tool that was given but is not usable as a database tool.
    if (p_db_tool == nullptr || p_exam == nullptr)
        return p_tool == nullptr || p_exam == nullptr;
    const std::string str_field = p_exam->GetKeyField();
    return EachKey(m_vecExamModes, [&](const UGUID& mode) {
        // Built anew for each key, because terms of an earlier key would otherwise stay in the
        // filter. If the term cannot be added, the && skips the transfer, which would otherwise
        // run without its key.
        UQueryExpression condition;
        return AddTerm(condition, UQueryExpression::EqualExp(str_field.c_str(), mode)) &&
               TransferTableData(p_db_tool, p_table, p_exam, &condition);
    });
}

UPresetProbeTransferStrategy::UPresetProbeTransferStrategy(std::vector<std::int32_t> vec_probes)
    : m_vecProbes(std::move(vec_probes))
{
}

// The braces matter: probe 5 gives a list holding the one value 5, while parentheses would give
// five zeros.
UPresetProbeTransferStrategy::UPresetProbeTransferStrategy(std::int32_t n_probe) : m_vecProbes{n_probe} {}

bool UPresetProbeTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    // A null table yields a null instruction and so leaves with true below, before p_table is
    // used.
    const UPresetTableInstruct* p_probe = p_table != nullptr ? p_table->GetInstruct(PRESET_INSTRUCT_PROBE) : nullptr;
    if (p_db_tool == nullptr || p_probe == nullptr)
        return p_tool == nullptr || p_probe == nullptr;
    const std::string str_field = p_probe->GetKeyField();
    return EachKey(m_vecProbes, [&](std::int32_t n_probe) {
        UQueryExpression condition;
        return AddTerm(condition, UQueryExpression::EqualExp(str_field.c_str(), n_probe)) &&
               TransferTableData(p_db_tool, p_table, p_probe, &condition);
    });
}

UPresetSceneTransferStrategy::UPresetSceneTransferStrategy(std::vector<std::string> vec_scenes)
    : m_vecScenes(std::move(vec_scenes))
{
}

bool UPresetSceneTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_scene = p_table != nullptr ? p_table->GetInstruct(PRESET_INSTRUCT_SCENE) : nullptr;
    if (p_db_tool == nullptr || p_scene == nullptr)
        return p_tool == nullptr || p_scene == nullptr;
    const std::string str_field = p_scene->GetKeyField();
    // The lambda borrows the column name and the tool by reference, which holds because EachKey
    // finishes all its calls before returning.
    return EachKey(m_vecScenes, [&](const std::string& str_scene) {
        UQueryExpression condition;
        return AddTerm(condition, UQueryExpression::EqualExp(str_field.c_str(), str_scene)) &&
               TransferTableData(p_db_tool, p_table, p_scene, &condition);
    });
}

UPresetIPTransferStrategy::UPresetIPTransferStrategy(std::vector<UPresetIPTransferStruct> vec_ips)
    : m_vecIPs(std::move(vec_ips))
{
}

UPresetIPTransferStrategy::UPresetIPTransferStrategy(const UPresetIPTransferStruct& ip) : m_vecIPs{ip} {}

bool UPresetIPTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    const UPresetTableInstruct* p_ip = p_table != nullptr ? p_table->GetInstruct(PRESET_INSTRUCT_IP) : nullptr;
    const bool b_has_probe = p_table != nullptr && p_table->GetInstruct(PRESET_INSTRUCT_PROBE) != nullptr;
    // One set is named by probe, exam mode and id together, so a table lacking any of the three
    // columns is passed over with true instead of being filtered by fewer.
    if (p_db_tool == nullptr || p_exam == nullptr || p_ip == nullptr || !b_has_probe)
        return p_tool == nullptr || p_exam == nullptr || p_ip == nullptr || !b_has_probe;
    const std::string str_probe = KeyField(p_table, PRESET_INSTRUCT_PROBE);
    const std::string str_exam = p_exam->GetKeyField();
    const std::string str_ip = p_ip->GetKeyField();
    return EachKey(m_vecIPs, [&](const UPresetIPTransferStruct& ip) {
        UQueryExpression condition;
        return AddTerm(condition, UQueryExpression::EqualExp(str_probe.c_str(), ip.nProbeIndex)) &&
               AddTerm(condition, UQueryExpression::EqualExp(str_exam.c_str(), ip.guidExamMode)) &&
               AddTerm(condition, UQueryExpression::EqualExp(str_ip.c_str(), ip.strIPID)) &&
               TransferTableData(p_db_tool, p_table, p_ip, &condition);
    });
}

UPresetExamProbeTransferStrategy::UPresetExamProbeTransferStrategy(std::int32_t n_probe, const UGUID& exam_mode,
                                                                   const char* sz_ip_id)
    : m_nProbe(n_probe), m_ExamMode(exam_mode), m_strIPID(sz_ip_id != nullptr ? sz_ip_id : "")
{
}

bool UPresetExamProbeTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    const bool b_has_probe = p_table != nullptr && p_table->GetInstruct(PRESET_INSTRUCT_PROBE) != nullptr;
    if (p_db_tool == nullptr || p_exam == nullptr || !b_has_probe)
        return p_tool == nullptr || p_exam == nullptr || !b_has_probe;
    UQueryExpression condition;
    // The column name from KeyField is a temporary that lives until this whole initialiser ends,
    // so its c_str() stays valid through the AddTerm call.
    bool b_ok = AddTerm(condition, UQueryExpression::EqualExp(KeyField(p_table, PRESET_INSTRUCT_PROBE).c_str(),
                                                              m_nProbe)) &&
                AddTerm(condition, UQueryExpression::EqualExp(p_exam->GetKeyField().c_str(), m_ExamMode));
    // The id is an optional third term: with an id and an image-parameter column the filter has
    // three terms, otherwise probe and exam mode alone. A null id was stored as an empty text and
    // counts as not given.
    if (b_ok && p_table->GetInstruct(PRESET_INSTRUCT_IP) != nullptr && !m_strIPID.empty())
        b_ok = AddTerm(condition,
                       UQueryExpression::EqualExp(KeyField(p_table, PRESET_INSTRUCT_IP).c_str(), m_strIPID));
    return b_ok && TransferTableData(p_db_tool, p_table, p_exam, &condition);
}

UPresetExamProbeListTransferStrategy::UPresetExamProbeListTransferStrategy(
    std::multimap<std::int32_t, UGUID> map_pairs)
    : m_mapPairs(std::move(map_pairs))
{
}

bool UPresetExamProbeListTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table)
{
    UPresetDBTransferTool* p_db_tool = AsDBTool(p_tool);
    const UPresetTableInstruct* p_exam = ExamModeInstruct(p_table);
    const bool b_has_probe = p_table != nullptr && p_table->GetInstruct(PRESET_INSTRUCT_PROBE) != nullptr;
    if (p_db_tool == nullptr || (p_exam == nullptr && !b_has_probe))
        return true;
    // An empty name leaves its term out below. A table with just the exam-mode column is filtered
    // by mode, and the probe number then only decides the order of the pairs.
    const std::string str_probe = KeyField(p_table, PRESET_INSTRUCT_PROBE);
    const std::string str_exam = p_exam != nullptr ? p_exam->GetKeyField() : std::string();
    // A multimap keeps its keys ascending and the entries of one key in the
    // order they were inserted.
    for (const auto& [n_probe, mode] : m_mapPairs)
    {
        // Pairs given as (2, a), (1, b), (2, c) run as (1, b), (2, a), (2, c); a failure at (2, a)
        // leaves (2, c) untried.
        UQueryExpression condition;
        bool b_ok = true;
        if (!str_probe.empty())
            b_ok = AddTerm(condition, UQueryExpression::EqualExp(str_probe.c_str(), n_probe));
        if (b_ok && !str_exam.empty())
            b_ok = AddTerm(condition, UQueryExpression::EqualExp(str_exam.c_str(), mode));
        // Without an exam-mode instruction the table transfer moves nothing.
        if (!b_ok || !TransferTableData(p_db_tool, p_table, p_exam, &condition))
            return false;
    }
    return true;
}
