#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UMeasItemInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasOpDef;
class UMeasCompositeOpDef;
class UMeasStudyDesc;

// Keeps the flags of a study menu's entries up to date (measured, all done,
// enabled, ruler) and tells the measurement menus about every change
// through published messages.
class GAUGEWORK_EXPORT UMeasStudyDescTool
{
public:
    static void UpdateMenuDescQualifier(UMeasStudyDesc* p_desc, const std::vector<int32_t>& vec_op_ids);
    static void SetMenuDescPwMeasProp(UMeasStudyDesc* p_desc, MEAS_VIEW_TYPE e_view_type);
    // The study's default op becomes the menu's default (and remembered)
    // entry; false when the study names none or the menu lacks it.
    static bool SetDefaultItem(UMeasCompositeOpDef* p_op, UMeasStudyDesc& desc);
    // The measured pass, then the all-done pass.
    static void RefreshMeasuredFlag(UMeasStudyDesc* p_desc, int32_t n_study_id);
    // The enabled pass, then the ruler pass, for a view-type mask.
    static void RefreshEnabledFlag(UMeasStudyDesc* p_desc, int32_t n_img_type, int32_t n_parent_id);
    static bool HasUsableItem(const std::vector<UMeasItemInfo>& vec_items, int32_t n_img_type);

private:
    static void UpdateMeasuredFlag(std::vector<UMeasItemInfo>& vec_items, int32_t n_parent_id);
    static bool UpdateMeasAllDoneFlag(UMeasItemInfo& item, std::vector<UMeasItemInfo>& vec_sub_items,
                                      int32_t n_parent_id);
    static bool UpdateMeasQualItemFlag(UBaseMeasOpDef* p_op, int32_t n_parent_id);
    static bool UpdateSingleQualItemFlag(UBaseMeasOpDef* p_op, const std::string& str_qualifier, int32_t n_code,
                                         int32_t n_parent_id);
    static std::string GetQualifierString(int32_t n_loc, int32_t n_dist);
    static void SetMeasuredFlag(int32_t n_id, int32_t n_parent_id, bool b_flag);
    static void SetEnabledFlag(int32_t n_id, int32_t n_parent_id, bool b_flag);
    static void UpdateEnabledFlag(std::vector<UMeasItemInfo>& vec_items, int32_t n_img_type, int32_t n_parent_id);
    static void UpdateRulerInfo(std::vector<UMeasItemInfo>& vec_items, int32_t n_img_type);
};
