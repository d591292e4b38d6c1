/*
 * Answers the definition graph's questions from SQL tables: which children a node has, what type
 * each is, and what its row holds. A child list read by KnownChildren remembers the types it saw,
 * and CreateNode takes them from there to choose the class, fill it from its table and put back
 * the chosen unit. Between BeginLoad and EndLoad, child lists also read ahead units and childless
 * nodes, and that data is dropped when the transaction ends. The public methods that query take
 * the recursive lock; the private helpers take none and count on their caller holding it.
 * Statements are pooled by query text, so each is read to its end and reset before the same text
 * can run again.
 */
#include "UMeasDAGDataAccessor.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UException.h"
#include "UMeasDefTables.h"
#include "UMeasPackDefEx.h"
#include "UPersistDAGEdge.h"
#include "UString.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTableDef.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string_view>

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";
// Result codes of the database layer (SQLite's).
constexpr int32_t kCodeOk = 0;
// StepRow gives this while another row is there. The read loops stop at anything else, so the end
// of the rows and an error both end a list with what was read so far.
constexpr int32_t kCodeRow = 100;
// The LEFT JOIN keeps a child that has no DAGNodeType row in the result, so KnownChildren still
// sees it and can report it; an inner join would drop it without a word.
constexpr const char* kChildRowsSql = "SELECT m.ChildId, t.Type FROM MeasDAG m LEFT JOIN DAGNodeType t ON t.Id=m.ChildId "
                                      "WHERE m.ParentId=?1 ORDER BY m.rowid";
// The same inside a load, with whether each child has rows of its own: the
// lists of the childless ones, read next, need no query.
constexpr const char* kChildRowsInLoadSql =
    "SELECT m.ChildId, t.Type, EXISTS(SELECT 1 FROM MeasDAG c WHERE c.ParentId=m.ChildId) FROM MeasDAG m "
    "LEFT JOIN DAGNodeType t ON t.Id=m.ChildId WHERE m.ParentId=?1 ORDER BY m.rowid";
// Newest row first, because QueryInt takes the first value. It must agree with the list form
// below, which reads oldest first and lets later rows overwrite: with units 3 then 5 stored for
// one item, both give 5.
constexpr const char* kUnitSql = "SELECT UnitType FROM MeasItemMethod WHERE MeasId=?1 ORDER BY rowid DESC";
// The unit rows of every child of a parent; the last row of an item holds.
constexpr const char* kChildUnitsSql = "SELECT u.MeasId, u.UnitType FROM MeasDAG p JOIN MeasItemMethod u "
                                       "ON u.MeasId=p.ChildId WHERE p.ParentId=?1 ORDER BY u.rowid";

// One pooled statement per query text, as the session keeps its graph
// queries: the ids are process-wide, each manager compiles its own copy.
UDBStatement* PooledStatement(UDBManage* p_manage, std::string_view str_sql)
{
    // These statics are shared by every accessor in the process, so the lock of a single accessor
    // cannot guard them.
    static std::mutex s_lock;
    // The transparent comparison lets find take the string_view as it is; a string is built only
    // when a new text is added.
    static std::map<std::string, int32_t, std::less<>> s_ids;
    int32_t n_id = -1;
    {
        // Held only for the id lookup. The id is copied out, so looking in the pool and compiling
        // run without this process-wide lock.
        std::lock_guard<std::mutex> guard(s_lock);
        auto it = s_ids.find(str_sql);
        if (it == s_ids.end())
            it = s_ids.emplace(std::string(str_sql), p_manage->GetStatementUniqueID()).first;
        n_id = it->second;
    }
    UDBStatement* p_stmt = p_manage->GetStatementFromPool(n_id);
    // The first use of a text on this manager compiles it under the shared id; later uses find it
    // in the pool. A failed compile gives null, which callers must test.
    if (p_stmt == nullptr)
        p_stmt = p_manage->CompileStatement(std::string(str_sql).c_str(), n_id, false);
    if (p_stmt != nullptr)
        p_stmt->SetAutoFinalize(false);
    return p_stmt;
}

