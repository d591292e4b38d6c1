#include "UMeasDAG.h"

#include "UMeasDAGNode.h"

UMeasDAG::UMeasDAG(UDAGDataAccessor* p_accessor) : UPersistDAG(p_accessor) {}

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
