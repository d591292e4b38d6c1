#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UMeasCompositeOpDef;
class UPersistDAGData;

// Small questions over the definition graph that the preset pages, panels
// and the wizard share. The lists are collected before the caller changes
// anything: a change of an op's children stops every walk over them.
class GAUGEWORK_EXPORT UPresetDefGraphTools
{
public:
    UPresetDefGraphTools() = delete;

    static bool IsItemNodeType(int32_t n_type);
    // A node of the graph by id, accepted only when it is an item.
    static UBaseMeasItemDefEx* FindItem(int32_t n_id);
    // The sub ops of a composite op whose kind meets the mask (every
    // position with b_all, else the usable ones).
    static std::vector<UBaseMeasOpDef*> SubOps(UMeasCompositeOpDef* p_parent, int32_t n_mask, bool b_all);
    // The items of a measure op's results, in order.
    static std::vector<UBaseMeasItemDefEx*> ResultItems(UBaseMeasOpDef* p_op);
    // The children of a node that are items.
    static std::vector<UBaseMeasItemDefEx*> ItemChildren(UPersistDAGData* p_node);
    // The study below the composite op (depth first over its sub ops in
    // order, the op itself first) that directly holds the op; null when
    // none does.
    static UMeasCompositeOpDef* FindOwnerStudy(UMeasCompositeOpDef* p_top, int32_t n_op_id);
};
