// Copying and deleting stored packages and nodes of the measurement preset
// database, and the exam-mode copy.

#include "UMeasStudyDBService.h"

#include "UDBSession.h"
#include "UException.h"
#include "UDBValuePair.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefTables.h"
#include "UMeasIdGenerator.h"
#include "UObject.h"
#include "UQueryExpression.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTableDef.h"

#include <string>

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";

// Wraps text as an SQL string literal, since InsertSelect puts literals into the statement exactly
// as given. CopyGenPack passes the GUID of the new exam mode through here.
std::string QuoteText(const std::string& str_text)
{
    std::string str_out = "'";
    for (char c : str_text)
    {
        str_out += c;
        // A quote inside the text is doubled so that it doesn't end the literal: a'b becomes
        // 'a''b'.
        if (c == '\'')
            str_out += '\'';
    }
    return str_out + "'";
}

std::string GuidText(const UGUID& guid)
{
    char sz_text[100] = {};
    guid.GetString(sz_text);
    return sz_text;
}

// Pairs a node type with the column that holds the node's id in that type's table. Types 1 and 2
// are keyed by PackId, the rest by Id.
struct NodeTypeRow
{
    int32_t nType;
    const char* szIdColumn;
};
// The node types the copy and delete operations know, with their id column.
constexpr NodeTypeRow kNodeTypes[] = {
    {1, "PackId"}, {2, "PackId"}, {10, "Id"}, {12, "Id"}, {20, "Id"}, {26, "Id"}, {21, "Id"}, {22, "Id"},
    {27, "Id"},    {24, "Id"},    {23, "Id"}, {25, "Id"}, {30, "Id"}, {31, "Id"}, {32, "Id"}, {33, "Id"},
    {40, "Id"},    {41, "Id"},    {42, "Id"}, {50, "Id"}, {62, "Id"}, {60, "Id"}, {61, "Id"},
};

// Linear search of kNodeTypes. An unlisted type asserts and gives null, which
// GetIdFieldNameFromType and GetTableDefFromType pass on as null, so callers must check both
// before they build a statement.
const NodeTypeRow* FindType(int32_t n_type)
{
    for (const NodeTypeRow& row : kNodeTypes)
        if (row.nType == n_type)
            return &row;
    ZUF_ASSERT_MSG(false, "p_type");
    return nullptr;
}
} // namespace

// ---- conditions and reads ----------------------------------------------------

UQueryExpression UMeasStudyDBService::Where(std::initializer_list<std::string> conditions)
{
    UQueryExpression exp;
    for (const std::string& str_condition : conditions)
        exp.And(str_condition);
    return exp;
}

std::string UMeasStudyDBService::Eq(const char* sz_column, int32_t n_value)
{
    return UQueryExpression::EqualExp(sz_column, n_value);
}

// Appends the column's value from each matching row to vec_out, without clearing what it already
// holds. The answer is true only if at least one row was read, so false may mean an empty result
// as well as a refused call.
bool UMeasStudyDBService::ReadInts(UDBSession* p_session, const char* sz_table, const char* sz_field,
                                   std::vector<int32_t>& vec_out, UQueryExpression* p_query)
{
    // Null is refused here because the loop below uses a null expression to mean "next row of the
    // running query".
    if (p_query == nullptr)
    {
        ZUF_ASSERT_MSG(false, "p_query");
        return false;
    }
    if (p_session == nullptr || sz_table == nullptr)
        return false;
    bool b_found = false;
    int32_t n_value = 0;
    // The first pass hands over the query and starts the read; later passes hand over null and
    // step through the same result until no row is left.
    for (UQueryExpression* p_exp = p_query; p_session->Get(&n_value, DB_INT, sz_table, sz_field, p_exp, nullptr);
         p_exp = nullptr)
    {
        vec_out.push_back(n_value);
        b_found = true;
    }
    // Ends the read before returning, so callers may go on to change the same table, as the
    // recursive copy and delete do while they walk the collected ids.
    p_session->Finalize();
    return b_found;
}

// ---- node types and ids ------------------------------------------------------

