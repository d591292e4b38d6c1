// The custom measurement data file: a preset database holding only the
// custom top package with its sub-tree (the user's own operations,
// calculation operations and items) and their method rows. Written,
// read back into the working presets, and checked for name clashes first.

#include "UMeasStudyDBService.h"

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UException.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefTables.h"
#include "UMeasPresetTransferFiles.h"
#include "UPresetDBTransferTool.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace
{
constexpr int32_t kCustomTopPackage = 1000000;

bool FileExists(const std::string& str_path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(str_path, ec);
}

// The integer columns of every row a query gives, in order.
std::vector<std::vector<int32_t>> IntRows(UDBSession* p_session, const std::string& str_sql, int32_t n_columns)
{
    std::vector<std::vector<int32_t>> vec_rows;
    if (UDBRecordSet* p_rows = p_session->ExecQuery(str_sql.c_str()))
        for (; !p_rows->AtEnd(); p_rows->StepRow())
        {
            std::vector<int32_t> vec_row;
            for (int32_t i = 0; i < n_columns; ++i)
                vec_row.push_back(p_rows->ReadInt(i, -1));
            vec_rows.push_back(std::move(vec_row));
        }
    p_session->Finalize();
    return vec_rows;
}
} // namespace

bool UMeasStudyDBService::ExportCustomData(const std::string& str_path)
{
    const std::string& strTargetPath = str_path; // the name the report carries
    ZUF_ASSERT(!strTargetPath.empty());
    // The new content goes into a copy of the file (whose other tables
    // stay), which replaces the file only when whole.
    if (str_path.empty())
        return false;
    Files files(GetCurrentFile(), str_path);
    if (!files.CopySource(WorkFolder(), false) || !BuildDestination(files, true))
        return false;
    return RunTransfer(files, [this](Tool* p_tool) { return TransferCustomData(p_tool); }, nullptr);
}

bool UMeasStudyDBService::TransferCustomData(Tool* p_tool)
{
    // A second export into the same file gives the same content.
    bool b_ok = true;
    for (const UTableDef* p_table :
         {UMeasDefTables::NodeTableDef(MEAS_NODE_CALC_ITEM_CUSTOM), UMeasDefTables::NodeTableDef(MEAS_NODE_CALC_OP_CUSTOM),
          UMeasDefTables::CalcRefTableDef(), UCustomMeasInfo::TableDef(), UMeasDefTables::NodeTypeTableDef(),
          UMeasDefTables::DAGTableDef(), UMeasDefTables::NodeTableDef(MEAS_NODE_MEAS_ITEM_CUSTOM),
          UMeasItemMethod::TableDef(), UMeasDefTables::NodeTableDef(MEAS_NODE_MEAS_OP_CUSTOM),
          UMeasDefTables::NodeTableDef(MEAS_NODE_PACK_CUSTOM), UMeasDefTables::MeasResultTableDef()})
        b_ok = p_tool->DeleteFromDstDB(p_table, nullptr) && b_ok;
    const int32_t n_src_top = CustomTopPackage(p_tool, true);
    // Without a top package in the working presets there is nothing to
    // write (its "children" would be the roots of the whole graph).
    if (!b_ok || n_src_top < 0)
        return b_ok;
    // The file was emptied: it has no top package, which comes along with
    // its rows and sub-tree.
    b_ok = CopySrcPackageToDst(n_src_top, p_tool);
    UQueryExpression in_file;
    in_file.And(UQueryExpression::NestedQueryExpression("MeasId", "select Id from main.DAGNodeType",
                                                        DB_QUERYEXP_IN));
    return b_ok && p_tool->CopyData(UMeasItemMethod::TableDef(), &in_file);
}

bool UMeasStudyDBService::ImportCustomData(const std::string& str_path)
{
    const std::string& strSrcPath = str_path; // the name the report carries
    ZUF_ASSERT(!strSrcPath.empty());
    // A missing file would be made (empty) by opening it.
    if (str_path.empty() || !FileExists(str_path))
        return false;
    Files files(str_path, GetCurrentFile());
    if (!CopyIncoming(files, false))
        return false;
    const auto steps = [this](Tool* p_tool) {
        ExcludeSrcMeasId(p_tool);
        const int32_t n_src_top = CustomTopPackage(p_tool, true);
        bool b_ok = true;
        if (n_src_top >= 0)
        {
            if (CustomTopPackage(p_tool, false) < 0)
                b_ok = CopyPackageRows(p_tool, n_src_top);
            for (int32_t n_child : Children(p_tool, true, n_src_top))
                b_ok = b_ok && ImportDAGSubTree(n_child, n_src_top, p_tool);
        }
        UQueryExpression incoming;
        incoming.And(UQueryExpression::NestedQueryExpression("MeasId", "select Id from source.DAGNodeType",
                                                             DB_QUERYEXP_IN));
        b_ok = b_ok && p_tool->DeleteFromDstDB(UMeasItemMethod::TableDef(), &incoming) &&
               p_tool->CopyData(UMeasItemMethod::TableDef(), &incoming);
        return b_ok && AttachCalcItemsToOps(p_tool);
    };
    if (!RunTransfer(files, steps, nullptr))
        return false;
    return NotifyPresetDataChanged();
}