// Relies on the item types being numbered without a gap, 20 to 27; a type added to the enumeration
// inside that range counts as an item at once.
bool IsItemType(int32_t n_type) { return n_type >= MEAS_NODE_MEAS_ITEM_STD && n_type <= MEAS_NODE_ELAS_CALC_ITEM_STD; }
// Listed one by one because the calculated types do not form a range: 22 to 24 and 27 are
// calculated, 25 and 26 between them are measured. An item type missing here is treated as
// measured.
bool IsCalcItemType(int32_t n_type)
{
    return n_type == MEAS_NODE_CALC_ITEM_STD || n_type == MEAS_NODE_CALC_ITEM_CUSTOM ||
           n_type == MEAS_NODE_EFW_CALC_ITEM_STD || n_type == MEAS_NODE_ELAS_CALC_ITEM_STD;
}
// Two ranges over the enumeration, so any type numbered between the ends of either one counts as
// an op here as well.
bool IsMeasOrCalcOpType(int32_t n_type)
{
    return (n_type >= MEAS_NODE_MEAS_OP_STD && n_type <= MEAS_NODE_MEAS_OP_CUSTOM) ||
           (n_type >= MEAS_NODE_CALC_OP_STD && n_type <= MEAS_NODE_EFW_CALC_OP_STD);
}

// Keeps the order of first sight, and also compares with ids the caller already had in the vector.
void AppendOnce(std::vector<int32_t>& vec, int32_t n_id)
{
    if (std::find(vec.begin(), vec.end(), n_id) == vec.end())
        vec.push_back(n_id);
}
} // namespace

UMeasDAGDataAccessor::UMeasDAGDataAccessor(UDBSession* p_session) : m_pSession(p_session)
{
    // The session is borrowed: it is not deleted here and must outlive the accessor.
    ZUF_ASSERT(p_session);
}

UMeasDAGDataAccessor::~UMeasDAGDataAccessor() = default;

// Appends to the vector without clearing it, which lets GetOpListByRefItem join two queries in one
// list. Without a session or statement nothing is added, so a caller cannot tell that from a query
// without rows.
void UMeasDAGDataAccessor::QueryIds(std::string_view str_sql, int32_t n_param, std::vector<int32_t>& vec_id)
{
    UDBManage* p_manage = m_pSession != nullptr ? m_pSession->GetDBManage() : nullptr;
    UDBStatement* p_stmt = p_manage != nullptr ? PooledStatement(p_manage, str_sql) : nullptr;
    if (p_stmt == nullptr)
        return;
    // Parameters are numbered from 1, as ?1 in the text, while the columns read below are numbered
    // from 0.
    p_stmt->BindInt(1, n_param);
    UDBRecordSet* p_set = p_stmt->Execute();
    while (p_set != nullptr && !p_set->AtEnd())
    {
        // After Execute the set already stands on its first row, so the loop reads before it
        // steps; stepping first would lose that row.
        vec_id.push_back(p_set->ReadInt(int32_t(0), -1));
        if (p_set->StepRow() != kCodeRow)
            break;
    }
    // The statement goes back to the pool for the next caller, so it must not be left in the
    // middle of its rows.
    p_stmt->Reset();
}

// The first row decides, so a query that can match several rows must order them; the default
// stands in only when no row came back.
int32_t UMeasDAGDataAccessor::QueryInt(std::string_view str_sql, int32_t n_param, int32_t n_default)
{
    std::vector<int32_t> vec;
    QueryIds(str_sql, n_param, vec);
    return vec.empty() ? n_default : vec.front();
}

