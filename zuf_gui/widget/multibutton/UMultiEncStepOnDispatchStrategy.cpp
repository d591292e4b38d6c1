#include "UMultiEncStepOnDispatchStrategy.h"

#include "UMessage.h"
#include "UObject.h"

UMultiEncStepOnDispatchStrategy::~UMultiEncStepOnDispatchStrategy() = default;

UMultiEncoderDispatchStrategy* UMultiEncStepOnDispatchStrategy::Clone()
{
    return new UMultiEncStepOnDispatchStrategy(*this);
}

bool UMultiEncStepOnDispatchStrategy::Dispatch(UMessage* msg)
{
    if (msg == nullptr)
        return false;
    UObject* receiver = msg->ReceiverObject();
    const long long steps = msg->LParam;
    if (receiver == nullptr || steps <= 0)
        return false;
    for (long long i = 0; i < steps; ++i)
    {
        msg->LParam = 1;
        receiver->HandleMessage(msg);
        if (mRepaintEachStep)
            receiver->SendSyncMessage(ID_SCREEN, MSG_REPAINT_NOW, 0, 0);
    }
    return true;
}
