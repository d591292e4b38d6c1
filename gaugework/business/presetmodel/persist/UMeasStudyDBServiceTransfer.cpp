// Package, node and report-template transfer between the two preset
// databases of a transfer tool: the source attached as "source", the
// destination as "main". Copies keep node ids where they do not collide,
// imports give the incoming nodes new ids and find custom nodes by GUID.

#include "UMeasStudyDBService.h"

#include "NLSTranslate.h"
#include "UDBSession.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UImpReportTemplatePersist.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefTables.h"
#include "UMeasIdGenerator.h"
#include "UMeasPresetTransferFiles.h"
#include "UPresetConfig.h"
#include "UPresetDBTransferTool.h"
#include "UPresetInterface.h"
#include "UQueryExpression.h"
#include "URptTemplateToAnatomyImgPair.h"
#include "UTableDef.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr const char* kTopPackName = "_CUSTOM_OP_TOP_PACK_";

bool IsOpType(int32_t n_type)
{
    return n_type == 10 || n_type == 11 || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

bool IsItemType(int32_t n_type) { return n_type >= 20 && n_type <= 27; }

std::string Translated(const std::string& str_text)
{
    std::string str_key = str_text;
    return NLSTranslate(str_key.data());
}

// A local name that an incoming one supersedes: equal, directly or
// through translation either way.
bool NamesMatch(const std::string& str_local, const std::string& str_incoming)
{
    return str_local == str_incoming || str_local == Translated(str_incoming) || Translated(str_local) == str_incoming;
}

const UTableDef* Dag() { return UMeasDefTables::DAGTableDef(); }
const UTableDef* NodeTypes() { return UMeasDefTables::NodeTypeTableDef(); }
const UTableDef* Packages() { return UMeasDefTables::NodeTableDef(MEAS_NODE_PACK_CUSTOM); }
const UTableDef* ReportStudies() { return UMeasDefTables::NodeTableDef(MEAS_NODE_RPT_STUDY_CUSTOM); }
const UTableDef* Pack2Exam() { return UMeasPack2ExamData::TableDef(); }
const UTableDef* Templates() { return UImpReportTemplatePersist::TableDef(); }
} // namespace

// ---- reads -------------------------------------------------------------------

int32_t UMeasStudyDBService::StoredNodeType(Tool* p_tool, bool b_src, int32_t n_id)
{
    int32_t n_type = -1;
    UQueryExpression exp = Where({Eq("Id", n_id)});
    const bool b_read = b_src ? p_tool->GetFromSrcDB(NodeTypes(), "Type", &n_type, &exp)
                              : p_tool->GetFromDstDB(NodeTypes(), "Type", &n_type, &exp);
    return b_read ? n_type : -1;
}

int32_t UMeasStudyDBService::TransferNodeType(Tool* p_tool, bool b_src, int32_t n_id)
{
    const int32_t n_type = StoredNodeType(p_tool, b_src, n_id);
    // A standard node of a listed type is the definitions' own: the preset
    // database only links to it. A type without a table stays as it is, so
    // that the step that needs its table fails.
    if (n_type > 0 && !IsPresetOwnedType(n_type) && UMeasDefTables::NodeTableDef(n_type) != nullptr)
        return -1;
    return n_type;
}

std::vector<int32_t> UMeasStudyDBService::Children(Tool* p_tool, bool b_src, int32_t n_node)
{
    std::vector<int32_t> vec_children;
    UQueryExpression exp = Where({Eq("ParentId", n_node)});
    if (b_src)
        p_tool->GetFromSrcDB(Dag(), "ChildId", vec_children, &exp);
    else
        p_tool->GetFromDstDB(Dag(), "ChildId", vec_children, &exp);
    return vec_children;
}

int32_t UMeasStudyDBService::CustomTopPackage(Tool* p_tool, bool b_src)
{
    int32_t n_id = -1;
    UQueryExpression exp = Where({UQueryExpression::EqualExp("PackName", kTopPackName)});
    const bool b_read = b_src ? p_tool->GetFromSrcDB(Packages(), "PackId", &n_id, &exp)
                              : p_tool->GetFromDstDB(Packages(), "PackId", &n_id, &exp);
    return b_read ? n_id : -1;
}

