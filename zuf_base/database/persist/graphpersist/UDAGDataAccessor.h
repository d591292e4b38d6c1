#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UPersistDAGData;
class UPersistDAGEdge;
class UString;
struct UTableDef;
struct UTableFieldDef;

// The client's description of a stored graph: it knows the tables, answers
// the graph's questions about stored children, parents and roots, and makes
// node objects of the right classes. The base class knows nothing: it makes
// plain nodes and finds no rows.
class ZUF_BASE_EXPORT UDAGDataAccessor
{
public:
    UDAGDataAccessor();
    virtual ~UDAGDataAccessor();

    UDAGDataAccessor(const UDAGDataAccessor&) = delete;
    UDAGDataAccessor& operator=(const UDAGDataAccessor&) = delete;

    virtual UPersistDAGData* CreateNode(int32_t n_node_id);
    virtual UPersistDAGData* CreateNodeByType(int32_t n_node_id, int32_t n_node_type);
    virtual int32_t GetDAGNodeType(int32_t n_node_id);
    // Appends the ids of the stored children of a parent, in child order
    // (parent -1: the roots).
    virtual void GetDAGChildren(std::vector<int32_t>& vec_child, int32_t n_parent_id);
    // Fills the attributes of an edge from its own row.
    virtual bool GetDAGEdge(int32_t n_parent_id, int32_t n_child_id, UPersistDAGEdge* p_edge);
    virtual void GetRootNodes(std::vector<int32_t>& vec_root);
    // True when the node has a stored parent row; the parent id (-1 for a
    // root) is written to `n_parent_id`.
    virtual bool HasDAGEdge(int32_t n_node_id, int32_t& n_parent_id);

    // Queries of the measurement graph; the base class finds nothing.
    virtual void GetItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id);
    virtual void GetMeasItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id);
    virtual void GetCalcItemIdSet(int32_t n_id, std::vector<int32_t>& vec_id);
    virtual void GetRefIdSet4CalcItem(int32_t n_id, std::vector<int32_t>& vec_id);
    virtual void GetOpListByRefItem(int32_t n_id, std::vector<int32_t>& vec_id);
    virtual int32_t GetCalcMethod(int32_t n_id);
    virtual int32_t GetMeasMethod(int32_t n_id);
    virtual int32_t GetIdByUniqueName(const UString& str_name);
    virtual int32_t GetIdByUniqueName(const char* sz_name);
    virtual const char* GetUniqueNameById(int32_t n_id);
    virtual void GetCalcIdSetByRefId(int32_t n_id, std::vector<int32_t>& vec_id);

    // Extra work of the owning program when a node row is written or deleted.
    virtual bool SaveNodeExtra(UPersistDAGData* p_node);
    virtual bool DeleteNodeExtra(UPersistDAGData* p_node);

    // The map table: its first column is the parent id, its second the child id.
    virtual const UTableDef* GetDAGTableDef();
    virtual const UTableFieldDef* GetDAGParentIDFieldDef();
    virtual const UTableFieldDef* GetDAGNodeIDFieldDef();

    // A node object for a stored node: not loaded, nothing changed.
    UPersistDAGData* CreateUnLoadedNode(int32_t n_node_id);
};
