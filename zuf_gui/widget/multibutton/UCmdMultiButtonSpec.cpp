#include "UCmdMultiButtonSpec.h"

#include "UCmdMultiButton.h"

UCmdMultiButtonSpec::UCmdMultiButtonSpec(int32_t funcId) : UMultiButtonSpec(funcId)
{
}

UCmdMultiButtonSpec::~UCmdMultiButtonSpec() = default;

UCmdMultiButtonSpec* UCmdMultiButtonSpec::Clone() const
{
    return new UCmdMultiButtonSpec(*this);
}

UMultiButtonElem* UCmdMultiButtonSpec::CreateMultiButtonItem()
{
    auto* button = new UCmdMultiButton(GetFuncId());
    button->SetMultiButtonDisplayType(GetMultiButtonDisplayType());
    return button;
}
