#pragma once

#include "UAutoItemStrategy.h"

// The automatic search for left-ventricle menus: diastole and systole
// items alternate before the search goes on after them.
class GAUGEWORK_EXPORT ULVAutoItemStrategy : public UAutoItemStrategy
{
public:
    ULVAutoItemStrategy() : UAutoItemStrategy(LV_AUTO_ITEM_STRATEGY) {}
    UDefaultMeasStrategy* Clone() override;
    int32_t CorrectNextItem(int32_t n_op_id, std::vector<int32_t>* p_finished,
                            std::vector<UMeasItemInfo>* p_items) override;

    // Ids of the menu's LV entries by phase, in table order; the M-mode
    // tables serve when the menu has no 2-D LV entries. Always true.
    static bool GetMenuLVItem(const std::vector<UMeasItemInfo>* p_items, std::vector<int32_t>& vec_diastole,
                              std::vector<int32_t>& vec_systole);

    static const int32_t s_Diastole[5];
    static const int32_t s_Systole[5];
    static const int32_t s_DiastoleM[5];
    static const int32_t s_SystoleM[5];

    bool m_bDiastoleMet = false;
    bool m_bSystoleMet = false;

protected:
    int32_t FindNextIndex(int32_t n_index, const std::vector<UMeasItemInfo>* p_items) override;
    using UAutoItemStrategy::FindNextIndex;
};