const char* UMeasStudyDBService::GetIdFieldNameFromType(int32_t n_type)
{
    const NodeTypeRow* p_row = FindType(n_type);
    return p_row != nullptr ? p_row->szIdColumn : nullptr;
}

const UTableDef* UMeasStudyDBService::GetTableDefFromType(int32_t n_type)
{
    return FindType(n_type) != nullptr ? UMeasDefTables::NodeTableDef(n_type) : nullptr;
}

// DeleteDAGNode takes these four types out of their parent but leaves the node itself, its
// children and its rows stored.
bool UMeasStudyDBService::IsCustomMeasOrCalcType(int32_t n_type)
{
    return n_type == 21 || n_type == 23 || n_type == 33 || n_type == 41;
}

bool UMeasStudyDBService::IsPresetOwnedType(int32_t n_type) { return UMeasDAGNode::IsCustomNodeType(n_type); }

// Some parent types keep further data about each child in a table of their own, beside the general
// edge in the DAG table. Null means the type has no such table; CopyEdgeData and DeleteEdgeData
// then have nothing to do and report success.
const UTableDef* UMeasStudyDBService::EdgeTableDefFromParentType(int32_t n_type)
{
    if (n_type == MEAS_NODE_PACK_CUSTOM)
        return UMeasDefTables::Pack2StudyEdgeTableDef();
    if (n_type == MEAS_NODE_PSEUDO_OP_CUSTOM || n_type == MEAS_NODE_MEAS_OP_CUSTOM)
        return UMeasDefTables::MeasResultTableDef();
    if (n_type == MEAS_NODE_CALC_ITEM_CUSTOM)
        return UMeasDefTables::CalcRefTableDef();
    return nullptr;
}

// Draws an id from the generator's name space for the type; types 2 and 62 share one. Without a
// generator the answer is -1.
int32_t UMeasStudyDBService::GetNewId(int32_t n_type)
{
    UMeasIdGenerator::IdNameSpace e_space;
    switch (n_type)
    {
    case 2:
    case 62: e_space = UMeasIdGenerator::ID_NS_PACK; break;
    case 12: e_space = UMeasIdGenerator::ID_NS_STUDY; break;
    case 21: e_space = UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM; break;
    case 23: e_space = UMeasIdGenerator::ID_NS_CUSTOM_CALC_ITEM; break;
    case 32: e_space = UMeasIdGenerator::ID_NS_OP; break;
    case 33: e_space = UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP; break;
    case 41: e_space = UMeasIdGenerator::ID_NS_CUSTOM_CALC_OP; break;
    case 50: return 1000;
    default:
        ZUF_ASSERT_MSG(false, "false");
        e_space = UMeasIdGenerator::ID_NS_COUNT;
        break;
    }
    UMeasIdGenerator* p_ids = UMeasDefManagerEx::GetInstance()->GetIdGenerator();
    if (p_ids == nullptr)
        return -1;
    const int32_t n_id = p_ids->Generate(e_space);
    // Marks the id as taken at once, so that copying several nodes of one type in a row doesn't
    // draw the same id again.
    p_ids->Exclude(e_space, n_id);
    return n_id;
}

// ---- row operations ----------------------------------------------------------

UMeasStudyDBService::CopyValue UMeasStudyDBService::IntValue(const char* sz_column, int32_t n_value)
{
    return {sz_column, std::to_string(n_value)};
}

bool UMeasStudyDBService::GetFromDB(const UTableDef* p_table, const char* sz_field, std::vector<int32_t>& vec_out,
                                    UQueryExpression* p_query)
{
    return p_table != nullptr && ReadInts(m_pSession, p_table->szTableFullName, sz_field, vec_out, p_query);
}

// Reads all matching rows and keeps the first. On false n_out is left as it was; on true the list
// holds at least one value, so front() is valid.
bool UMeasStudyDBService::GetFromDB(const UTableDef* p_table, const char* sz_field, int32_t& n_out,
                                    UQueryExpression* p_query)
{
    std::vector<int32_t> vec_values;
    if (!GetFromDB(p_table, sz_field, vec_values, p_query))
        return false;
    n_out = vec_values.front();
    return true;
}

