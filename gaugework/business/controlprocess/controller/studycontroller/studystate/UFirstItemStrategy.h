/*
 * Only tags the strategy kind; SelectItem stays the base's, which proposes nothing.
 */
#pragma once

#include "UDefaultMeasStrategy.h"

class GAUGEWORK_EXPORT UFirstItemStrategy : public UDefaultMeasStrategy
{
public:
    UFirstItemStrategy() : UDefaultMeasStrategy(FIRST_ITEM_STRATEGY) {}
    UDefaultMeasStrategy* Clone() override;
};
