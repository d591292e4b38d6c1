#include "UNetDataHandler.h"

#include "UProtocolProcessor.h"
#include "UUdpSocket.h"

namespace
{
constexpr int kRequestBufferSize = 1024;
} // namespace

UNetDataHandler::UNetDataHandler(int32_t port, UProtocolProcessor* processor)
    : m_pSocket(new UUdpSocket), m_nPort(port), m_pProcessor(processor)
{
}

UNetDataHandler::~UNetDataHandler()
{
    JoinBeforeDestruction([this] { Stop(); });
    m_pSocket->CloseSocket();
    delete m_pSocket;
    delete m_pProcessor;
}

void UNetDataHandler::Stop()
{
    m_bStop = true;
    bool expected = false;
    if (m_bClosed.compare_exchange_strong(expected, true))
        m_pSocket->CloseSocket();
}

int UNetDataHandler::Run()
{
    if (!m_pSocket->BindSocket(m_nPort, nullptr) || !m_pSocket->SetBroadcast())
        return 0;
    uint8_t request[kRequestBufferSize] = {};
    while (!m_bStop)
    {
        UdpPeerAddress from;
        const int count = m_pSocket->RecvFromSocket(request, kRequestBufferSize - 1, &from);
        if (count < 1 || m_pSocket->GetState() == UDP_STATE_CLOSED)
            continue;
        uint8_t* answer = nullptr;
        int answerLength = 0;
        if (m_pProcessor != nullptr)
            m_pProcessor->ProcessData(request, count, &answer, &answerLength);
        if (answerLength < 0)
            answerLength = 0;
        m_pSocket->SendToSocket(from, answer, answer ? static_cast<uint32_t>(answerLength) : 0u);
        if (m_pProcessor != nullptr)
            m_pProcessor->FreeNewedData(answer);
    }
    m_bFinished = true;
    return 1;
}
