#pragma once

#include "UFetchStrategy.h"

// Calculation ops are assigned sub op by sub op; as a whole they match
// nothing.
class GAUGEWORK_EXPORT UCompositeItemFetchStrategy : public UFetchStrategy
{
public:
    using UFetchStrategy::UFetchStrategy;
    UCompositeItemFetchStrategy(const UCompositeItemFetchStrategy&) = default;
    UCompositeItemFetchStrategy& operator=(const UCompositeItemFetchStrategy&) = default;
    ~UCompositeItemFetchStrategy() override = default;

    void Fetch(std::vector<UUnivMeasData>&, std::vector<UUnivMeasData>&) override {}
};
