#include "UIfPageLoad.h"

#include "UIfPageDrawThreadManager.h"
#include "UIfPageLoadThread.h"
#include "UMessage.h"
#include "UZufGuiConfigManager.h"
#include "ULayoutInfoFileParser.h"

UIfPageLoad::UIfPageLoad(UObject* parent, int id) : UObject(parent, id)
{
    SubscribeMessage(UIfPageDrawThreadManager::MSG_PAGE_THREAD_END);
}

UIfPageLoad::~UIfPageLoad()
{
    UnSubscribeMessage(UIfPageDrawThreadManager::MSG_PAGE_THREAD_END);
    Stop();
}

void UIfPageLoad::StartLoad(int page)
{
    // A thread whose run has ended, or is ending, takes no new page (its end
    // message may still be on its way): a new run loads it.
    if (m_pThread != nullptr && (m_pThread->IsDone() || !m_pThread->TakePage(page)))
        Stop();
    if (m_pThread == nullptr)
    {
        // Read here, on the main task, for the thread's walks.
        ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
        m_pThread = new UIfPageLoadThread(layout != nullptr ? layout->GetKeyValue("ScreenDPI_Width") : 0);
        m_pThread->SetCurrentPage(page);
        m_pThread->Start("UIfPageLoadThread", 0);
    }
    m_nLastPage = page;
}

void UIfPageLoad::Stop()
{
    if (m_pThread == nullptr)
        return;
    m_pThread->Stop();
    m_pThread->End();
    delete m_pThread;
    m_pThread = nullptr;
}

void UIfPageLoad::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == UIfPageDrawThreadManager::MSG_PAGE_THREAD_END)
    {
        if (m_pThread != nullptr && m_pThread->IsDone())
            Stop();
        return;
    }
    UObject::HandleSyncMessage(msg);
}
