#include "UTouchPadClickResApplicant.h"

#include "UMessage.h"
#include "UObject.h"
#include "UTouchPadClickResUserInfo.h"

UTouchPadClickResApplicant::UTouchPadClickResApplicant(UObject* owner, int managerId)
    : UResourceApplicant(owner, "IMGREVIEWCLICK")
{
    m_nResManagerId = managerId;
}

UTouchPadClickResApplicant::UTouchPadClickResApplicant(const UTouchPadClickResApplicant& other) = default;

UTouchPadClickResApplicant& UTouchPadClickResApplicant::operator=(const UTouchPadClickResApplicant& other) = default;

UTouchPadClickResApplicant::~UTouchPadClickResApplicant() = default;

ResourceCaptureResult UTouchPadClickResApplicant::CaptureClickRes(ResApplicantPRI priority,
                                                                  MSG_DESTINATION destination)
{
    UTouchPadClickResUserInfo request(this, priority, false);
    request.m_Destination = destination;
    return OnCaptureRes(request);
}

void UTouchPadClickResApplicant::OnDispatch(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_TAP && Context() != nullptr)
        Context()->HandleSyncMessage(msg);
}