std::string UMeasStudyDBService::NodeGuid(Tool* p_tool, bool b_src, int32_t n_id)
{
    std::string str_guid;
    UQueryExpression exp = Where({Eq("Id", n_id)});
    if (b_src)
        p_tool->GetFromSrcDB(NodeTypes(), "Guid", &str_guid, &exp);
    else
        p_tool->GetFromDstDB(NodeTypes(), "Guid", &str_guid, &exp);
    return str_guid;
}

namespace
{
// The destination node that carries the GUID; -1 for none (an empty GUID
// names no node).
int32_t DstNodeOfGuid(UPresetDBTransferTool* p_tool, const std::string& str_guid)
{
    int32_t n_id = -1;
    if (str_guid.empty())
        return -1;
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("Guid", str_guid));
    return p_tool->GetFromDstDB(UMeasDefTables::NodeTypeTableDef(), "Id", &n_id, &exp) ? n_id : -1;
}

} // namespace

bool UMeasStudyDBService::HasDstEdge(Tool* p_tool, const UTableDef* p_table, int32_t n_parent, int32_t n_child)
{
    int32_t n_found = 0;
    UQueryExpression exp = Where({Eq("ParentId", n_parent), Eq("ChildId", n_child)});
    return p_tool->GetFromDstDB(p_table, "ChildId", &n_found, &exp);
}

bool UMeasStudyDBService::CopyWhere(Tool* p_tool, const UTableDef* p_table, UQueryExpression exp)
{
    return p_tool->CopyData(p_table, &exp);
}

bool UMeasStudyDBService::DeleteWhere(Tool* p_tool, const UTableDef* p_table, UQueryExpression exp)
{
    return p_tool->DeleteFromDstDB(p_table, &exp);
}

bool UMeasStudyDBService::CopyPackageRows(Tool* p_tool, int32_t n_pack)
{
    return CopyWhere(p_tool, Packages(), Where({Eq("PackId", n_pack)})) &&
           CopyWhere(p_tool, NodeTypes(), Where({Eq("Id", n_pack)})) &&
           CopyWhere(p_tool, Dag(), Where({Eq("ChildId", n_pack)}));
}

bool UMeasStudyDBService::NodeTable(int32_t n_type, const char*& sz_id, const UTableDef*& p_table)
{
    // The names are the texts the reports carry.
    const char* p_id_field = GetIdFieldNameFromType(n_type);
    const UTableDef* p_table_def = GetTableDefFromType(n_type);
    ZUF_ASSERT(p_id_field);
    ZUF_ASSERT(p_table_def);
    sz_id = p_id_field;
    p_table = p_table_def;
    return p_id_field != nullptr && p_table_def != nullptr;
}

// ---- copying -----------------------------------------------------------------

bool UMeasStudyDBService::CopySrcPackageToDst(int32_t n_pack, Tool* p_tool)
{
    bool b_ok = CopyPackageRows(p_tool, n_pack);
    for (int32_t n_child : Children(p_tool, true, n_pack))
        b_ok = b_ok && CopySrcDAGSubTreeToDst(n_child, n_pack, p_tool);
    return b_ok;
}

bool UMeasStudyDBService::ExportPackage(int32_t n_pack, Tool* p_tool) { return CopySrcPackageToDst(n_pack, p_tool); }

bool UMeasStudyDBService::CopySrcDAGSubTreeToDst(int32_t n_node, int32_t n_parent, Tool* p_tool)
{
    const int32_t n_type = TransferNodeType(p_tool, true, n_node);
    const int32_t n_parent_type = TransferNodeType(p_tool, true, n_parent);
    if (IsCustomMeasOrCalcType(n_type))
        return CopySrcCustomDAGNode(n_node, n_parent, p_tool);
    // Below a custom node an id the destination already holds is another
    // node's: this one moves under a new id.
    if (n_type > 0 && IsCustomMeasOrCalcType(n_parent_type) && StoredNodeType(p_tool, false, n_node) > 0)
    {
        const int32_t n_new = GetNewId(n_type);
        if (n_new <= 0 || !UpdateSrcDAGNodeId(n_node, n_new, p_tool))
            return false;
        n_node = n_new;
    }
    return CopyChildParentRelation(n_node, n_parent, p_tool) &&
           (n_type <= 0 || CopyDAGSubTree(n_node, n_parent, p_tool));
}

