#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UBaseMeasOpDef;
class UCascadingMenuData;
class UElemPackagetData;
class UMeasItemInfo;
class UMeasStudyDesc;
class UParamToStr;
class UTitleData;

// Turns the descriptor of a study into the data of the measurement soft
// menu: a header with the study's caption, the qualifier parameters and
// the navigation to other packages or views, and the study's entries,
// each backed by a function item of the function package. One factory
// builds one study; sub-studies get factories of their own.
class GAUGEWORK_EXPORT UMeasMenuSpecFactory
{
public:
    // The whole menu of a study; the function package is reset first, so
    // function ids are stable within one menu only.
    static UCascadingMenuData* CreateMenuData(int32_t n_study_id, UMeasStudyDesc* p_desc, bool b_meas_menu,
                                              bool b_with_navigation);
    // The header of the measurement touch page: the view caption, the other
    // views of the study and the qualifier parameters.
    static UTitleData* CreateTouchTitleData(UMeasStudyDesc* p_desc);
    // The formatter of a parameter function id of the host; null for a
    // parameter without one. Shared, never freed by the caller.
    static const UParamToStr* GetParamToStr(int32_t n_func_id);

    static constexpr int32_t s_nMaxItemsPerStudy = 1000;

private:
    UMeasMenuSpecFactory(int32_t n_study_id, bool b_meas_menu, UMeasStudyDesc* p_desc, std::vector<int32_t> vec_route);

    static UElemPackagetData* CreatePackageNaviItems(UMeasStudyDesc* p_desc, int32_t n_study_id);
    static UElemPackagetData* CreateQualifierItems(UMeasStudyDesc* p_desc);
    static const char* ViewCaption(int32_t n_view);

    void BuildItems(UElemPackagetData* p_package, std::vector<UMeasItemInfo>& vec_items);
    void BuildCommandEntry(UElemPackagetData* p_package, const UMeasItemInfo& item, int32_t n_msg_in,
                           int32_t n_wparam);
    void BuildSubStudyEntry(UElemPackagetData* p_package, const UMeasItemInfo& item, bool b_expanded);
    void BuildBladderEntry(UElemPackagetData* p_package, const UMeasItemInfo& item);
    void BuildOpItem(UElemPackagetData* p_package, const UMeasItemInfo& item, UBaseMeasOpDef* p_op);
    void BuildPlainOpEntry(UElemPackagetData* p_package, const UMeasItemInfo& item, UBaseMeasOpDef* p_op);
    void BuildChoiceEntry(UElemPackagetData* p_package, const UMeasItemInfo& item, int32_t n_msg_in,
                          int32_t n_header_wparam, const std::vector<int32_t>& vec_values,
                          const std::vector<const char*>& vec_texts, int32_t n_current);
    // Registers the study's command item for the item id at the next index
    // of this study; -1 (and nothing counted) at the limit or when the
    // package refuses it.
    int32_t Register(int32_t n_msg_in, int32_t n_item_id, int32_t n_wparam, const char* sz_caption,
                     unsigned char n_state, bool& b_limit);
    // p_op is the item's definition.
    static bool IsLeftOutOp(const UMeasItemInfo& item, UBaseMeasOpDef* p_op);

    int32_t m_nStudyId;
    bool m_bMeasMenu;
    UMeasStudyDesc* m_pDesc;
    int32_t m_nItemCount = 0;
    int32_t m_nLimit = s_nMaxItemsPerStudy;
    int32_t m_nVisited = 0;
    std::vector<int32_t> m_vecRoute;
};
