/*
 * A strategy that adds only its kind tag and its cloning.
 */
#pragma once

#include "UDefaultMeasStrategy.h"

class GAUGEWORK_EXPORT UNoneItemStrategy : public UDefaultMeasStrategy
{
public:
    UNoneItemStrategy() : UDefaultMeasStrategy(NONE_ITEM_STRATEGY) {}
    UDefaultMeasStrategy* Clone() override;
};
