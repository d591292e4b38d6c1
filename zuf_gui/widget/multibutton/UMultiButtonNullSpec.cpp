#include "UMultiButtonNullSpec.h"

UMultiButtonNullSpec::UMultiButtonNullSpec() : UMultiButtonSpec(UMultiButtonElem::FUNCID_UNDEF)
{
}

UMultiButtonNullSpec::~UMultiButtonNullSpec() = default;

UMultiButtonNullSpec* UMultiButtonNullSpec::Clone() const
{
    return new UMultiButtonNullSpec(*this);
}