bool UMeasStudyDBService::GetFromDB(const UTableDef* p_table, const char* sz_field, std::string& str_out,
                                    UQueryExpression* p_query)
{
    if (p_query == nullptr)
    {
        ZUF_ASSERT_MSG(false, "p_query");
        return false;
    }
    if (m_pSession == nullptr || p_table == nullptr)
        return false;
    const bool b_read = m_pSession->Get(&str_out, DB_STRING, p_table->szTableFullName, sz_field, p_query, nullptr);
    m_pSession->Finalize();
    return b_read;
}

// Copies rows inside the database by INSERT ... SELECT, where a column named in vec_values gets
// that literal and the others keep their stored value. With columns PackId and PackName and the
// value PackId = 7, the select part reads "7,PackName". Literals go in unescaped, so text must
// come already quoted.
bool UMeasStudyDBService::InsertSelect(UDBSession* p_session, const std::string& str_to, const std::string& str_from,
                                       const UTableDef* p_table, const std::vector<CopyValue>& vec_values,
                                       UQueryExpression* p_query)
{
    if (p_session == nullptr || p_table == nullptr || p_query == nullptr)
        return false;
    std::string str_columns;
    std::string str_select;
    for (int32_t i = 0; i < p_table->nFieldNum; ++i)
    {
        const char* sz_column = p_table->pTableFieldDef[i].m_FieldName;
        std::string str_value = sz_column;
        // A value whose column the table doesn't have is passed over silently; if a column is
        // given twice, the later value wins.
        for (const CopyValue& value : vec_values)
            if (std::string(value.szColumn) == sz_column)
                str_value = value.strLiteral;
        str_columns += (i == 0 ? "" : ",") + std::string(sz_column);
        str_select += (i == 0 ? "" : ",") + str_value;
    }
    // An expression without conditions gives no WHERE, and then every row of the source table is
    // copied.
    const std::string str_where = p_query->ToString() != nullptr ? p_query->ToString() : "";
    const std::string str_sql = "INSERT INTO " + str_to + " (" + str_columns + ") SELECT " + str_select + " FROM " +
                                str_from + (str_where.empty() ? "" : " WHERE " + str_where) + ";";
    const bool b_ok = p_session->ExecDML(str_sql.c_str());
    if (!b_ok)
        USysLog::Instance()->Warn(kLogName, UStrLogItem("row copy failed: %s", str_sql.c_str()));
    return b_ok;
}

// Source and target are the same table, so the values must change the key columns, or be followed
// by an update as in CopyExamModeTables, for the copies to differ from their originals.
bool UMeasStudyDBService::CopyRowData(const UTableDef* p_table, const std::vector<CopyValue>& vec_values,
                                      UQueryExpression* p_query)
{
    return p_table != nullptr &&
           InsertSelect(m_pSession, p_table->szTableFullName, p_table->szTableFullName, p_table, vec_values, p_query);
}

bool UMeasStudyDBService::DeleteFromDB(const UTableDef* p_table, UQueryExpression* p_query)
{
    if (m_pSession == nullptr || p_table == nullptr)
        return false;
    // Closes a read that may still be open on the session before the delete runs.
    m_pSession->Finalize();
    return m_pSession->Delete(p_table->szTableFullName, p_query);
}

// Gives -1 for an id without a row in the node type table. The copy and delete methods test for a
// negative type to tell nodes stored here from those only referred to by an edge.
int32_t UMeasStudyDBService::StoredNodeType(int32_t n_id)
{
    int32_t n_type = -1;
    UQueryExpression exp = Where({Eq("Id", n_id)});
    return GetFromDB(UMeasDefTables::NodeTypeTableDef(), "Type", n_type, &exp) ? n_type : -1;
}

// ---- exam-mode copy ----------------------------------------------------------

