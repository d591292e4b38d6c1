#include "UResPonseThread.h"

#include "UClientSocket.h"
#include "UMutexLock.h"
#include "UNetServerBase.h"

UResPonseThread::UResPonseThread(UNetServerBase* server, UClientSocket* connection, UMutexLock* lock)
    : m_pServer(server), m_pClientSocket(connection), m_pLock(lock)
{
}

UResPonseThread::~UResPonseThread()
{
    JoinBeforeDestruction([this] { CloseConnection(); });
    DeleteConnection();
    delete m_pLock;
}

void UResPonseThread::CloseConnection()
{
    m_pLock->Lock();
    if (m_pClientSocket != nullptr)
        m_pClientSocket->Close();
    m_pLock->Unlock();
}

void UResPonseThread::DeleteConnection()
{
    m_pLock->Lock();
    delete m_pClientSocket;
    m_pClientSocket = nullptr;
    m_pLock->Unlock();
}

int UResPonseThread::Run()
{
    // Only this thread clears the pointer, so reading it unlocked is safe.
    if (m_pClientSocket != nullptr)
        m_pServer->Response(m_pClientSocket);
    DeleteConnection();
    return 0;
}