bool UMeasStudyDBService::CopyDAGSubTree(int32_t n_node, int32_t, Tool* p_tool)
{
    const int32_t n_type = TransferNodeType(p_tool, true, n_node);
    bool b_ok = true;
    if (n_type > 0)
    {
        const char* sz_id = nullptr;
        const UTableDef* p_table = nullptr;
        b_ok = NodeTable(n_type, sz_id, p_table) && CopyWhere(p_tool, NodeTypes(), Where({Eq("Id", n_node)})) &&
               CopyWhere(p_tool, p_table, Where({Eq(sz_id, n_node)})) &&
               CopyWhere(p_tool, UIMTIdToAngle::TableDef(), Where({Eq("IMTId", n_node)}));
    }
    for (int32_t n_child : Children(p_tool, true, n_node))
        b_ok = b_ok && CopySrcDAGSubTreeToDst(n_child, n_node, p_tool);
    return b_ok;
}

bool UMeasStudyDBService::CopySrcCustomDAGNode(int32_t n_node, int32_t n_parent, Tool* p_tool)
{
    const int32_t n_found = DstNodeOfGuid(p_tool, NodeGuid(p_tool, true, n_node));
    if (n_found == n_node)
        return CopyChildParentRelation(n_node, n_parent, p_tool);
    if (n_found > 0)
        return UpdateSrcDAGNodeId(n_node, n_found, p_tool) && CopyChildParentRelation(n_found, n_parent, p_tool);

    const int32_t n_src_top = CustomTopPackage(p_tool, true);
    bool b_ok = true;
    if (CustomTopPackage(p_tool, false) < 0)
        b_ok = CopyPackageRows(p_tool, n_src_top);
    if (!NodeGuid(p_tool, false, n_node).empty())
    {
        const int32_t n_new = GetNewId(StoredNodeType(p_tool, true, n_node));
        b_ok = b_ok && n_new > 0 && UpdateSrcDAGNodeId(n_node, n_new, p_tool);
        n_node = n_new;
    }
    if (n_parent != n_src_top)
        b_ok = b_ok && CopyWhere(p_tool, Dag(), Where({Eq("ParentId", n_src_top), Eq("ChildId", n_node)}));
    return b_ok && CopyChildParentRelation(n_node, n_parent, p_tool) && CopyDAGSubTree(n_node, n_parent, p_tool);
}

bool UMeasStudyDBService::CopyChildParentRelation(int32_t n_child, int32_t n_parent, Tool* p_tool)
{
    const UQueryExpression edge = Where({Eq("ParentId", n_parent), Eq("ChildId", n_child)});
    if (!HasDstEdge(p_tool, Dag(), n_parent, n_child))
        CopyWhere(p_tool, Dag(), edge);
    const int32_t n_parent_type = StoredNodeType(p_tool, true, n_parent);
    const UTableDef* p_edges = EdgeTableDefFromParentType(n_parent_type);
    if (n_parent_type < 0 || p_edges == nullptr)
        return n_parent_type >= 0;
    return HasDstEdge(p_tool, p_edges, n_parent, n_child) || CopyWhere(p_tool, p_edges, edge);
}

// ---- deleting ----------------------------------------------------------------

bool UMeasStudyDBService::DeleteDstPackage(int32_t n_pack, Tool* p_tool)
{
    bool b_ok = true;
    for (int32_t n_child : Children(p_tool, false, n_pack))
        b_ok = b_ok && DeleteDstDAGNode(n_child, n_pack, p_tool);
    const bool b_row = DeleteWhere(p_tool, Packages(), Where({Eq("PackId", n_pack)}));
    // A package row that stays would come back with the next load.
    return b_ok && b_row && DeleteWhere(p_tool, NodeTypes(), Where({Eq("Id", n_pack)})) &&
           DeleteWhere(p_tool, Dag(), Where({Eq("ChildId", n_pack)}));
}