bool UMeasStudyDBService::CopyExamModeTables(const UGUID& from, const UGUID& to)
{
    const struct
    {
        const UTableDef* pTable;
        const char* szKey;
        bool bGeneralKept;
    } tables[] = {{UMeasPack2ExamData::TableDef(), "ExamMode", true},
                  {UPwParamPersist::TableDef(), "ExamModeId", false},
                  {UExamModeToRptTemplatePair::TableDef(), "ExamModeId", false}};
    const std::string str_not_general = UQueryExpression::NotEqualExp("Type", 0);
    for (const auto& t : tables)
    {
        // The highest ROWID must be read before the copy, as it is the border between old and new
        // rows. In an empty table it stays 0.
        int32_t n_max = 0;
        UQueryExpression all;
        int64_t n_max64 = 0;
        if (m_pSession->Get(&n_max64, DB_INT64, t.pTable->szTableFullName, "MAX(ROWID)", &all, nullptr))
            n_max = static_cast<int32_t>(n_max64);
        m_pSession->Finalize();
        UQueryExpression src = Where({UQueryExpression::EqualExp(t.szKey, from)});
        UQueryExpression dst = Where({UQueryExpression::EqualExp(t.szKey, to), UQueryExpression::LessEqExp("ROWID", n_max)});
        UQueryExpression moved =
            Where({UQueryExpression::EqualExp(t.szKey, from), UQueryExpression::GreaterExp("ROWID", n_max)});
        // Links of type 0 are left out on both sides: CopyGenPack replaces that package itself,
        // giving the copy its own id instead of a second link to the same package.
        if (t.bGeneralKept)
        {
            src.And(str_not_general);
            dst.And(str_not_general);
        }
        if (!CopyRowData(t.pTable, {}, &src) || !m_pSession->Delete(t.pTable->szTableFullName, &dst))
            return false;
        const UDBValuePair pair(t.szKey, to);
        if (!m_pSession->Update(t.pTable->szTableFullName, &pair, 1, &moved))
            return false;
    }
    return true;
}

// Runs both copy steps in one transaction, so a failure in either undoes the other too. The
// message to the measurement layer goes out on success and failure alike, but only after the
// transaction has ended; the change notice follows only a successful commit.
bool UMeasStudyDBService::CopyExamMode(const UGUID& from, const UGUID& to)
{
    if (m_pSession == nullptr)
        return false;
    m_pSession->Finalize();
    bool b_ok = m_pSession->StartTransaction();
    b_ok = b_ok && CopyExamModeTables(from, to) && CopyGenPack(from, to);
    UObject sender(nullptr, 0);
    if (!b_ok)
    {
        m_pSession->RollBack();
        sender.SendSyncMessage(s_nMeasLayerId, MSG_FINISH_MEASUREMENT, 0, 0);
        return false;
    }
    const bool b_committed = m_pSession->CommitTransaction();
    sender.SendSyncMessage(s_nMeasLayerId, MSG_FINISH_MEASUREMENT, 0, 0);
    return b_committed && NotifyPresetDataChanged();
}

// Gives "to" its own deep copy of the type 0 package of "from". The old package of "to" goes
// first, even if "from" has none; in that case the method succeeds and "to" is left without one.
bool UMeasStudyDBService::CopyGenPack(const UGUID& from, const UGUID& to)
{
    const UTableDef* p_p2e = UMeasPack2ExamData::TableDef();
    int32_t n_dst_pack = 0;
    UQueryExpression dst = Where({UQueryExpression::EqualExp("ExamMode", to), Eq("Type", 0)});
    bool b_ok = true;
    if (GetFromDB(p_p2e, "PackId", n_dst_pack, &dst) && n_dst_pack >= 1)
        b_ok = DeletePackage(n_dst_pack);
    if (!b_ok)
        return false;
    int32_t n_src_pack = 0;
    UQueryExpression src = Where({UQueryExpression::EqualExp("ExamMode", from), Eq("Type", 0)});
    if (!GetFromDB(p_p2e, "PackId", n_src_pack, &src) || n_src_pack <= 0)
        return b_ok;
    const int32_t n_new = GetNewId(MEAS_NODE_PACK_CUSTOM);
    // Four rows make up the new package: its own row, its link to the exam mode, its node type,
    // and its edges from above, which hang the copy under the same parents as the original.
    UQueryExpression pack = Where({Eq("PackId", n_src_pack)});
    UQueryExpression link = Where({UQueryExpression::EqualExp("ExamMode", from), Eq("PackId", n_src_pack)});
    UQueryExpression type = Where({Eq("Id", n_src_pack)});
    UQueryExpression top = Where({Eq("ChildId", n_src_pack)});
    b_ok = CopyRowData(UMeasDefTables::NodeTableDef(MEAS_NODE_PACK_CUSTOM), {IntValue("PackId", n_new)}, &pack) &&
           CopyRowData(p_p2e, {{"ExamMode", QuoteText(GuidText(to))}, IntValue("PackId", n_new)}, &link) &&
           CopyRowData(UMeasDefTables::NodeTypeTableDef(), {IntValue("Id", n_new)}, &type) &&
           CopyRowData(UMeasDefTables::DAGTableDef(), {IntValue("ChildId", n_new)}, &top);
    if (!b_ok)
        return false;
    std::vector<int32_t> vec_children;
    UQueryExpression children = Where({Eq("ParentId", n_src_pack)});
    GetFromDB(UMeasDefTables::DAGTableDef(), "ChildId", vec_children, &children);
    for (int32_t n_child : vec_children)
        if (!CopySubNode(n_child, n_src_pack, n_new))
            return false;
    return true;
}

