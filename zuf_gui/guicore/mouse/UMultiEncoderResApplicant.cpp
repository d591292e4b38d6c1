/*
 * Bundles a capture wish for the encoders into a request for the base class, and passes the
 * messages that come back to HandleMessage.
 */
#include "UMultiEncoderResApplicant.h"

#include "MultiEncoderResUserInfo.h"

UMultiEncoderResApplicant::UMultiEncoderResApplicant(UObject* context, int managerId)
    : UResourceApplicant(context, "MULTIENCODER")
{
    m_nResManagerId = managerId;
}

UMultiEncoderResApplicant::UMultiEncoderResApplicant(const UMultiEncoderResApplicant& other) = default;

UMultiEncoderResApplicant::~UMultiEncoderResApplicant() = default;

// Takes ownership of both strategies: the request is a local object, so they are gone when this
// returns. Pass objects made with new, do not use them afterwards, and do not give the same one to
// two calls.
ResourceCaptureResult UMultiEncoderResApplicant::CaptureRes(ResApplicantPRI priority,
                                                            UMultiEncoderAcceleratorstrategy* accelerator,
                                                            UMultiEncoderDispatchStrategy* dispatch)
{
    // The request's destructor deletes both strategies.
    MultiEncoderResUserInfo request;
    request.m_pApplicant = this;
    request.m_nPriority = priority;
    request.m_bRefuse = false;
    request.m_pAccelerator = accelerator;
    request.m_pDispatchStrategy = dispatch;
    return OnCaptureRes(request);
}

void UMultiEncoderResApplicant::OnDispatch(UMessage* msg)
{
    HandleMessage(msg);
}
