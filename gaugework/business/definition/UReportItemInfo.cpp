#include "UReportItemInfo.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"

int32_t UReportItemInfo::GetItemType(int32_t n_id)
{
    UMeasDefManagerEx* p_mgr = UMeasDefManagerEx::GetInstance();
    if (UBaseMeasRptStudyDef* p_study = p_mgr->GetReportStudyDef(n_id))
        return p_study->GetNodeType() == MEAS_NODE_RPT_STUDY_CUSTOM ? RPT_ITEM_STUDY | RPT_ITEM_CUSTOM : RPT_ITEM_STUDY;
    if (UBaseMeasItemDefEx* p_item = p_mgr->GetItemById(n_id))
    {
        const int32_t n_type = p_item->GetType();
        if ((n_type & UBaseMeasItemDefEx::ITEM_MEAS) != 0)
            return RPT_ITEM_RESULT | RPT_ITEM_MEAS;
        if ((n_type & UBaseMeasItemDefEx::ITEM_CALC) != 0)
            return RPT_ITEM_RESULT | RPT_ITEM_CALC;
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