bool UMeasStudyDBService::DeleteDstDAGNode(int32_t n_node, int32_t n_parent, Tool* p_tool)
{
    if (StoredNodeType(p_tool, false, n_parent) < 0)
        return false;
    bool b_ok = DeleteChildParentRelation(n_node, n_parent, p_tool);
    const int32_t n_type = TransferNodeType(p_tool, false, n_node);
    if (n_type < 0 || IsCustomMeasOrCalcType(n_type))
        return b_ok;
    const char* sz_id = nullptr;
    const UTableDef* p_table = nullptr;
    if (!NodeTable(n_type, sz_id, p_table))
        return false;
    for (int32_t n_child : Children(p_tool, false, n_node))
        b_ok = b_ok && DeleteDstDAGNode(n_child, n_node, p_tool);
    return b_ok && DeleteWhere(p_tool, NodeTypes(), Where({Eq("Id", n_node)})) &&
           DeleteWhere(p_tool, p_table, Where({Eq(sz_id, n_node)})) &&
           DeleteWhere(p_tool, UIMTIdToAngle::TableDef(), Where({Eq("IMTId", n_node)}));
}

bool UMeasStudyDBService::DeleteChildParentRelation(int32_t n_child, int32_t n_parent, Tool* p_tool)
{
    const UQueryExpression edge = Where({Eq("ParentId", n_parent), Eq("ChildId", n_child)});
    DeleteWhere(p_tool, Dag(), edge);
    const int32_t n_parent_type = StoredNodeType(p_tool, false, n_parent);
    const UTableDef* p_edges = EdgeTableDefFromParentType(n_parent_type);
    if (n_parent_type < 0 || p_edges == nullptr)
        return n_parent_type >= 0;
    return DeleteWhere(p_tool, p_edges, edge);
}

// ---- importing ---------------------------------------------------------------

bool UMeasStudyDBService::ImportPackage(int32_t n_pack, Tool* p_tool)
{
    UQueryExpression pack = Where({Eq("PackId", n_pack)});
    int32_t n_found = -1;
    if (!p_tool->GetFromSrcDB(Packages(), "PackId", &n_found, &pack))
        return true;
    std::string str_name;
    p_tool->GetFromSrcDB(Packages(), "PackName", &str_name, &pack);
    int32_t n_kind = -1;
    UQueryExpression binding =
        Where({Eq("PackId", n_pack), UQueryExpression::EqualExp("ExamMode", p_tool->GetExamMode())});
    p_tool->GetFromSrcDB(UMeasPack2ExamData::TableDef(), "Type", &n_kind, &binding);

    if (n_kind == 1)
    {
        std::vector<int32_t> vec_local;
        UQueryExpression all;
        p_tool->GetFromDstDB(Packages(), "PackId", vec_local, &all);
        bool b_replaced = true;
        for (int32_t n_local : vec_local)
        {
            std::string str_local;
            UQueryExpression local = Where({Eq("PackId", n_local)});
            p_tool->GetFromDstDB(Packages(), "PackName", &str_local, &local);
            // The custom top package holds every custom node: no incoming
            // package replaces it.
            if (!b_replaced || n_local == n_pack || str_local.empty() || str_local == kTopPackName ||
                !NamesMatch(str_local, str_name))
                continue;
            b_replaced = DeleteDstPackage(n_local, p_tool) &&
                         p_tool->UpdateDstDBField(UMeasPack2ExamData::TableDef(), "PackId", n_local, n_pack);
        }
    }
    else
    {
        int32_t n_general = -1;
        UQueryExpression general =
            Where({Eq("Type", 0), UQueryExpression::EqualExp("ExamMode", p_tool->GetExamMode())});
        if (p_tool->GetFromDstDB(UMeasPack2ExamData::TableDef(), "PackId", &n_general, &general) && n_general > 0)
            DeleteDstPackage(n_general, p_tool);
    }

    bool b_ok = CopyPackageRows(p_tool, n_pack);
    for (int32_t n_child : Children(p_tool, true, n_pack))
        b_ok = b_ok && ImportDAGSubTree(n_child, n_pack, p_tool);
    return b_ok;
}

bool UMeasStudyDBService::ImportDAGSubTree(int32_t n_node, int32_t n_parent, Tool* p_tool)
{
    const int32_t n_type = TransferNodeType(p_tool, true, n_node);
    if (n_type <= 0)
        return CopyChildParentRelation(n_node, n_parent, p_tool);
    if (IsCustomMeasOrCalcType(n_type))
        return ImportCustomDAGSubNode(n_node, n_parent, p_tool);
    return ImportDAGSubNode(n_node, n_parent, p_tool);
}

