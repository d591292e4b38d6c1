#include "UMeasDAG.h"

#include "UMeasDAGDataAccessor.h"
#include "UMeasDAGNode.h"

#include <climits>

UMeasDAG::UMeasDAG(UDAGDataAccessor* p_accessor) : UPersistDAG(p_accessor) {}

void UMeasDAG::LoadChildren(UPersistDAGData* p_node)
{
    // Every child access asks to load; only the first one of a list reads.
    // The record of lists read only spares transactions: the base class
    // still decides what to read.
    const int32_t n_key = p_node != nullptr ? p_node->GetNodeId() : INT32_MIN;
    {
        std::lock_guard<std::mutex> lock(m_loadedLock);
        if (m_setLoaded.count(n_key) != 0)
        {
            UPersistDAG::LoadChildren(p_node);
            return;
        }
    }
    // Measured items and place holders have no children as a rule: one
    // query, so a transaction around it would only cost.
    auto is_leaf = [](const UPersistDAGData* p) {
        const int32_t n_type = p != nullptr ? p->GetNodeType() : -1;
        return n_type == MEAS_NODE_MEAS_ITEM_STD || n_type == MEAS_NODE_MEAS_ITEM_CUSTOM ||
               n_type == MEAS_NODE_PAT_INFO_ITEM_STD || n_type == MEAS_NODE_MEAS_ITEM_STD_26 ||
               n_type == MEAS_NODE_PLACE_HOLDER_OP;
    };
    auto* p_accessor = is_leaf(p_node) ? nullptr : dynamic_cast<UMeasDAGDataAccessor*>(GetAcessor());
    const bool b_opened = p_accessor != nullptr && p_accessor->BeginLoad();
    UPersistDAG::LoadChildren(p_node);
    {
        std::lock_guard<std::mutex> lock(m_loadedLock);
        m_setLoaded.insert(n_key);
    }
    // The leaf children's own lists (empty as a rule) are read while the
    // transaction is open: outside it each of those single queries would
    // take and drop the database lock on its own.
    if (b_opened && p_node != nullptr)
        for (int32_t i = 0; i < p_node->GetChildsNum(); ++i)
            if (UPersistDAGData* p_child = p_node->GetChildData(i); is_leaf(p_child))
                LoadChildren(p_child);
    if (p_accessor != nullptr)
        p_accessor->EndLoad(b_opened);
}

const char* UMeasDAG::GetUniqueNameById(int32_t n_id)
{
    auto* p_node = dynamic_cast<UMeasDAGNode*>(SearchNode(n_id));
    m_strName = p_node != nullptr ? p_node->GetUniqueName() : "";
    return m_strName.c_str();
}

bool UMeasDAG::IsMeasItemId(int32_t n_id)
{
    const int32_t n_type = GetNodeTypeById(n_id);
    return n_type >= MEAS_NODE_MEAS_ITEM_STD && n_type <= MEAS_NODE_ELAS_CALC_ITEM_STD;
}

int32_t UMeasDAG::GetNodeTypeById(int32_t n_id)
{
    UPersistDAGData* p_node = SearchNode(n_id);
    return p_node != nullptr ? p_node->GetNodeType() : -1;
}

bool UMeasDAG::CanBeDelete(int32_t n_node_id)
{
    UDAGDataAccessor* p_accessor = GetAcessor();
    if (p_accessor != nullptr && !UMeasDAGNode::IsKnownType(p_accessor->GetDAGNodeType(n_node_id)))
        return false;
    return UPersistDAG::CanBeDelete(n_node_id);
}