bool UMeasStudyDBService::AttachCalcItemsToOps(Tool* p_tool)
{
    // The user's calculation items (their references are CalcRef rows of
    // the preset) become results of the user operations (whose results the
    // preset holds) that measure an item they reference.
    std::map<int32_t, std::vector<int32_t>> map_refs;
    for (const auto& row : IntRows(p_tool->GetSession(),
                                   "SELECT r.ParentId, r.ChildId FROM main.CalcRef r JOIN main.DAGNodeType t ON t.Id "
                                   "= r.ParentId WHERE t.Type = 23 ORDER BY r.ParentId, r.ROWID;",
                                   2))
        map_refs[row[0]].push_back(row[1]);
    std::string str_sql;
    for (const auto& [n_calc, vec_items] : map_refs)
    {
        std::string str_items;
        for (int32_t n_item : vec_items)
            str_items += (str_items.empty() ? "" : ",") + std::to_string(n_item);
        // Each operation once, in the order its first matching row was read.
        const std::string str_ops = "SELECT r.ParentId FROM main.MeasResult r JOIN main.DAGNodeType t ON t.Id = "
                                    "r.ParentId WHERE t.Type IN (32, 33) AND r.ChildId IN (" +
                                    str_items + ") GROUP BY r.ParentId ORDER BY MIN(r.ROWID);";
        for (const auto& op : IntRows(p_tool->GetSession(), str_ops, 1))
        {
            const int32_t n_op = op[0];
            const std::string str_pair = std::to_string(n_op) + "," + std::to_string(n_calc);
            if (!HasDstEdge(p_tool, UMeasDefTables::DAGTableDef(), n_op, n_calc))
                str_sql += "INSERT INTO main.MeasDAG (ParentId, ChildId) VALUES(" + str_pair + ");";
            if (!HasDstEdge(p_tool, UMeasDefTables::MeasResultTableDef(), n_op, n_calc))
                str_sql += "INSERT INTO main.MeasResult (ParentId, ChildId, OutputType, IsDisplay, RptDisplay) VALUES(" +
                           str_pair + ", 255, 1, 1);";
        }
    }
    return str_sql.empty() || p_tool->GetSession()->ExecDML(str_sql.c_str());
}

bool UMeasStudyDBService::CheckCustomData(const std::string& str_path)
{
    if (str_path.empty() || !FileExists(str_path))
        return false;
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UPersistDAGData* p_top = p_manager->SearchNode(kCustomTopPackage);
    if (p_top == nullptr || (p_top->GetNodeType() != MEAS_NODE_PACK_STD && p_top->GetNodeType() != MEAS_NODE_PACK_CUSTOM))
        return false;
    std::vector<std::pair<std::string, std::string>> vec_pairs; // caption, GUID
    UPersistDAGData::ChildIterator it(p_top);
    while (it.Next())
    {
        auto* p_child = dynamic_cast<UMeasDAGNode*>(it.CurrentData());
        if (p_child == nullptr)
            continue;
        const int32_t n_type = p_child->GetNodeType();
        if (n_type != MEAS_NODE_MEAS_OP_CUSTOM && n_type != MEAS_NODE_CALC_OP_CUSTOM &&
            n_type != MEAS_NODE_CALC_ITEM_CUSTOM)
            continue;
        const char* sz_guid = p_manager->FindGuidFromId(p_child->GetNodeId());
        // Without its GUID the child cannot be told from a file's node of the
        // same caption: the check fails rather than guess.
        if (sz_guid == nullptr)
        {
            ZUF_ASSERT_MSG(false, "custom node without GUID");
            return false;
        }
        vec_pairs.emplace_back(p_child->GetCaption(), sz_guid);
    }
    if (vec_pairs.empty())
        return false;
    UDBSession file(str_path.c_str());
    if (!file.IsDBOpenSuccess())
        return false;
    for (const auto& [str_caption, str_guid] : vec_pairs)
    {
        std::vector<int32_t> vec_ids;
        UQueryExpression caption;
        caption.And(UQueryExpression::EqualExp("Caption", str_caption));
        caption.And(UQueryExpression::GreaterExp("Id", 0));
        ReadInts(&file, "MeasOp", "Id", vec_ids, &caption);
        ReadInts(&file, "CalcItem", "Id", vec_ids, &caption);
        for (int32_t n_id : vec_ids)
        {
            std::string str_file_guid;
            UQueryExpression node = Where({Eq("Id", n_id)});
            const bool b_read = file.Get(&str_file_guid, DB_STRING, "DAGNodeType", "Guid", &node, nullptr);
            file.Finalize();
            if (!b_read || str_file_guid != str_guid)
                return true;
        }
    }
    return false;
}