// Builds a node in a fixed order: type, empty object, its row, OnRowLoaded, the user's unit, and
// last the changed flag. The new object is handed to the caller.
UPersistDAGData* UMeasDAGDataAccessor::CreateNode(int32_t n_node_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A type remembered from a child list saves a query per node; a node asked for by id alone,
    // before any list named it, has its type read from the database.
    auto it = m_mapType.find(n_node_id);
    const int32_t n_type = it != m_mapType.end() ? it->second : GetDAGNodeType(n_node_id);
    if (!UMeasDAGNode::IsKnownType(n_type))
    {
        // The graph never asks for such a node (the child lists leave it
        // out); the session does when it takes away stored rows that are
        // not in memory, and a plain node without a table serves that.
        return new UPersistDAGData(n_node_id);
    }
    UPersistDAGData* p_node = CreateNodeByType(n_node_id, n_type);
    auto* p_meas = dynamic_cast<UMeasDAGNode*>(p_node);
    // Without a database the bare node is returned as it was constructed, with no row, unit or
    // changed flag set.
    if (p_meas == nullptr || m_pSession == nullptr || m_pSession->GetDBManage() == nullptr)
        return p_node;
    // One compiled statement per node table, bound with the id.
    std::string& sql = m_mapSelect[n_type];
    // The text depends only on the node type, so it is built once and the id is bound each time;
    // writing the id into the text would add a pooled statement for every node.
    if (sql.empty())
        sql = std::string(p_meas->GetSelectSQL()) + " WHERE " + p_meas->GetIdFieldName() + "=?1";
    UDBStatement* p_stmt = PooledStatement(m_pSession->GetDBManage(), sql);
    bool b_found = false;
    if (p_stmt != nullptr)
    {
        p_stmt->BindInt(1, n_node_id);
        UDBRecordSet* p_set = p_stmt->Execute();
        b_found = p_set != nullptr && !p_set->AtEnd();
        if (b_found)
            p_meas->Load(p_set, false);
        // Load reads straight from the record set, so the reset has to come after it.
        p_stmt->Reset();
    }
    // A missing row does not stop the load: the node joins the graph with its constructed values.
    if (!b_found)
        USysLog::Instance()->Warn(kLogName, UStrLogItem("definition node %d of type %d has no row in %s", n_node_id,
                                                        n_type, p_meas->GetTableName()));
    p_meas->OnRowLoaded();
    if (IsItemType(n_type))
    {
        // The display unit the user chose (saved beside the item's method)
        // comes back with the item; it is what is stored, not a change.
        int32_t n_unit = -1;
        // An entry read ahead is used once, then erased, so making the same item again asks the
        // database. A stored -1 also counts as an answer: it means no unit was chosen and saves
        // the query below.
        if (auto it_unit = m_mapReadUnit.find(n_node_id); it_unit != m_mapReadUnit.end())
        {
            n_unit = it_unit->second;
            m_mapReadUnit.erase(it_unit);
        }
        else
            n_unit = QueryInt(kUnitSql, n_node_id, -1);
        // Only a unit above 0 is a choice; 0 or -1 leaves the item with the unit it already has.
        if (auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p_meas); p_item != nullptr && n_unit > 0)
        {
            p_item->SetUserUnit(n_unit);
            p_item->ClearChangeFlags();
        }
    }
    // Set last so that it overrides whatever the steps above did to the flag: a node with a row
    // starts unchanged, one without a row starts changed.
    p_meas->SetDataChanged(!b_found);
    return p_meas;
}

// Gives an object with its id and class only; CreateNode fills in the row. A new node type needs a
// case here, otherwise it ends in the warning and a null result.
UPersistDAGData* UMeasDAGDataAccessor::CreateNodeByType(int32_t n_node_id, int32_t n_node_type)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    switch (n_node_type)
    {
    case MEAS_NODE_PACK_STD: return new UMeasPackDefExStd(n_node_id);
    case MEAS_NODE_PACK_CUSTOM: return new UMeasPackDefExCustom(n_node_id);
    case MEAS_NODE_STUDY_STD: return new UMeasStudyDefExStd(n_node_id);
    case MEAS_NODE_STUDY_CUSTOM: return new UMeasStudyDefExCustom(n_node_id);
    // Several types share this class, so the type is passed on to the object; classes that serve
    // one type here take only the id.
    case MEAS_NODE_MEAS_ITEM_STD:
    case MEAS_NODE_PAT_INFO_ITEM_STD:
    case MEAS_NODE_MEAS_ITEM_STD_26: return new UMeasItemDefStdEx(n_node_id, n_node_type);
    case MEAS_NODE_MEAS_ITEM_CUSTOM: return new UMeasItemDefCustomEx(n_node_id);
    case MEAS_NODE_CALC_ITEM_STD: return new UCalcItemDefStdEx(n_node_id);
    case MEAS_NODE_EFW_CALC_ITEM_STD: return new UEFWCalcItemDefStdEx(n_node_id);
    case MEAS_NODE_ELAS_CALC_ITEM_STD: return new UElasCalcItemDefEx(n_node_id);
    case MEAS_NODE_CALC_ITEM_CUSTOM: return new UCalcItemDefCustomEx(n_node_id);
    case MEAS_NODE_MEAS_OP_STD: return new UMeasOpDef(n_node_id);
    case MEAS_NODE_PSEUDO_OP_STD: return new UMeasPseudoOpDef(n_node_id);
    case MEAS_NODE_PSEUDO_OP_CUSTOM: return new UMeasPseudoOpDefCustom(n_node_id);
    case MEAS_NODE_MEAS_OP_CUSTOM: return new UMeasOpDefCustom(n_node_id);
    case MEAS_NODE_CALC_OP_STD:
    case MEAS_NODE_EFW_CALC_OP_STD: return new UCalcOpDef(n_node_id, n_node_type);
    case MEAS_NODE_CALC_OP_CUSTOM: return new UCalcOpDefCustom(n_node_id);
    case MEAS_NODE_PLACE_HOLDER_OP: return new UMeasPlaceHolderOpDef(n_node_id);
    case MEAS_NODE_RPT_STUDY_STD: return new UMeasRptStudyDefStd(n_node_id);
    case MEAS_NODE_RPT_STUDY_TOP: return new UMeasRptStudyDefTop(n_node_id);
    case MEAS_NODE_RPT_STUDY_CUSTOM: return new UMeasRptStudyDefCustom(n_node_id);
    default:
        break;
    }
    // A type without a table (11) or unknown to this version: the node is
    // left out and loading goes on with the others.
    USysLog::Instance()->Warn(kLogName, UStrLogItem("definition node %d has type %d, which has no table or class; left out",
                                                    n_node_id, n_node_type));
    return nullptr;
}

