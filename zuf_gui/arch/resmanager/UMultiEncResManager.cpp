#include "UMultiEncResManager.h"

#include "MultiEncoderResUserInfo.h"
#include "UMessage.h"
#include "UMultiEncoderAcceleratorstrategy.h"
#include "UMultiEncoderDispatchStrategy.h"
#include "UResourceApplicant.h"

#include <cstdint>

UMultiEncResManager::UMultiEncResManager(UObject* parent, int id)
    : UResManager(parent, id), m_pAccelerator(new UMultiEncoderAcceleratorstrategy)
{
}

UMultiEncResManager::~UMultiEncResManager()
{
    delete m_pAccelerator;
    m_pAccelerator = nullptr;
}

void UMultiEncResManager::SetAcceleratorstrategy(UMultiEncoderAcceleratorstrategy* strategy)
{
    if (strategy == m_pAccelerator)
        return;
    delete m_pAccelerator;
    m_pAccelerator = strategy;
}

void UMultiEncResManager::SetAppChecker(AppChecker checker)
{
    m_pAppChecker = checker;
}

void UMultiEncResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_ENCODER_STEP:
    case MSG_ENCODER_1109:
    case MSG_ENCODER_110A:
        Dispatch(msg);
        return;
    case MSG_RES_CAPTURE:
        if (m_pAppChecker != nullptr)
        {
            const auto* request = reinterpret_cast<const ResUserInfo*>(static_cast<intptr_t>(msg->LParam));
            UObject* context = (request && request->m_pApplicant) ? request->m_pApplicant->Context() : nullptr;
            if (request != nullptr && !m_pAppChecker(context))
            {
                msg->Result = NOT_SHORTLY;
                return;
            }
        }
        break;
    default:
        break;
    }
    UResManager::HandleSyncMessage(msg);
}

bool UMultiEncResManager::IsEncoderMessage(const UMessage& msg)
{
    if (msg.Message == MSG_ENCODER_STEP)
        return msg.WParam == ENCODER_INCREASE || msg.WParam == ENCODER_DECREASE;
    return msg.Message == MSG_ENCODER_1109 || msg.Message == MSG_ENCODER_110A;
}

void UMultiEncResManager::Dispatch(UMessage* msg)
{
    if (msg == nullptr || !HasUser() || !IsEncoderMessage(*msg))
        return;
    const ResUserInfo* user = *m_pCurUser;
    if (user == nullptr)
        return;
    const auto* encoderUser = dynamic_cast<const MultiEncoderResUserInfo*>(user);

    UMultiEncoderAcceleratorstrategy* accelerator =
        (encoderUser && encoderUser->m_pAccelerator) ? encoderUser->m_pAccelerator : m_pAccelerator;
    if (accelerator != nullptr)
        msg->LParam = accelerator->Accelerate(static_cast<int32_t>(static_cast<uint32_t>(msg->LParam)));

    UResourceApplicant* applicant = user->m_pApplicant;
    UObject* context = applicant ? applicant->Context() : nullptr;
    if (context == nullptr)
        return;
    msg->Sender = this;
    msg->SetReceiverObject(context);
    msg->Count = 0;

    if (encoderUser && encoderUser->m_pDispatchStrategy && encoderUser->m_pDispatchStrategy->Dispatch(msg))
        return;
    applicant->Dispatch(msg);
}
