#pragma once

#include "GaugeworkExport.h"
#include "UDAGDataAccessor.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class UDBSession;
class UDBStatement;

// Loads the definition graph from a definition database through a session:
// node types from DAGNodeType, structure from MeasDAG, each node from the
// table of its type, edge data from Pack2StudyEdge, MeasResult and CalcRef.
// Writes DAGNodeType rows beside the node rows the session writes. A stored
// node whose type has no table or no class is logged and left out of every
// child and root list, so the graph never holds it.
class GAUGEWORK_EXPORT UMeasDAGDataAccessor : public UDAGDataAccessor
{
public:
    explicit UMeasDAGDataAccessor(UDBSession* p_session);
    ~UMeasDAGDataAccessor() override;

    UPersistDAGData* CreateNode(int32_t n_node_id) override;
    UPersistDAGData* CreateNodeByType(int32_t n_node_id, int32_t n_node_type) override;
    int32_t GetDAGNodeType(int32_t n_node_id) override;
    void GetDAGChildren(std::vector<int32_t>& vec_child, int32_t n_parent_id) override;
    bool GetDAGEdge(int32_t n_parent_id, int32_t n_child_id, UPersistDAGEdge* p_edge) override;
    void GetRootNodes(std::vector<int32_t>& vec_root) override;
    bool HasDAGEdge(int32_t n_node_id, int32_t& n_parent_id) override;

    // Items (node types 20 to 27) in the sub-graph under a node, each once,
    // in walk order; measured (20, 21, 25, 26) or calculated (22 to 24, 27)
    // only in the two narrower forms.
    void GetItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id) override;
    void GetMeasItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id) override;
    void GetCalcItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id) override;
    // The items a calculation item's formula refers to (CalcRef order).
    void GetRefIdSet4CalcItem(int32_t n_id, std::vector<int32_t>& vec_id) override;
    // The ops whose results hold the item, then its parents that are
    // measure or calculation ops; each once.
    void GetOpListByRefItem(int32_t n_id, std::vector<int32_t>& vec_id) override;
    // The chosen method (MeasItemMethod) or else the item's own; -1 when none.
    int32_t GetCalcMethod(int32_t n_id) override;
    int32_t GetMeasMethod(int32_t n_id) override;
    // -1 for a null or empty name or a name without a definition.
    int32_t GetIdByUniqueName(const UString& str_name) override;
    int32_t GetIdByUniqueName(const char* sz_name) override;
    // Empty for an id without a definition.
    const char* GetUniqueNameById(int32_t n_id) override;
    // The calculation items whose formulas refer to the id.
    void GetCalcIdSetByRefId(int32_t n_id, std::vector<int32_t>& vec_id) override;

    bool SaveNodeExtra(UPersistDAGData* p_node) override;
    bool DeleteNodeExtra(UPersistDAGData* p_node) override;

    const UTableDef* GetDAGTableDef() override;
    const UTableFieldDef* GetDAGParentIDFieldDef() override;
    const UTableFieldDef* GetDAGNodeIDFieldDef() override;

    // The stored parents of a node, in row order.
    void GetStoredParents(int32_t n_node_id, std::vector<int32_t>& vec_parent);

    // Brackets the reads of one child list in one read transaction (when
    // none is open), so the database is locked once per list instead of
    // once per query. BeginLoad answers whether it opened one.
    bool BeginLoad();
    void EndLoad(bool b_opened);

    UDBSession* GetSession() const { return m_pSession; }

private:
    // Runs a query with one int parameter and appends the first column of
    // every row.
    void QueryIds(std::string_view str_sql, int32_t n_param, std::vector<int32_t>& vec_id);
    int32_t QueryInt(std::string_view str_sql, int32_t n_param, int32_t n_default);
    int32_t ItemMethod(int32_t n_id);
    void CollectItems(int32_t n_id, int32_t n_kind, std::vector<int32_t>& vec_id);

    // Appends the stored children of a parent (-1: the roots) whose node
    // type has a class, logging the others once; remembers the types read.
    void KnownChildren(std::vector<int32_t>& vec_child, int32_t n_parent_id);
    // Inside a load: the chosen units of the items among a parent's
    // children, in one query, for the items made next.
    void ReadChildUnits(int32_t n_parent_id, const std::vector<int32_t>& vec_child);

    // Guards the caches and the statements this accessor runs; the
    // graph may load from several threads.
    std::recursive_mutex m_lock;
    UDBSession* m_pSession;
    std::string m_strName;
    std::map<int32_t, int32_t> m_mapType;
    std::map<int32_t, std::string> m_mapSelect;         // row select per node type
    std::map<std::string, std::string> m_mapEdgeSelect; // row select per edge table
    std::set<int32_t> m_setReported;
    // Read ahead inside the load transaction BeginLoad opened: the chosen
    // unit (-1: none) per item about to be made, and the children found to
    // have no child rows; each used once.
    bool m_bInLoad = false;
    std::map<int32_t, int32_t> m_mapReadUnit;
    std::set<int32_t> m_setChildless;
};
