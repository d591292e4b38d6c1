/*
 * Starts, redirects and ends the image loading thread through m_Run, and is subscribed to the
 * thread's end message from construction to destruction.
 */
#include "UIfImageLoad.h"

#include "UIfImageLoadThread.h"
#include "UIfPageDrawThreadManager.h"
#include "UMessage.h"

UIfImageLoad::UIfImageLoad(UObject* parent, int id) : UObject(parent, id)
{
    SubscribeMessage(UIfPageDrawThreadManager::MSG_IMAGE_THREAD_END);
}

UIfImageLoad::~UIfImageLoad()
{
    UnSubscribeMessage(UIfPageDrawThreadManager::MSG_IMAGE_THREAD_END);
    Stop();
}

void UIfImageLoad::StartLoad(int page)
{
    // A new run looks for the requests.
    if (!m_Run.Redirect(page))
        m_Run.Begin(new UIfImageLoadThread(), page, "UIfImageLoadThread");
}

void UIfImageLoad::Stop()
{
    // This can block for a while: the run tests its flag between pictures, so a load under way is
    // finished first.
    m_Run.Stop();
}

void UIfImageLoad::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == UIfPageDrawThreadManager::MSG_IMAGE_THREAD_END)
    {
        m_Run.Ended();
        return;
    }
    UObject::HandleSyncMessage(msg);
}
