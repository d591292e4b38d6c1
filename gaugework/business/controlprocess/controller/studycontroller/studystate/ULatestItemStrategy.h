/*
 * Declares the strategy that answers with the started item's own entry, or with -1 when its op is
 * special.
 */
#pragma once

#include "UDefaultMeasStrategy.h"

// Proposes the entry just started again.
class GAUGEWORK_EXPORT ULatestItemStrategy : public UDefaultMeasStrategy
{
public:
    ULatestItemStrategy() : UDefaultMeasStrategy(LATEST_ITEM_STRATEGY) {}
    UDefaultMeasStrategy* Clone() override;
    int32_t SelectItem(int32_t n_item_id, const std::vector<UMeasItemInfo>* p_items, RULER_TYPE e_ruler) override;

    // Static and independent of the menu, so it can be asked without a strategy object.
    static bool IsSpecialOp(int32_t n_item_id, RULER_TYPE e_ruler);
};