bool UMeasStudyDBService::ImportDAGSubNode(int32_t n_node, int32_t n_parent, Tool* p_tool)
{
    const int32_t n_type = TransferNodeType(p_tool, true, n_node);
    const int32_t n_parent_type = TransferNodeType(p_tool, true, n_parent);
    const char* sz_id = nullptr;
    const UTableDef* p_table = nullptr;
    if (!NodeTable(n_type, sz_id, p_table))
        return false;
    int32_t n_new = -1;
    if (IsCustomMeasOrCalcType(n_parent_type) && n_type > 0)
    {
        if (UMeasIdGenerator* p_ids = UMeasDefManagerEx::GetInstance()->GetIdGenerator())
        {
            n_new = p_ids->Generate(UMeasIdGenerator::ID_NS_PSEUDO_OP);
            p_ids->Exclude(UMeasIdGenerator::ID_NS_PSEUDO_OP, n_new);
        }
    }
    else
        n_new = GetNewId(n_type);
    const bool b_result = n_new > 0 && UpdateSrcDAGNodeId(n_node, n_new, p_tool);
    ZUF_ASSERT(b_result);
    // The IMT angles of a pseudo op come along, as in a copy.
    bool b_ok = b_result && CopyWhere(p_tool, p_table, Where({Eq(sz_id, n_new)})) &&
                CopyWhere(p_tool, NodeTypes(), Where({Eq("Id", n_new)})) &&
                CopyWhere(p_tool, UIMTIdToAngle::TableDef(), Where({Eq("IMTId", n_new)})) &&
                CopyChildParentRelation(n_new, n_parent, p_tool);
    for (int32_t n_child : Children(p_tool, true, n_new))
        b_ok = b_ok && ImportDAGSubTree(n_child, n_new, p_tool);
    return b_ok;
}

bool UMeasStudyDBService::ImportCustomDAGSubNode(int32_t n_node, int32_t n_parent, Tool* p_tool)
{
    const int32_t n_type = TransferNodeType(p_tool, true, n_node);
    const int32_t n_found = DstNodeOfGuid(p_tool, NodeGuid(p_tool, true, n_node));
    if (n_found == n_node)
        return CopyChildParentRelation(n_node, n_parent, p_tool);
    if (n_found > 0)
        return UpdateSrcDAGNodeId(n_node, n_found, p_tool) && CopyChildParentRelation(n_found, n_parent, p_tool);

    const char* sz_id = nullptr;
    const UTableDef* p_table = nullptr;
    if (!NodeTable(n_type, sz_id, p_table))
        return false;
    bool b_ok = true;
    if (!NodeGuid(p_tool, false, n_node).empty())
    {
        const int32_t n_new = GetNewId(n_type);
        b_ok = n_new > 0 && UpdateSrcDAGNodeId(n_node, n_new, p_tool);
        n_node = n_new;
    }
    // Every custom node hangs below the custom top package: a destination
    // without one gets the incoming one, so that link does not dangle.
    const int32_t n_src_top = CustomTopPackage(p_tool, true);
    if (b_ok && n_src_top > 0 && CustomTopPackage(p_tool, false) < 0)
        b_ok = CopyPackageRows(p_tool, n_src_top);
    b_ok = b_ok && CopyWhere(p_tool, p_table, Where({Eq(sz_id, n_node)})) &&
           CopyWhere(p_tool, Dag(), Where({Eq("ParentId", n_src_top), Eq("ChildId", n_node)})) &&
           CopyWhere(p_tool, NodeTypes(), Where({Eq("Id", n_node)})) && CopyChildParentRelation(n_node, n_parent, p_tool);
    for (int32_t n_child : Children(p_tool, true, n_node))
        b_ok = b_ok && ImportDAGSubTree(n_child, n_node, p_tool);
    return b_ok;
}

// ---- renaming in the source --------------------------------------------------

