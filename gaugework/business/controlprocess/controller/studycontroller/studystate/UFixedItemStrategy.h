/*
 * Only tags the strategy kind; SelectItem stays the base's, which proposes nothing.
 */
#pragma once

#include "UDefaultMeasStrategy.h"

class GAUGEWORK_EXPORT UFixedItemStrategy : public UDefaultMeasStrategy
{
public:
    UFixedItemStrategy() : UDefaultMeasStrategy(FIXED_ITEM_STRATEGY) {}
    UDefaultMeasStrategy* Clone() override;
};
