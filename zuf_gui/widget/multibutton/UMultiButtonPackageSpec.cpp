#include "UMultiButtonPackageSpec.h"

UMultiButtonPackageSpec::~UMultiButtonPackageSpec() = default;

UMultiButtonPackageSpec* UMultiButtonPackageSpec::Clone() const
{
    return new UMultiButtonPackageSpec(*this);
}
