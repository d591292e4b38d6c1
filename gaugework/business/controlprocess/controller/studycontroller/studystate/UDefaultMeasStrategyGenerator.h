#pragma once

#include "UDefaultMeasStrategy.h"

class GAUGEWORK_EXPORT UDefaultMeasStrategyGenerator
{
public:
    // A new strategy of the kind; null (with an assertion) for any other.
    static UDefaultMeasStrategy* CreateDefaultMeasStrategy(UDefaultMeasStrategy::UDefaultStrategy e_strategy);
    // The kind a study gets from parameter 5 of its op.
    static UDefaultMeasStrategy::UDefaultStrategy StrategyOfStudy(int32_t n_study_id);
};
