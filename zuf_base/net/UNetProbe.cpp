#include "UNetProbe.h"

#include "UProbeAdapterSource.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kApplicationLogger = "zuvavir.application";
constexpr int kAnswerWaitSeconds = 3;
} // namespace

UProbeData& UProbeData::operator=(const UProbeData& other)
{
    if (this == &other)
        return *this;
    length = other.length > kMaxData ? kMaxData : other.length;
    std::memcpy(data, other.data, length);
    address = other.address;
    reserved = other.reserved;
    return *this;
}

UNetProbe::UNetProbe(const uint8_t* message, uint32_t length, uint32_t port, int32_t noticeMessage)
    : m_nPort(port), m_nNoticeMessage(noticeMessage)
{
    if (length != 0 && message != nullptr)
    {
        m_pMessage = std::make_unique<uint8_t[]>(length);
        std::memcpy(m_pMessage.get(), message, length);
        m_nMessageLength = length;
    }
}

UNetProbe::~UNetProbe()
{
    // The run must be over before the members it uses go.
    Exit();
}

void UNetProbe::Excute()
{
    m_Lock.Lock();
    m_Answers.clear();
    m_Lock.Unlock();
    m_bExit = false;
    UNormalTask::Excute();
}

void UNetProbe::Exit()
{
    m_bExit = true;
    m_Socket.CloseSocket();
    UNormalTask::Exit();
}

void UNetProbe::WaitForFinish()
{
    UNormalTask::Exit();
    m_bExit = true;
    m_Socket.CloseSocket();
}

std::list<UProbeData>& UNetProbe::LockProbeData()
{
    m_Lock.Lock();
    return m_Answers;
}

void UNetProbe::UnLockProbeData()
{
    m_Lock.Unlock();
}

void UNetProbe::SetAdapterSource(UProbeAdapterSource* source)
{
    m_pAdapterSource = source;
}

void UNetProbe::TaskProc()
{
    UProbeAdapterSource* source = m_pAdapterSource.load();
    if (source == nullptr)
        source = UProbeAdapterSource::System();
    for (const UProbeAdapter& adapter : source->ListAdapters())
    {
        // After Exit no further datagram goes out.
        if (m_bExit)
            break;
        if (adapter.connected && adapter.address != "0.0.0.0")
            Broadcast(adapter.address.c_str());
    }
}

void UNetProbe::Broadcast(const UString& localAddress)
{
    Broadcast(localAddress.CStr());
}

void UNetProbe::Broadcast(const char* localAddress)
{
    m_Socket.CreateSocket();
    m_Socket.SetBroadcast();
    m_Socket.BindSocket(0, localAddress);

    UdpPeerAddress everyone;
    everyone.family = AF_INET;
    everyone.port = htons(static_cast<uint16_t>(m_nPort));
    everyone.address = htonl(INADDR_BROADCAST);
    m_Socket.SendToSocket(everyone, m_pMessage.get(), m_nMessageLength);

    USysLog::Instance()->Info(kApplicationLogger,
                              UStrLogItem("UNetProbe::Broadcast m_bExit = %d", m_bExit.load() ? 1 : 0));
    while (!m_bExit)
    {
        const int found = m_Socket.SelectSocket(kAnswerWaitSeconds);
        if (found == 0)
        {
            USysLog::Instance()->Error(kApplicationLogger,
                                       UStrLogItem("UNetProbe::Broadcast m_Socket.SelectSocket nfound == 0"));
            break;
        }
        if (found < 0)
        {
            USysLog::Instance()->Error(kApplicationLogger,
                                       UStrLogItem("UNetProbe::Broadcast m_Socket.SelectSocket nfound < 0"));
            break;
        }
        UProbeData answer;
        UdpPeerAddress from;
        const int count = m_Socket.RecvFromSocket(answer.data, UProbeData::kMaxData, &from);
        if (count < 1)
        {
            USysLog::Instance()->Error(kApplicationLogger,
                                       UStrLogItem("UNetProbe::Broadcast m_Socket.RecvFromSocket nRecv <= 0"));
            if (!m_bExit)
                std::fputs("recvfrom() return error.\n", stdout);
            continue;
        }
        answer.length = static_cast<uint32_t>(count);
        char text[INET_ADDRSTRLEN] = {};
        in_addr sender{};
        sender.s_addr = from.address;
        inet_ntop(AF_INET, &sender, text, sizeof(text));
        answer.address = text;
        PushData(answer);
        if (m_nNoticeMessage >= 0)
        {
            NoticeResult(m_nNoticeMessage, 0, 0);
            USysLog::Instance()->Info(kApplicationLogger,
                                      UStrLogItem("UNetProbe::Broadcast m_Socket.RecvFromSocket nRecv:%d", count));
        }
    }
    m_Socket.CloseSocket();
}

void UNetProbe::PushData(const UProbeData& data)
{
    m_Lock.Lock();
    bool replaced = false;
    for (UProbeData& held : m_Answers)
    {
        if (held.address == data.address)
        {
            held = data;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_Answers.push_back(data);
    m_Lock.Unlock();
}