// Reads the table on every call and not the remembered types, so SaveNodeExtra can use it to learn
// whether a row exists now. -1 means there is none.
int32_t UMeasDAGDataAccessor::GetDAGNodeType(int32_t n_node_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return QueryInt("SELECT Type FROM DAGNodeType WHERE Id=?1 ORDER BY rowid", n_node_id, -1);
}

// Works in two passes: first all rows are copied and the statement is reset, then they are sorted
// out. With rows (7, type 20) and (8, type 11), 7 is appended and its type remembered, while 8 is
// logged the first time it is met and left out.
void UMeasDAGDataAccessor::KnownChildren(std::vector<int32_t>& vec_child, int32_t n_parent_id)
{
    // The mark is erased as it is used, so a second request for the same parent runs the query
    // again.
    if (m_bInLoad && m_setChildless.erase(n_parent_id) != 0)
        return; // read with its parent's list in this load: no rows
    UDBManage* p_manage = m_pSession != nullptr ? m_pSession->GetDBManage() : nullptr;
    // The two texts differ in their columns: only the one used inside a load has the third, which
    // is why the loop below tests m_bInLoad before it reads column 2.
    UDBStatement* p_stmt =
        p_manage != nullptr ? PooledStatement(p_manage, m_bInLoad ? kChildRowsInLoadSql : kChildRowsSql) : nullptr;
    if (p_stmt == nullptr)
        return;
    p_stmt->BindInt(1, n_parent_id);
    UDBRecordSet* p_set = p_stmt->Execute();
    std::vector<std::pair<int32_t, int32_t>> vec_rows;
    while (p_set != nullptr && !p_set->AtEnd())
    {
        vec_rows.emplace_back(p_set->ReadInt(int32_t(0), -1), p_set->ReadInt(int32_t(1), -1));
        // 0 means the child has no rows of its own. If 7 and 8 are listed and 8 gives 0, a later
        // request for the children of 8 in this load returns at once without a query.
        if (m_bInLoad && p_set->ReadInt(int32_t(2), 1) == 0)
            m_setChildless.insert(vec_rows.back().first);
        if (p_set->StepRow() != kCodeRow)
            break;
    }
    // Reset before the units are read, since that runs another statement and the rows needed are
    // already copied.
    p_stmt->Reset();
    bool b_items = false;
    for (const auto& [n_id, n_type] : vec_rows)
    {
        if (UMeasDAGNode::IsKnownType(n_type))
        {
            // CreateNode looks here first, so it needs no type query for a child that came from a
            // list.
            m_mapType[n_id] = n_type;
            vec_child.push_back(n_id);
            b_items = b_items || IsItemType(n_type);
        }
        else if (m_setReported.insert(n_id).second)
        {
            USysLog::Instance()->Warn(
                kLogName, UStrLogItem("definition node %d has type %d, which has no table or class; left out", n_id,
                                      n_type));
        }
    }
    // The items of the list are made next, each asking for its unit: one
    // query answers them all while the load's transaction holds.
    if (m_bInLoad && b_items && n_parent_id != -1)
        ReadChildUnits(n_parent_id, vec_child);
}

