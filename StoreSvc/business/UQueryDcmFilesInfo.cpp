#include "UQueryDcmFilesInfo.h"

#include "UStrLogItem.h"
#include "USysLog.h"
#include "UThreadStarts.h"

#include <algorithm>

namespace
{
std::mutex s_InstanceLock;
UQueryDcmFilesInfo* s_pInstance = nullptr;
} // namespace

UQueryDcmFilesInfo* UQueryDcmFilesInfo::GetInstance()
{
    std::lock_guard<std::mutex> lock(s_InstanceLock);
    if (s_pInstance == nullptr)
        s_pInstance = new UQueryDcmFilesInfo;
    return s_pInstance;
}

void UQueryDcmFilesInfo::DestroyInstance()
{
    UQueryDcmFilesInfo* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_InstanceLock);
        instance = s_pInstance;
        s_pInstance = nullptr;
    }
    delete instance;
}

UQueryDcmFilesInfo::UQueryDcmFilesInfo() : QObject(nullptr) {}

UQueryDcmFilesInfo::~UQueryDcmFilesInfo()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (UQueryDcmFilesInfoThread* thread : m_lstThreads)
        delete thread;
    m_lstThreads.clear();
}

void UQueryDcmFilesInfo::Query(const char* request, UQueryDcmFilesInfoThread::ResultCallback callback)
{
    auto* thread = new UQueryDcmFilesInfoThread(request, callback);
    connect(thread, &QThread::finished, this, &UQueryDcmFilesInfo::onQueryFinished);
    bool started = false;
    {
        // Started under the lock, which onQueryFinished takes before it
        // deletes a thread that ended: the thread is still there to ask.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_lstThreads.push_back(thread);
        if (UThreadStarts::Allowed(kThreadPlace))
        {
            thread->start(QThread::InheritPriority);
            // A thread that could not be made is neither running nor
            // finished.
            started = thread->isRunning() || thread->isFinished();
        }
        if (!started)
            m_lstThreads.remove(thread);
    }
    if (started)
        return;
    // The host still gets its answer: here, on its own thread.
    USysLog::Instance()->Error("velmora.StoreSvc",
                               UStrLogItem("UQueryDcmFilesInfo, no thread for a query: answered on the caller's "
                                           "thread"));
    thread->Answer();
    delete thread;
}

void UQueryDcmFilesInfo::onQueryFinished()
{
    auto* finished = qobject_cast<UQueryDcmFilesInfoThread*>(sender());
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = std::find(m_lstThreads.begin(), m_lstThreads.end(), finished);
    if (it == m_lstThreads.end())
        return;
    m_lstThreads.erase(it);
    // The thread has left run; its destructor waits for the rest of its exit.
    delete finished;
}
