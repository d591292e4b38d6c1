#include "UUnchangeMouseAcceleratorStrategy.h"

void UUnchangeMouseAcceleratorStrategy::CalcMouseMove(short dx, short dy, short& outDx, short& outDy)
{
    outDx = dx;
    outDy = dy;
}

UMouseAcceleratorStrategy* UUnchangeMouseAcceleratorStrategy::Clone()
{
    return new UUnchangeMouseAcceleratorStrategy();
}
