#pragma once

#include "UMouseAcceleratorStrategy.h"

// Delivers every move as it came.
class ZUF_GUI_EXPORT UUnchangeMouseAcceleratorStrategy : public UMouseAcceleratorStrategy
{
public:
    UUnchangeMouseAcceleratorStrategy() = default;
    UUnchangeMouseAcceleratorStrategy(const UUnchangeMouseAcceleratorStrategy&) = default;

    void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) override;
    UMouseAcceleratorStrategy* Clone() override;
};
