/*
 * Classifies a definition id by asking the definition manager for a report study, then an item,
 * then an op, and turns the first hit into type bits. The naming and the sub-item filter both
 * build on that classification.
 */
#include "UReportItemInfo.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"

int32_t UReportItemInfo::GetItemType(int32_t n_id)
{
    UMeasDefManagerEx* p_mgr = UMeasDefManagerEx::GetInstance();
    // Studies are tried first, so an id known as a study is never looked up as an item. A custom
    // one yields 4 | 8 = 12.
    if (UBaseMeasRptStudyDef* p_study = p_mgr->GetReportStudyDef(n_id))
        return p_study->GetNodeType() == MEAS_NODE_RPT_STUDY_CUSTOM ? RPT_ITEM_STUDY | RPT_ITEM_CUSTOM : RPT_ITEM_STUDY;
    if (UBaseMeasItemDefEx* p_item = p_mgr->GetItemById(n_id))
    {
        const int32_t n_type = p_item->GetType();
        if ((n_type & UBaseMeasItemDefEx::ITEM_MEAS) != 0)
            return RPT_ITEM_RESULT | RPT_ITEM_MEAS;
        if ((n_type & UBaseMeasItemDefEx::ITEM_CALC) != 0)
            return RPT_ITEM_RESULT | RPT_ITEM_CALC;
        // An item that is neither measured nor calculated ends here, without trying the ops.
        return RPT_ITEM_NONE;
    }
    if (UBaseMeasOpDef* p_op = p_mgr->GetOpItemById(n_id))
    {
        const int32_t n_type = p_op->GetOpType();
        if ((n_type & UBaseMeasOpDef::OP_MEAS) != 0)
            return RPT_ITEM_OP | RPT_ITEM_MEAS;
        if ((n_type & UBaseMeasOpDef::OP_CALC) != 0)
            return RPT_ITEM_OP | RPT_ITEM_CALC;
    }
    return RPT_ITEM_NONE;
}

std::string UReportItemInfo::GetItemName(int32_t n_id)
{
    // The type tells which lookup succeeded, so the same lookup below can be used without a null
    // test.
    const int32_t n_type = GetItemType(n_id);
    UMeasDefManagerEx* p_mgr = UMeasDefManagerEx::GetInstance();
    if ((n_type & RPT_ITEM_STUDY) != 0)
        return p_mgr->GetReportStudyDef(n_id)->GetCaption();
    if ((n_type & RPT_ITEM_RESULT) != 0)
        return p_mgr->GetItemById(n_id)->GetFullName();
    if ((n_type & RPT_ITEM_OP) != 0)
        return p_mgr->GetOpItemById(n_id)->GetFullName();
    return std::string();
}

std::vector<UReportItemInfo::SubItem> UReportItemInfo::GetShownSubItems(UBaseMeasRptStudyDef* p_study)
{
    std::vector<SubItem> vec_items;
    if (p_study == nullptr)
        return vec_items;
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    const int32_t n_count = p_study->GetSubItemCount();
    for (int32_t i = 0; i < n_count; ++i)
    {
        auto* p_child = dynamic_cast<UMeasDAGNode*>(p_study->GetChildData(i));
        if (p_child == nullptr)
            continue;
        const int32_t n_type = GetItemType(p_child->GetNodeId());
        // RPT_ITEM_NONE (0x40) shares no bit with this mask (0x07), while a custom study (12)
        // passes through its study bit.
        if ((n_type & (RPT_ITEM_MEAS | RPT_ITEM_CALC | RPT_ITEM_STUDY)) == 0)
            continue;
        // Without an option manager nothing is hidden.
        if (p_options != nullptr && p_options->IsReportItemBeFilter(p_child))
            continue;
        vec_items.push_back({p_child, n_type});
    }
    return vec_items;
}