// Copies a node and everything below it under new ids, depth first. A node without a stored type
// isn't duplicated: the new parent gets an edge to the same id, so both packages refer to one
// node.
bool UMeasStudyDBService::CopySubNode(int32_t n_node, int32_t n_src_parent, int32_t n_new_parent)
{
    const int32_t n_type = StoredNodeType(n_node);
    if (n_type < 0)
        return CopyChildParentRelation(n_node, n_src_parent, n_node, n_new_parent);
    const char* sz_id = GetIdFieldNameFromType(n_type);
    const UTableDef* p_table = GetTableDefFromType(n_type);
    // A stored node whose type has no table cannot be copied: the copy
    // fails rather than leave half a node behind.
    if (sz_id == nullptr || p_table == nullptr)
    {
        ZUF_ASSERT_MSG(sz_id != nullptr, "p_id_field");
        ZUF_ASSERT_MSG(p_table != nullptr, "p_table_def");
        return false;
    }
    const int32_t n_new = GetNewId(n_type);
    UQueryExpression row = Where({Eq(sz_id, n_node)});
    UQueryExpression type = Where({Eq("Id", n_node)});
    if (!CopyRowData(p_table, {IntValue(sz_id, n_new)}, &row) ||
        !CopyRowData(UMeasDefTables::NodeTypeTableDef(), {IntValue("Id", n_new)}, &type) ||
        !CopyChildParentRelation(n_node, n_src_parent, n_new, n_new_parent))
        return false;
    std::vector<int32_t> vec_children;
    UQueryExpression children = Where({Eq("ParentId", n_node)});
    GetFromDB(UMeasDefTables::DAGTableDef(), "ChildId", vec_children, &children);
    for (int32_t n_child : vec_children)
        if (!CopySubNode(n_child, n_node, n_new))
            return false;
    return true;
}

// A parent type without an edge table counts as success, a negative type, meaning the parent isn't
// stored, as failure. DeleteEdgeData follows the same rule.
bool UMeasStudyDBService::CopyEdgeData(int32_t n_parent_type, const std::vector<CopyValue>& vec_values,
                                       UQueryExpression* p_query)
{
    if (const UTableDef* p_edges = EdgeTableDefFromParentType(n_parent_type))
        return CopyRowData(p_edges, vec_values, p_query);
    return n_parent_type >= 0;
}

bool UMeasStudyDBService::CopyChildParentRelation(int32_t n_src_child, int32_t n_src_parent, int32_t n_new_child,
                                                  int32_t n_new_parent)
{
    // One condition and one set of values serve both the DAG table and the edge table of the
    // parent's type, as both name their ends ParentId and ChildId. The type is looked up by the
    // source parent, whose rows the copy leaves unchanged.
    UQueryExpression edge = Where({Eq("ParentId", n_src_parent), Eq("ChildId", n_src_child)});
    const std::vector<CopyValue> vec_values = {IntValue("ParentId", n_new_parent), IntValue("ChildId", n_new_child)};
    CopyRowData(UMeasDefTables::DAGTableDef(), vec_values, &edge);
    return CopyEdgeData(StoredNodeType(n_src_parent), vec_values, &edge);
}