// Fills m_mapReadUnit for the whole list, with the same result as one kUnitSql query per item.
void UMeasDAGDataAccessor::ReadChildUnits(int32_t n_parent_id, const std::vector<int32_t>& vec_child)
{
    UDBManage* p_manage = m_pSession != nullptr ? m_pSession->GetDBManage() : nullptr;
    UDBStatement* p_stmt = p_manage != nullptr ? PooledStatement(p_manage, kChildUnitsSql) : nullptr;
    if (p_stmt == nullptr)
        return; // each item asks on its own
    // Every child starts at -1, so an item without a unit row is recorded as having none and does
    // not ask again in CreateNode.
    std::map<int32_t, int32_t> map_unit;
    for (int32_t n_id : vec_child)
        map_unit.emplace(n_id, -1);
    p_stmt->BindInt(1, n_parent_id);
    UDBRecordSet* p_set = p_stmt->Execute();
    while (p_set != nullptr && !p_set->AtEnd())
    {
        // Rows come oldest first and each overwrites the one before, so the newest holds: units 5
        // then 3 for one item leave 3. Rows of children that were left out of the list find no
        // entry and are skipped.
        if (auto it = map_unit.find(p_set->ReadInt(int32_t(0), -1)); it != map_unit.end())
            it->second = p_set->ReadInt(int32_t(1), -1);
        if (p_set->StepRow() != kCodeRow)
            break;
    }
    p_stmt->Reset();
    // Children that are not items get an entry too; CreateNode does not look at those, and EndLoad
    // clears them.
    for (const auto& [n_id, n_unit] : map_unit)
        m_mapReadUnit[n_id] = n_unit;
}

void UMeasDAGDataAccessor::GetDAGChildren(std::vector<int32_t>& vec_child, int32_t n_parent_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    KnownChildren(vec_child, n_parent_id);
}

// No type filter here, unlike the child lists: parents whose type has no class are included, and
// -1 stands for the root level.
void UMeasDAGDataAccessor::GetStoredParents(int32_t n_node_id, std::vector<int32_t>& vec_parent)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    QueryIds("SELECT ParentId FROM MeasDAG WHERE ChildId=?1 ORDER BY rowid", n_node_id, vec_parent);
}

// True means there is nothing more to load, either because the row was read or because the edge
// has no table of its own. False covers a null edge, no database and a missing row; only the
// missing row marks the edge as changed.
bool UMeasDAGDataAccessor::GetDAGEdge(int32_t n_parent_id, int32_t n_child_id, UPersistDAGEdge* p_edge)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (p_edge == nullptr)
    {
        ZUF_ASSERT(p_edge);
        return false;
    }
    // Plain edges (MeasDAG only) carry nothing.
    const char* sz_table = p_edge->GetTableName();
    // The select needs a table, at least one field and both id columns; with any of them absent
    // there is nothing to query, which is no failure.
    if (p_edge->GetFieldDefNum() <= 0 || sz_table == nullptr || *sz_table == '\0' ||
        p_edge->GetParentIdFieldName() == nullptr || p_edge->GetChildIdFieldName() == nullptr)
        return true;
    if (m_pSession == nullptr || m_pSession->GetDBManage() == nullptr)
        return false;
    // One compiled statement per edge table, bound with both ids.
    std::string& sql = m_mapEdgeSelect[sz_table];
    if (sql.empty())
        sql = std::string(p_edge->GetSelectSQL()) + " WHERE " + p_edge->GetParentIdFieldName() + "=?1 AND " +
              p_edge->GetChildIdFieldName() + "=?2";
    UDBStatement* p_stmt = PooledStatement(m_pSession->GetDBManage(), sql);
    if (p_stmt == nullptr)
        return false;
    p_stmt->BindInt(1, n_parent_id);
    // Both ids are needed, as a child may hang under several parents with different edge data for
    // each.
    p_stmt->BindInt(2, n_child_id);
    UDBRecordSet* p_set = p_stmt->Execute();
    const bool b_found = p_set != nullptr && !p_set->AtEnd();
    if (b_found)
        p_edge->Load(p_set, false);
    p_stmt->Reset();
    // An edge without its row must be written by the next save.
    p_edge->SetDataChanged(!b_found);
    return b_found;
}

void UMeasDAGDataAccessor::GetRootNodes(std::vector<int32_t>& vec_root)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Roots are stored in MeasDAG as children of parent -1, so the same filter and logging apply
    // to them.
    KnownChildren(vec_root, -1);
}

