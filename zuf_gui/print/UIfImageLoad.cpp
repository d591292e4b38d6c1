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
    // A thread whose run has ended, or is ending, takes no new page (its end
    // message may still be on its way): a new run looks for the requests.
    if (m_pThread != nullptr && (m_pThread->IsDone() || !m_pThread->TakePage(page)))
        Stop();
    if (m_pThread != nullptr)
        return;
    m_pThread = new UIfImageLoadThread();
    m_pThread->SetCurrentPage(page);
    m_pThread->Start("UIfImageLoadThread", 0);
}

void UIfImageLoad::Stop()
{
    if (m_pThread == nullptr)
        return;
    m_pThread->Stop();
    m_pThread->End();
    delete m_pThread;
    m_pThread = nullptr;
}

void UIfImageLoad::HandleSyncMessage(UMessage* msg)
{
    // Only the end of the thread that is here now: an end message of one
    // stopped before may arrive after a new thread started.
    if (msg != nullptr && msg->Message == UIfPageDrawThreadManager::MSG_IMAGE_THREAD_END)
    {
        if (m_pThread != nullptr && m_pThread->IsDone())
            Stop();
        return;
    }
    UObject::HandleSyncMessage(msg);
}
