#include "UHelpBarManagerAlarmee.h"

#include "UHelpBarResManager.h"

UHelpBarManagerAlarmee::UHelpBarManagerAlarmee(UHelpBarResManager* manager)
    : UInterrupt("UHelpBarManagerAlarmee"), mManager(manager), mTarget(nullptr)
{
}

UHelpBarManagerAlarmee::~UHelpBarManagerAlarmee() = default;

void UHelpBarManagerAlarmee::Response()
{
    if (mManager != nullptr && mTarget != nullptr)
    {
        mManager->OnRelease(mTarget, true);
    }
}