// Gives the first usable parent in row order and writes n_parent_id only when it returns true.
// With parents 40 (type 11) and then 12 (a known type), the answer is 12.
bool UMeasDAGDataAccessor::HasDAGEdge(int32_t n_node_id, int32_t& n_parent_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    UDBManage* p_manage = m_pSession != nullptr ? m_pSession->GetDBManage() : nullptr;
    UDBStatement* p_stmt =
        p_manage != nullptr
            ? PooledStatement(p_manage, "SELECT m.ParentId, t.Type FROM MeasDAG m LEFT JOIN DAGNodeType t ON "
                                        "t.Id=m.ParentId WHERE m.ChildId=?1 ORDER BY m.rowid")
            : nullptr;
    if (p_stmt == nullptr)
        return false;
    p_stmt->BindInt(1, n_node_id);
    UDBRecordSet* p_set = p_stmt->Execute();
    bool b_found = false;
    // The graph finds a node through the first parent it can load: a parent
    // left out (no table or class) would hide the node.
    while (p_set != nullptr && !p_set->AtEnd())
    {
        const int32_t n_parent = p_set->ReadInt(int32_t(0), -1);
        // -1 is the root level and not a node, so it is accepted before the type is looked at.
        if (n_parent == -1 || UMeasDAGNode::IsKnownType(p_set->ReadInt(int32_t(1), -1)))
        {
            n_parent_id = n_parent;
            b_found = true;
            break;
        }
        if (p_set->StepRow() != kCodeRow)
            break;
    }
    p_stmt->Reset();
    return b_found;
}

// n_kind picks what is collected: 0 all items, 1 measured ones, 2 calculated ones. The start node
// itself is not collected, even if rows lead back to it, because it counts as seen from the
// beginning.
void UMeasDAGDataAccessor::CollectItems(int32_t n_id, int32_t n_kind, std::vector<int32_t>& vec_id)
{
    // Breadth-first over the stored rows, each node once (rows may loop).
    std::set<int32_t> set_seen{n_id};
    std::vector<int32_t> vec_todo{n_id};
    // The list grows while it is walked, so it goes by index; push_back may move the storage and
    // would make an iterator invalid.
    for (size_t i = 0; i < vec_todo.size(); ++i)
    {
        std::vector<int32_t> vec_child;
        // Takes the lock again on the same thread, which works because it is recursive. Nodes left
        // out of the child lists are not followed, so items reachable only through them are not
        // found.
        GetDAGChildren(vec_child, vec_todo[i]);
        for (int32_t n_child : vec_child)
        {
            // With 1 over 2 and 3, and 2 over 3 as well, 3 is taken from the list of 1 and skipped
            // in the list of 2.
            if (!set_seen.insert(n_child).second)
                continue;
            // Queued before the type test, so the walk also goes on below studies, ops and items
            // that are not collected.
            vec_todo.push_back(n_child);
            const int32_t n_type = GetDAGNodeType(n_child);
            if (!IsItemType(n_type))
                continue;
            const bool b_calc = IsCalcItemType(n_type);
            if (n_kind == 0 || (n_kind == 1 && !b_calc) || (n_kind == 2 && b_calc))
                vec_id.push_back(n_child);
        }
    }
}

void UMeasDAGDataAccessor::GetItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CollectItems(n_id, 0, vec_id);
}
void UMeasDAGDataAccessor::GetMeasItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CollectItems(n_id, 1, vec_id);
}
void UMeasDAGDataAccessor::GetCalcItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CollectItems(n_id, 2, vec_id);
}

void UMeasDAGDataAccessor::GetRefIdSet4CalcItem(int32_t n_id, std::vector<int32_t>& vec_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    QueryIds("SELECT ChildId FROM CalcRef WHERE ParentId=?1 ORDER BY rowid", n_id, vec_id);
}

// Both queries append to one list, result rows first. If they give 5, 6 and then 6, 2, and all are
// ops, the caller gets 5, 6, 2.
void UMeasDAGDataAccessor::GetOpListByRefItem(int32_t n_id, std::vector<int32_t>& vec_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<int32_t> vec_found;
    QueryIds("SELECT ParentId FROM MeasResult WHERE ChildId=?1 ORDER BY rowid", n_id, vec_found);
    QueryIds("SELECT ParentId FROM MeasDAG WHERE ChildId=?1 ORDER BY rowid", n_id, vec_found);
    for (int32_t n_op : vec_found)
    {
        // An item's parents in MeasDAG may be other than ops, or the root level -1; the type test
        // drops those.
        if (IsMeasOrCalcOpType(GetDAGNodeType(n_op)))
            AppendOnce(vec_id, n_op);
    }
}

