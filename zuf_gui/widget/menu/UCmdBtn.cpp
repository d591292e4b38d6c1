#include "UCmdBtn.h"

#include "UUiQueue.h"

UCmdBtn::UCmdBtn(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height)
{
}

UCmdBtn::~UCmdBtn() = default;

void UCmdBtn::NotifyParetnOnMouseLBUp(UMessage* msg)
{
    UButton::NotifyParetnOnMouseLBUp(msg);
    if (m_nUiFuncId != kNoUiFunc)
        UUiQueue::PutUi1(m_nUiFuncId, 2, 0);
    // A button whose message was never set has nothing to publish.
    if (m_nPublishMsg != 0)
        PublishMessage(m_nPublishMsg, 0, 0);
}
