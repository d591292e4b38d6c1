#include "UTouchPadPanResApplicant.h"

#include "UMessage.h"
#include "UObject.h"
#include "UTouchPadPanResUserInfo.h"

UTouchPadPanResApplicant::UTouchPadPanResApplicant(UObject* owner, int managerId)
    : UResourceApplicant(owner, "IMGREVIEWPAN")
{
    m_nResManagerId = managerId;
}

UTouchPadPanResApplicant::UTouchPadPanResApplicant(const UTouchPadPanResApplicant& other) = default;

UTouchPadPanResApplicant& UTouchPadPanResApplicant::operator=(const UTouchPadPanResApplicant& other) = default;

UTouchPadPanResApplicant::~UTouchPadPanResApplicant() = default;

ResourceCaptureResult UTouchPadPanResApplicant::CapturePanRes(ResApplicantPRI priority, MSG_DESTINATION destination,
                                                              const UString& name, bool listed)
{
    UTouchPadPanResUserInfo request(this, priority, false);
    request.m_Destination = destination;
    request.m_Name = name;
    request.m_bListed = listed;
    return OnCaptureRes(request);
}

void UTouchPadPanResApplicant::OnDispatch(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_PAN && Context() != nullptr)
        Context()->HandleSyncMessage(msg);
}