int32_t UMeasDAGDataAccessor::ItemMethod(int32_t n_id)
{
    // The newest row holds. Method 0 is a valid choice; only a negative value or no row falls
    // through to the item's own table.
    const int32_t n_chosen = QueryInt("SELECT Method FROM MeasItemMethod WHERE MeasId=?1 ORDER BY rowid DESC", n_id, -1);
    if (n_chosen >= 0)
        return n_chosen;
    const int32_t n_type = GetDAGNodeType(n_id);
    // Only item types go on to the Method query below; for any other type the answer is -1.
    const UTableDef* p_table = IsItemType(n_type) ? UMeasDefTables::NodeTableDef(n_type) : nullptr;
    if (p_table == nullptr)
        return -1;
    return QueryInt(std::string("SELECT Method FROM ") + p_table->szTableFullName + " WHERE Id=?1", n_id, -1);
}

int32_t UMeasDAGDataAccessor::GetCalcMethod(int32_t n_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The type is tested first, so a measured item or an unknown id gives -1 even if a method is
    // stored for it. GetMeasMethod does the same for the other kind.
    return IsCalcItemType(GetDAGNodeType(n_id)) ? ItemMethod(n_id) : -1;
}

int32_t UMeasDAGDataAccessor::GetMeasMethod(int32_t n_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const int32_t n_type = GetDAGNodeType(n_id);
    return IsItemType(n_type) && !IsCalcItemType(n_type) ? ItemMethod(n_id) : -1;
}

int32_t UMeasDAGDataAccessor::GetIdByUniqueName(const UString& str_name)
{
    return GetIdByUniqueName(str_name.CStr());
}

// Searches the node tables one after another in the order of the type numbers and returns the
// first match, so a name stored in two tables gives the id from the lower type.
int32_t UMeasDAGDataAccessor::GetIdByUniqueName(const char* sz_name)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (sz_name == nullptr || *sz_name == '\0' || m_pSession == nullptr || m_pSession->GetDBManage() == nullptr)
        return -1;
    std::set<std::string> set_done;
    // The last report study type is the upper bound; a type numbered above it would not be
    // searched.
    for (int32_t n_type = 0; n_type <= MEAS_NODE_RPT_STUDY_CUSTOM; ++n_type)
    {
        const UTableDef* p_table = UMeasDefTables::NodeTableDef(n_type);
        // Several types may share a table, and the set makes sure each table is asked only once.
        if (p_table == nullptr || !set_done.insert(p_table->szTableFullName).second)
            continue;
        UDBStatement* p_stmt = PooledStatement(m_pSession->GetDBManage(),
                                               std::string("SELECT ") + UMeasDefTables::NodeIdColumn(n_type) +
                                                   " FROM " + p_table->szTableFullName + " WHERE UniqueName=?1");
        if (p_stmt == nullptr)
            continue;
        p_stmt->BindText(1, sz_name);
        UDBRecordSet* p_set = p_stmt->Execute();
        const int32_t n_id = (p_set != nullptr && !p_set->AtEnd()) ? p_set->ReadInt(int32_t(0), -1) : -1;
        p_stmt->Reset();
        // 0 is a valid id; only a negative value sends the search on to the next table.
        if (n_id >= 0)
            return n_id;
    }
    return -1;
}

// The text returned lives in m_strName and holds until the next call of this method, so a caller
// that keeps it must copy it.
const char* UMeasDAGDataAccessor::GetUniqueNameById(int32_t n_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_strName.clear();
    const int32_t n_type = GetDAGNodeType(n_id);
    const UTableDef* p_table = UMeasDefTables::NodeTableDef(n_type);
    if (p_table == nullptr || m_pSession == nullptr || m_pSession->GetDBManage() == nullptr)
        return m_strName.c_str();
    UDBStatement* p_stmt = PooledStatement(m_pSession->GetDBManage(),
                                           std::string("SELECT UniqueName FROM ") + p_table->szTableFullName +
                                               " WHERE " + UMeasDefTables::NodeIdColumn(n_type) + "=?1");
    if (p_stmt == nullptr)
        return m_strName.c_str();
    p_stmt->BindInt(1, n_id);
    UDBRecordSet* p_set = p_stmt->Execute();
    // Copied into the member before the reset, since the returned pointer must not depend on the
    // record set.
    if (p_set != nullptr && !p_set->AtEnd())
        m_strName = p_set->ReadString(int32_t(0), "");
    p_stmt->Reset();
    return m_strName.c_str();
}

