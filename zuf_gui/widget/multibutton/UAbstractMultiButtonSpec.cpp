#include "UAbstractMultiButtonSpec.h"

UAbstractMultiButtonSpec::~UAbstractMultiButtonSpec() = default;

UAbstractMultiButtonSpec* UAbstractMultiButtonSpec::Clone() const
{
    return nullptr;
}