// ---- deletion ----------------------------------------------------------------

bool UMeasStudyDBService::DeletePackage(int32_t n_pack_id)
{
    std::vector<int32_t> vec_children;
    UQueryExpression children = Where({Eq("ParentId", n_pack_id)});
    GetFromDB(UMeasDefTables::DAGTableDef(), "ChildId", vec_children, &children);
    for (int32_t n_child : vec_children)
        if (!DeleteDAGNode(n_child, n_pack_id))
            return false;
    UQueryExpression pack = Where({Eq("PackId", n_pack_id)});
    UQueryExpression type = Where({Eq("Id", n_pack_id)});
    UQueryExpression top = Where({Eq("ChildId", n_pack_id)});
    return DeleteFromDB(UMeasDefTables::NodeTableDef(MEAS_NODE_PACK_CUSTOM), &pack) &&
           DeleteFromDB(UMeasDefTables::NodeTypeTableDef(), &type) &&
           DeleteFromDB(UMeasDefTables::DAGTableDef(), &top) && DeleteFromDB(UMeasPack2ExamData::TableDef(), &pack);
}

// Cuts the edge to the parent, then deletes the node with all below it, unless it isn't stored or
// is a custom measurement or calculation type; then only the edge goes. A node met again after its
// deletion is no longer stored, so it too only loses that edge.
bool UMeasStudyDBService::DeleteDAGNode(int32_t n_node, int32_t n_parent)
{
    if (StoredNodeType(n_parent) < 0)
        return false;
    const bool b_edge = DeleteChildParentRelation(n_node, n_parent);
    const int32_t n_type = StoredNodeType(n_node);
    if (n_type < 0 || IsCustomMeasOrCalcType(n_type))
        return b_edge;
    std::vector<int32_t> vec_children;
    UQueryExpression children = Where({Eq("ParentId", n_node)});
    GetFromDB(UMeasDefTables::DAGTableDef(), "ChildId", vec_children, &children);
    // Runs while this node's type row still exists, since each child's call looks up the type of
    // its parent, both to accept the call and to find the edge table.
    for (int32_t n_child : vec_children)
        if (!DeleteDAGNode(n_child, n_node))
            return false;
    const char* sz_id = GetIdFieldNameFromType(n_type);
    const UTableDef* p_table = GetTableDefFromType(n_type);
    if (sz_id == nullptr || p_table == nullptr)
    {
        ZUF_ASSERT_MSG(sz_id != nullptr, "p_id_field");
        ZUF_ASSERT_MSG(p_table != nullptr, "p_table_def");
        return false;
    }
    UQueryExpression type = Where({Eq("Id", n_node)});
    UQueryExpression row = Where({Eq(sz_id, n_node)});
    UQueryExpression angles = Where({Eq("IMTId", n_node)});
    return DeleteFromDB(UMeasDefTables::NodeTypeTableDef(), &type) && DeleteFromDB(p_table, &row) &&
           DeleteFromDB(UIMTIdToAngle::TableDef(), &angles);
}

bool UMeasStudyDBService::DeleteEdgeData(int32_t n_parent_type, UQueryExpression* p_query)
{
    if (const UTableDef* p_edges = EdgeTableDefFromParentType(n_parent_type))
        return DeleteFromDB(p_edges, p_query);
    return n_parent_type >= 0;
}

// The parent's type row must still be stored: it decides which edge table is cleared, and without
// it the answer is false.
bool UMeasStudyDBService::DeleteChildParentRelation(int32_t n_child, int32_t n_parent)
{
    UQueryExpression edge = Where({Eq("ParentId", n_parent), Eq("ChildId", n_child)});
    DeleteFromDB(UMeasDefTables::DAGTableDef(), &edge);
    return DeleteEdgeData(StoredNodeType(n_parent), &edge);
}
