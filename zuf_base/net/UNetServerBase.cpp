#include "UNetServerBase.h"

#include "UListenThread.h"
#include "UServerSocket.h"

UNetServerBase::UNetServerBase() = default;

UNetServerBase::~UNetServerBase()
{
    // A subclass's destructor stops the server while its accept loop can
    // still run; this one only finds it stopped.
    UNetServerBase::Stop();
}

bool UNetServerBase::Start(int port, uint32_t address)
{
    if (m_nState.load() != 0)
        return true;
    if (m_pServerSocket == nullptr)
    {
        m_pServerSocket = new UServerSocket();
        m_pServerSocket->CreateSocket();
    }
    int32_t reuse = 1;
    m_pServerSocket->SetSockOpt(SOCK_OPT_LEVEL_SOCKET, SOCK_OPT_REUSEADDR, &reuse, sizeof(reuse));
    if (!m_pServerSocket->BindAndListen(port, address))
        return false;
    m_nState.store(1);
    m_pListenThread = new UListenThread(this);
    m_pListenThread->Start("UListenThread", 0);
    return true;
}

void UNetServerBase::Stop()
{
    if (m_nState.load() == 0)
        return;
    m_nState.store(0);
    if (m_pServerSocket == nullptr)
        return;
    m_pServerSocket->Close();
    if (m_pListenThread != nullptr)
    {
        m_pListenThread->End();
        delete m_pListenThread;
        m_pListenThread = nullptr;
    }
    delete m_pServerSocket;
    m_pServerSocket = nullptr;
}

void UNetServerBase::ResponseBusy(UClientSocket*) {}