namespace
{
struct IdColumn
{
    const UTableDef* (*pTable)();
    const char* szColumn;
};

template <int32_t Type>
const UTableDef* NodeTableOf()
{
    return UMeasDefTables::NodeTableDef(Type);
}
const UTableDef* Pack2Study() { return UMeasDefTables::Pack2StudyEdgeTableDef(); }
const UTableDef* Results() { return UMeasDefTables::MeasResultTableDef(); }
const UTableDef* CalcRefs() { return UMeasDefTables::CalcRefTableDef(); }
const UTableDef* Methods() { return UMeasItemMethod::TableDef(); }
const UTableDef* CustomInfo() { return UCustomMeasInfo::TableDef(); }
const UTableDef* Angles() { return UIMTIdToAngle::TableDef(); }

// Every column outside MeasDAG and DAGNodeType that holds the id of a node
// of the type, in the order they are rewritten. Items and operations of
// the other types keep their id only in the edge data.
std::vector<IdColumn> IdColumnsOfType(int32_t n_type)
{
    switch (n_type)
    {
    case MEAS_NODE_PACK_CUSTOM:
        return {{&NodeTableOf<MEAS_NODE_PACK_CUSTOM>, "PackId"}, {&Pack2Study, "ParentId"}, {&Pack2Exam, "PackId"}};
    case MEAS_NODE_STUDY_CUSTOM:
        return {{&NodeTableOf<MEAS_NODE_STUDY_CUSTOM>, "Id"},
                {&Pack2Study, "ChildId"},
                {&NodeTableOf<MEAS_NODE_MEAS_OP_CUSTOM>, "ParentId"},
                {&NodeTableOf<MEAS_NODE_CALC_OP_CUSTOM>, "ParentId"},
                {&NodeTableOf<MEAS_NODE_PSEUDO_OP_CUSTOM>, "ParentId"}};
    case MEAS_NODE_MEAS_ITEM_CUSTOM:
        return {{&NodeTableOf<MEAS_NODE_MEAS_ITEM_CUSTOM>, "Id"}, {&Results, "ChildId"}, {&CalcRefs, "ChildId"},
                {&Methods, "MeasId"},                             {&CustomInfo, "MeasId"}};
    case MEAS_NODE_CALC_ITEM_CUSTOM:
        return {{&NodeTableOf<MEAS_NODE_CALC_ITEM_CUSTOM>, "Id"},
                {&Results, "ChildId"},
                {&CalcRefs, "ParentId"},
                {&CalcRefs, "ChildId"},
                {&Methods, "MeasId"},
                {&CustomInfo, "MeasId"}};
    case MEAS_NODE_PSEUDO_OP_CUSTOM:
        return {{&NodeTableOf<MEAS_NODE_PSEUDO_OP_CUSTOM>, "Id"}, {&Results, "ParentId"}, {&Angles, "IMTId"}};
    case MEAS_NODE_MEAS_OP_CUSTOM: return {{&NodeTableOf<MEAS_NODE_MEAS_OP_CUSTOM>, "Id"}, {&Results, "ParentId"}};
    case MEAS_NODE_CALC_OP_CUSTOM: return {{&NodeTableOf<MEAS_NODE_CALC_OP_CUSTOM>, "Id"}};
    case MEAS_NODE_RPT_STUDY_CUSTOM:
        return {{&NodeTableOf<MEAS_NODE_RPT_STUDY_CUSTOM>, "Id"}, {&Templates, "RootStudyId"}};
    default: break;
    }
    if (IsOpType(n_type))
        return {{&Results, "ParentId"}};
    if (IsItemType(n_type))
        return {{&Results, "ChildId"}, {&CalcRefs, "ChildId"}, {&CalcRefs, "ParentId"}};
    return {};
}
} // namespace

bool UMeasStudyDBService::RenameNodeColumns(Tool* p_tool, int32_t n_type, int32_t n_old, int32_t n_new)
{
    bool b_ok = true;
    for (const IdColumn& column : IdColumnsOfType(n_type))
        b_ok = b_ok && p_tool->UpdateSrcDBField(column.pTable(), column.szColumn, n_old, n_new);
    return b_ok;
}

