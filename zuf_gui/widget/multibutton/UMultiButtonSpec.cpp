#include "UMultiButtonSpec.h"

UMultiButtonSpec::UMultiButtonSpec(int32_t funcId) : mFuncId(funcId)
{
}

UMultiButtonSpec::~UMultiButtonSpec() = default;

UMultiButtonSpec* UMultiButtonSpec::Clone() const
{
    return new UMultiButtonSpec(*this);
}

UMultiButtonElem* UMultiButtonSpec::CreateMultiButtonItem()
{
    auto* button = new UMultiButtonElem(GetFuncId());
    button->SetMultiButtonDisplayType(GetMultiButtonDisplayType());
    return button;
}
