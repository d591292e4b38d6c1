/*
 * Delivers each encoder step count as it came, and clones by plain copy, as there is no state.
 */
#include "UMultiEncoderAcceleratorstrategy.h"

UMultiEncoderAcceleratorstrategy::~UMultiEncoderAcceleratorstrategy() = default;

int UMultiEncoderAcceleratorstrategy::Accelerate(int steps)
{
    return steps;
}

UMultiEncoderAcceleratorstrategy* UMultiEncoderAcceleratorstrategy::Clone()
{
    return new UMultiEncoderAcceleratorstrategy(*this);
}
