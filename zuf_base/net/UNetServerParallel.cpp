#include "UNetServerParallel.h"

#include "UClientSocket.h"
#include "UMutexLock.h"
#include "UResPonseThread.h"
#include "UServerSocket.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cerrno>
#include <cstdio>

namespace
{
constexpr const char* kLogger = "zuvavir.application";
}

UNetServerParallel::UNetServerParallel(int poolSize) : m_nPoolSize(poolSize < 1 ? 1 : poolSize) {}

UNetServerParallel::~UNetServerParallel()
{
    // Stopped here, while StartListen and Response are still this class's.
    Stop();
}

void UNetServerParallel::StartListen()
{
    m_ppPool = new UResPonseThread*[m_nPoolSize]();
    USysLog* log = USysLog::Instance();
    UServerSocket* server = m_pServerSocket;
    log->Info(kLogger, UStrLogItem("UNetServerParallel::StartListen m_pServerSocket=%p, srv_native_sock=%d, "
                                   "m_nState=%d, lasterror=%d",
                                   static_cast<void*>(server), static_cast<int>(server->GetNativeSock()),
                                   m_nState.load(), server->GetLastError()));
    while (m_nState.load() != 0)
    {
        UClientSocket* connection = server->WaitForConnect();
        int error = errno;
        if (server->GetLastError() == USOCK_ACCEPT_FAILED)
        {
            log->Info(kLogger, UStrLogItem("UNetServerParallel::StartListen break, m_nState=%d, lasterror=%d, "
                                           "errno=%d",
                                           m_nState.load(), server->GetLastError(), error));
            break;
        }
        log->Info(kLogger, UStrLogItem("UNetServerParallel::StartListen WaitForConnect passed, pSocket=%p, "
                                       "native_sock=%d, m_nState=%d, lasterror=%d",
                                       static_cast<void*>(connection),
                                       connection ? static_cast<int>(connection->GetNativeSock()) : 0,
                                       m_nState.load(), server->GetLastError()));
        if (connection == nullptr)
        {
            log->Info(kLogger, UStrLogItem("UNetServerParallel::StartListen will be exit, m_nState=%d, lasterror=%d",
                                           m_nState.load(), server->GetLastError()));
            continue;
        }
        int slot = GetAvailableThread();
        if (slot < 0)
        {
            ResponseBusy(connection);
            delete connection;
            continue;
        }
        m_ppPool[slot] = new UResPonseThread(this, connection, new UMutexLock());
        char name[32];
        std::snprintf(name, sizeof(name), "UResPonseThread(%d)", slot);
        m_ppPool[slot]->Start(name, 0);
    }
    ShutDownPool();
}

void UNetServerParallel::ShutDownPool()
{
    for (int i = 0; i < m_nPoolSize; ++i)
    {
        if (m_ppPool[i] == nullptr)
            continue;
        USysLog::Instance()->Info(kLogger, UStrLogItem("UResPonseThread::Stop, m_pClientSocket->Close()"));
        m_ppPool[i]->CloseConnection();
        m_ppPool[i]->End();
        delete m_ppPool[i];
        m_ppPool[i] = nullptr;
    }
    delete[] m_ppPool;
    m_ppPool = nullptr;
}

int UNetServerParallel::GetAvailableThread()
{
    for (int i = 0; i < m_nPoolSize; ++i)
    {
        if (m_ppPool[i] == nullptr)
            return i;
        if (m_ppPool[i]->IsFinish())
        {
            m_ppPool[i]->End();
            delete m_ppPool[i];
            m_ppPool[i] = nullptr;
            return i;
        }
    }
    return -1;
}
