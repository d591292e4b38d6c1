/*
 * Collects items, sub ops and studies from the definition graph into plain lists or single
 * pointers. The node type range decides what counts as an item, and the study search builds on
 * SubOps. The pointers returned still belong to the graph.
 */
#include "UPresetDefGraphTools.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"

bool UPresetDefGraphTools::IsItemNodeType(int32_t n_type)
{
    // Relies on the enum order: a new item node type must be placed between these two ends to be
    // recognised.
    return n_type >= MEAS_NODE_MEAS_ITEM_STD && n_type <= MEAS_NODE_ELAS_CALC_ITEM_STD;
}

UBaseMeasItemDefEx* UPresetDefGraphTools::FindItem(int32_t n_id)
{
    UMeasDAG* p_dag = UMeasDefManagerEx::GetInstance()->GetDAG();
    UPersistDAGData* p_node = p_dag != nullptr ? p_dag->SearchNode(n_id) : nullptr;
    return p_node != nullptr && IsItemNodeType(p_node->GetNodeType()) ? dynamic_cast<UBaseMeasItemDefEx*>(p_node)
                                                                       : nullptr;
}

std::vector<UBaseMeasOpDef*> UPresetDefGraphTools::SubOps(UMeasCompositeOpDef* p_parent, int32_t n_mask, bool b_all)
{
    std::vector<UBaseMeasOpDef*> vec_ops;
    if (p_parent == nullptr)
        return vec_ops;
    UMeasCompositeOpDef::SubOpIterator it(p_parent, n_mask, b_all);
    while (it.Next())
        vec_ops.push_back(it.Current());
    return vec_ops;
}

std::vector<UBaseMeasItemDefEx*> UPresetDefGraphTools::ResultItems(UBaseMeasOpDef* p_op)
{
    std::vector<UBaseMeasItemDefEx*> vec_items;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        vec_items.push_back(it.CurrTarget());
    return vec_items;
}

std::vector<UBaseMeasItemDefEx*> UPresetDefGraphTools::ItemChildren(UPersistDAGData* p_node)
{
    std::vector<UBaseMeasItemDefEx*> vec_items;
    // The null test comes first in the condition, so a null node yields an empty list.
    for (int32_t i = 0; p_node != nullptr && i < p_node->GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = p_node->GetChildData(i);
        // The type range is what justifies the unchecked cast.
        if (p_child != nullptr && IsItemNodeType(p_child->GetNodeType()))
            vec_items.push_back(static_cast<UBaseMeasItemDefEx*>(p_child));
    }
    return vec_items;
}

UMeasCompositeOpDef* UPresetDefGraphTools::FindOwnerStudy(UMeasCompositeOpDef* p_top, int32_t n_op_id)
{
    if (p_top == nullptr)
        return nullptr;
    if (p_top->HasSubOp(n_op_id))
        return p_top;
    // The OP_STUDY mask is what allows the cast to a composite op. If p_top holds studies A and B
    // and the op lies directly in B, p_top is asked first, then A with everything below it, then
    // B, which is returned.
    for (UBaseMeasOpDef* p_sub : SubOps(p_top, UBaseMeasOpDef::OP_STUDY, true))
        if (UMeasCompositeOpDef* p_found = FindOwnerStudy(static_cast<UMeasCompositeOpDef*>(p_sub), n_op_id))
            return p_found;
    return nullptr;
}