bool UMeasStudyDBService::UpdateSrcDAGNodeId(int32_t n_old, int32_t n_new, Tool* p_tool)
{
    const int32_t n_type = StoredNodeType(p_tool, true, n_old);
    return n_type >= 0 && RenameNodeColumns(p_tool, n_type, n_old, n_new) &&
           p_tool->UpdateSrcDBField(Dag(), "ParentId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(Dag(), "ChildId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(NodeTypes(), "Id", n_old, n_new);
}

bool UMeasStudyDBService::CopyRowsAs(Tool* p_tool, const UTableDef* p_table, const char* sz_column, int32_t n_from,
                                     int32_t n_to)
{
    UQueryExpression exp = Where({Eq(sz_column, n_from)});
    const std::string str_table = p_table->szTableFullName;
    return InsertSelect(p_tool->GetSession(), std::string(Tool::GetDstDBName()) + "." + str_table,
                        std::string(Tool::GetSrcDBName()) + "." + str_table, p_table, {IntValue(sz_column, n_to)}, &exp);
}

bool UMeasStudyDBService::UpdateSrcPackageId(int32_t n_old, int32_t n_new, Tool* p_tool)
{
    return p_tool->UpdateSrcDBField(Pack2Exam(), "PackId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(Packages(), "PackId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(Dag(), "ParentId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(Dag(), "ChildId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(Pack2Study(), "ParentId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(NodeTypes(), "Id", n_old, n_new);
}

bool UMeasStudyDBService::UpdateSrcRptRootStudyId(int32_t n_old, int32_t n_new, Tool* p_tool)
{
    return p_tool->UpdateSrcDBField(Templates(), "RootStudyId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(ReportStudies(), "Id", n_old, n_new) &&
           p_tool->UpdateSrcDBField(Dag(), "ParentId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(Dag(), "ChildId", n_old, n_new) &&
           p_tool->UpdateSrcDBField(NodeTypes(), "Id", n_old, n_new);
}

// ---- report templates --------------------------------------------------------

namespace
{
// The root report study of a template; -1 when it has none or cannot be read.
int32_t RootStudy(UPresetDBTransferTool* p_tool, bool b_src, const std::string& str_id, bool* p_read = nullptr)
{
    int32_t n_root = -1;
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("Id", str_id));
    const bool b_read = b_src ? p_tool->GetFromSrcDB(Templates(), "RootStudyId", &n_root, &exp)
                              : p_tool->GetFromDstDB(Templates(), "RootStudyId", &n_root, &exp);
    if (p_read != nullptr)
        *p_read = b_read;
    return b_read ? n_root : -1;
}

UQueryExpression TemplateIs(const char* sz_column, const std::string& str_id)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp(sz_column, str_id));
    return exp;
}
} // namespace

bool UMeasStudyDBService::ExportRptTemplate(const std::string& str_id, Tool* p_tool)
{
    const bool b_rows = CopyWhere(p_tool, Templates(), TemplateIs("Id", str_id)) &&
                        CopyWhere(p_tool, URptTemplateToAnatomyImgPair::TableDef(), TemplateIs("ReportTemplateId", str_id));
    const int32_t n_root = RootStudy(p_tool, true, str_id);
    if (n_root <= 0)
        return b_rows;
    bool b_study = CopyWhere(p_tool, ReportStudies(), Where({Eq("Id", n_root)})) &&
                   CopyWhere(p_tool, NodeTypes(), Where({Eq("Id", n_root)})) &&
                   CopyWhere(p_tool, Dag(), Where({Eq("ChildId", n_root)}));
    for (int32_t n_child : Children(p_tool, true, n_root))
        b_study = b_study && CopySrcDAGSubTreeToDst(n_child, n_root, p_tool);
    // The template's own rows count too: a template copied without them
    // would be missing on the other side.
    return b_rows && b_study;
}

bool UMeasStudyDBService::DeleteRptTemplate(const std::string& str_id, Tool* p_tool)
{
    const int32_t n_root = RootStudy(p_tool, false, str_id);
    bool b_rows = DeleteWhere(p_tool, Templates(), TemplateIs("Id", str_id)) &&
                  DeleteWhere(p_tool, URptTemplateToAnatomyImgPair::TableDef(), TemplateIs("ReportTemplateId", str_id));
    if (n_root <= 0)
        return b_rows;
    for (int32_t n_child : Children(p_tool, false, n_root))
        b_rows = b_rows && DeleteDstDAGNode(n_child, n_root, p_tool);
    return b_rows && DeleteWhere(p_tool, ReportStudies(), Where({Eq("Id", n_root)})) &&
           DeleteWhere(p_tool, NodeTypes(), Where({Eq("Id", n_root)})) &&
           DeleteWhere(p_tool, Dag(), Where({Eq("ChildId", n_root)}));
}

bool UMeasStudyDBService::ImportRptTemplate(const std::string& str_id, Tool* p_tool)
{
    if (str_id == "IMTReportTemplate" || str_id == "IVFReportTemplate")
        return true;
    for (const UEMDefine::IdName& entry : UEMDefine::MAP_ID_NAME)
        if (entry.szId != nullptr && str_id == entry.szId)
            return true;

    std::string str_name;
    UQueryExpression incoming = TemplateIs("Id", str_id);
    p_tool->GetFromSrcDB(Templates(), "Name", &str_name, &incoming);
    std::vector<std::string> vec_local;
    UQueryExpression all;
    p_tool->GetFromDstDB(Templates(), "Id", vec_local, &all);
    bool b_replaced = true;
    for (const std::string& str_local : vec_local)
    {
        std::string str_local_name;
        UQueryExpression local = TemplateIs("Id", str_local);
        p_tool->GetFromDstDB(Templates(), "Name", &str_local_name, &local);
        if (!b_replaced || str_local == str_id || str_local_name.empty() || !NamesMatch(str_local_name, str_name))
            continue;
        b_replaced = DeleteRptTemplate(str_local, p_tool) &&
                     p_tool->UpdateDstDBField(UExamModeToRptTemplatePair::TableDef(), "ReportTemplateId", str_local,
                                              str_id);
    }
    bool b_read = false;
    const int32_t n_root = RootStudy(p_tool, true, str_id, &b_read);
    if (!b_replaced || !b_read)
        return false;
    if (n_root <= 0)
        return true;
    bool b_ok = CopyWhere(p_tool, Templates(), TemplateIs("Id", str_id)) &&
                CopyWhere(p_tool, ReportStudies(), Where({Eq("Id", n_root)})) &&
                CopyWhere(p_tool, NodeTypes(), Where({Eq("Id", n_root)})) &&
                CopyWhere(p_tool, Dag(), Where({Eq("ChildId", n_root)}));
    for (int32_t n_child : Children(p_tool, true, n_root))
        b_ok = b_ok && ImportDAGSubTree(n_child, n_root, p_tool);
    return b_ok;
}

// ---- running a transfer ------------------------------------------------------

std::string UMeasStudyDBService::WorkFolder()
{
    std::string str_folder;
    if (UPresetInterface* p_host = UPresetConfig::Instance()->GetInterface())
        p_host->GetTempPath(str_folder, false);
    std::error_code ec;
    if (str_folder.empty())
        str_folder = std::filesystem::temp_directory_path(ec).string();
    return str_folder;
}

bool UMeasStudyDBService::InitDBFile(const std::string& str_file)
{
    if (str_file.empty())
        return false;
    UDBSession session(str_file.c_str());
    return session.IsDBOpenSuccess() && InitDB(&session);
}

bool UMeasStudyDBService::CopyIncoming(Files& files, bool b_with_reports)
{
    // An export cut off after its commit is completed first, so that the
    // rows and the templates read from it agree.
    return Files::FinishExchange(files.OriginalSource()) && files.CopySource(WorkFolder(), b_with_reports) &&
           InitDBFile(files.SourceFile());
}

bool UMeasStudyDBService::IsWorkingFile(const std::string& str_file)
{
    std::error_code ec;
    const std::string str_current = GetCurrentFile();
    return str_file == str_current || std::filesystem::equivalent(str_file, str_current, ec);
}

bool UMeasStudyDBService::BuildDestination(Files& files, bool b_from_existing)
{
    // The working database is never replaced by an export of itself.
    return !files.DestinationFile().empty() && !IsWorkingFile(files.DestinationFile()) &&
           files.BuildDestination(b_from_existing) && InitDBFile(files.WrittenFile());
}

bool UMeasStudyDBService::RunTransfer(Files& files, const std::function<bool(Tool*)>& steps,
                                      const std::function<bool(Tool*)>& after_steps)
{
    // The tool's connection commits into the working database, which the
    // service's own session may still be reading; SQLite refuses that.
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    {
        Tool tool(files.SourceFile(), files.WrittenFile());
        const bool b_ok = steps(&tool) && (!after_steps || after_steps(&tool));
        if (m_pSession != nullptr)
            m_pSession->Finalize();
        // The commit itself records that the staged report folder belongs to
        // the new rows: a process cut off after it leaves the exchange for
        // the next open to complete, one cut off before leaves it all old.
        if (!b_ok || !files.RecordExchange(tool.GetSession()))
        {
            tool.RollBack();
            return false;
        }
        if (!tool.Commit())
            return false;
    }
    if (!files.PlaceDestination() || !files.Publish())
        return false;
    files.CopyImages();
    return true;
}
