#include "UMenuItemSpec.h"

UMenuItemSpec::UMenuItemSpec(int funcId) : UMenuElemSpec(nullptr), mFuncId(funcId)
{
}

UMenuItemSpec::UMenuItemSpec(const UMenuItemSpec& other) : UMenuElemSpec(other), mFuncId(other.mFuncId)
{
}

UMenuItemSpec::~UMenuItemSpec() = default;
