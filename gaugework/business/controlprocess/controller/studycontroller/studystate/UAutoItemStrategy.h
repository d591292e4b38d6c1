#pragma once

#include "UDefaultMeasStrategy.h"

// Proposes the next usable entry of the menu after the one started.
class GAUGEWORK_EXPORT UAutoItemStrategy : public UDefaultMeasStrategy
{
public:
    UAutoItemStrategy() : UDefaultMeasStrategy(AUTO_ITEM_STRATEGY) {}
    UDefaultMeasStrategy* Clone() override;
    bool IsNextStrategy() const override { return true; }
    int32_t SelectItem(int32_t n_item_id, const std::vector<UMeasItemInfo>* p_items, RULER_TYPE e_ruler) override;

    static bool IsSpecialOp(int32_t n_item_id, RULER_TYPE e_ruler);
    // Enabled and not skipped.
    static bool IsUsable(const UMeasItemInfo& item);
    // Usable and (b_ruler83 ? ruler 83 : any other ruler).
    static bool IsMatchItem(const UMeasItemInfo& item, bool b_ruler83);

protected:
    explicit UAutoItemStrategy(UDefaultStrategy e_strategy) : UDefaultMeasStrategy(e_strategy) {}
    virtual int32_t FindNextIndex(int32_t n_index, const std::vector<UMeasItemInfo>* p_items);
    virtual int32_t FindNextIndex(int32_t n_index, const std::vector<UMeasItemInfo>* p_items, bool b_ruler83);
    // First usable entry among [n_from, n_to), or -1.
    static int32_t FirstUsable(const std::vector<UMeasItemInfo>* p_items, int32_t n_from, int32_t n_to);
};
