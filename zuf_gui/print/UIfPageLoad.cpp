/*
 * Keeps the page thread going for the print view. StartLoad first offers the page to the current
 * run and begins a new thread only when the run does not take it; the thread's end message comes
 * back through HandleSyncMessage, which tells the run that it has ended.
 */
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
    // A new run loads the page.
    if (!m_Run.Redirect(page))
    {
        // Read here, on the main task, for the thread's walks.
        ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
        // Without a layout file the thread gets a base resolution of 0.
        m_Run.Begin(new UIfPageLoadThread(layout != nullptr ? layout->GetKeyValue("ScreenDPI_Width") : 0), page,
                    "UIfPageLoadThread");
    }
    m_nLastPage = page;
}

void UIfPageLoad::Stop()
{
    m_Run.Stop();
}

void UIfPageLoad::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == UIfPageDrawThreadManager::MSG_PAGE_THREAD_END)
    {
        m_Run.Ended();
        return;
    }
    UObject::HandleSyncMessage(msg);
}