void UMeasDAGDataAccessor::GetCalcIdSetByRefId(int32_t n_id, std::vector<int32_t>& vec_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::vector<int32_t> vec_found;
    QueryIds("SELECT ParentId FROM CalcRef WHERE ChildId=?1 ORDER BY rowid", n_id, vec_found);
    // A formula may refer to the same id in more than one row; its item is still listed once.
    for (int32_t n : vec_found)
        AppendOnce(vec_id, n);
}

bool UMeasDAGDataAccessor::SaveNodeExtra(UPersistDAGData* p_node)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (p_node == nullptr || m_pSession == nullptr || m_pSession->GetDBManage() == nullptr)
        return false;
    UDBManage* p_manage = m_pSession->GetDBManage();
    // The GUID recorded for a stored node stays with it.
    const bool b_known = GetDAGNodeType(p_node->GetNodeId()) >= 0;
    // Both texts use ?1 for the id and ?2 for the type, so one pair of binds serves either. The
    // update leaves the Guid column out, and a new row starts with an empty one.
    UDBStatement* p_stmt = PooledStatement(p_manage, b_known ? "UPDATE DAGNodeType SET Type=?2 WHERE Id=?1"
                                                              : "INSERT INTO DAGNodeType(Id, Type, Guid) VALUES(?1, ?2, '')");
    if (p_stmt == nullptr)
        return false;
    p_manage->ErrorCode();
    p_stmt->BindInt(1, p_node->GetNodeId());
    p_stmt->BindInt(2, p_node->GetNodeType());
    p_stmt->Execute();
    // A failed statement is finalised by the step; a done one is reset.
    if (p_manage->ErrorCode() != kCodeOk)
        return false;
    p_stmt->Reset();
    return true;
}

// Removes only the type row of the node. Deleting an id that has no row is not an error in SQL, so
// that also returns true.
bool UMeasDAGDataAccessor::DeleteNodeExtra(UPersistDAGData* p_node)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (p_node == nullptr || m_pSession == nullptr || m_pSession->GetDBManage() == nullptr)
        return false;
    const std::string sql = "DELETE FROM DAGNodeType WHERE Id=" + std::to_string(p_node->GetNodeId());
    return m_pSession->GetDBManage()->ExecDML(sql.c_str()) == kCodeOk;
}

// If a transaction is already open, this returns false and leaves m_bInLoad as it is, so an inner
// call cannot end or reset an outer load.
bool UMeasDAGDataAccessor::BeginLoad()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    UDBManage* p_manage = m_pSession != nullptr ? m_pSession->GetDBManage() : nullptr;
    if (p_manage == nullptr || p_manage->IsDBInTransaction())
        return false;
    // Reading ahead is switched on only if the transaction really started; otherwise the lists are
    // read with the plain query and each item asks for its own unit.
    m_bInLoad = p_manage->StartTransaction() == kCodeOk;
    return m_bInLoad;
}

// Must be given the answer of the matching BeginLoad: with false it does nothing, which leaves a
// transaction opened by someone else alone.
void UMeasDAGDataAccessor::EndLoad(bool b_opened)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!b_opened)
        return;
    // What was read ahead holds only inside the transaction it was read in.
    m_bInLoad = false;
    m_mapReadUnit.clear();
    m_setChildless.clear();
    // The load has written nothing, yet the commit is needed to end the transaction and let go of
    // the database.
    UDBManage* p_manage = m_pSession != nullptr ? m_pSession->GetDBManage() : nullptr;
    if (p_manage != nullptr)
        p_manage->CommitTransaction();
}

const UTableDef* UMeasDAGDataAccessor::GetDAGTableDef() { return UMeasDefTables::DAGTableDef(); }

const UTableFieldDef* UMeasDAGDataAccessor::GetDAGParentIDFieldDef()
{
    // Depends on the column order of the graph table definition: entry 0 is the parent id, and
    // entry 1, used by the next method, the child id.
    return &UMeasDefTables::DAGTableDef()->pTableFieldDef[0];
}

const UTableFieldDef* UMeasDAGDataAccessor::GetDAGNodeIDFieldDef()
{
    return &UMeasDefTables::DAGTableDef()->pTableFieldDef[1];
}
