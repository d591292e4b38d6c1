#include "UNetMonitorThread.h"

#include "DcmAcceptedSocket.h"
#include "DcmConnectionSocket.h"
#include "DcmJobRegistry.h"
#include "DcmtkLibrary.h"
#include "UDcmAppLog.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/dul.h>
#include <dcmtk/dcmnet/dulstruc.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace
{
std::string Trimmed(const char* text)
{
    std::string value(text == nullptr ? "" : text);
    const size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// Small requests and answers go out at once, not after the peer's delayed
// acknowledgement; a peer that stops in the middle of a message is given up
// after the timeout (data sets are read in blocking mode, which is much the
// faster, so the socket itself bounds the wait).
void TuneSocket(T_ASC_Association* association, int timeoutSeconds)
{
    const int fd = DcmConnectionSocket::Of(association->DULassociation);
    if (fd < 0)
        return;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    timeval timeout{};
    timeout.tv_sec = timeoutSeconds;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

void Discard(T_ASC_Association*& association)
{
    if (association == nullptr)
        return;
    ASC_dropSCPAssociation(association);
    ASC_destroyAssociation(&association);
}
} // namespace

struct UNetMonitorThread::Impl
{
    bool secure;
    DcmFrmDataStruct::DcmLocalConfig config;
    T_ASC_Network* network = nullptr;
    int stopFd = -1;
    std::thread thread;
    std::atomic<bool> running{false};
    std::mutex lock;
    std::vector<std::unique_ptr<DcmAcceptedSocket>> accepted;
    std::shared_ptr<std::atomic<int>> slots = std::make_shared<std::atomic<int>>(0);

    void Run();
    void AcceptOne();
    void Refuse(T_ASC_Association*& association, T_ASC_RejectParametersResult result,
                T_ASC_RejectParametersSource source, T_ASC_RejectParametersReason reason, const char* why);
};

void UNetMonitorThread::Impl::Run()
{
    const int listenSocket =
        static_cast<PRIVATE_NETWORKKEY*>(network->network)->networkSpecific.TCP.listenSocket;
    for (;;)
    {
        pollfd fds[2] = {{listenSocket, POLLIN, 0}, {stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || (fds[1].revents & POLLIN) != 0)
            return;
        if ((fds[0].revents & POLLIN) != 0)
            AcceptOne();
    }
}

void UNetMonitorThread::Impl::Refuse(T_ASC_Association*& association, T_ASC_RejectParametersResult result,
                                     T_ASC_RejectParametersSource source, T_ASC_RejectParametersReason reason,
                                     const char* why)
{
    UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread refused an association from %s: %s",
                                      association->params->DULparams.callingPresentationAddress, why);
    T_ASC_RejectParameters rejection = {result, source, reason};
    ASC_rejectAssociation(association, &rejection);
    Discard(association);
}

void UNetMonitorThread::Impl::AcceptOne()
{
    T_ASC_Association* association = nullptr;
    // The connection is there: the wait is for its request, at most Timeout.
    const OFCondition cond = ASC_receiveAssociation(network, &association, config.nMaxPDU, nullptr, nullptr, OFFalse,
                                                    DUL_NOBLOCK, 1);
    if (cond.bad() || association == nullptr || association->params == nullptr)
    {
        Discard(association);
        return;
    }
    TuneSocket(association, config.nTimeout);
    char calling[64] = {0}, called[64] = {0}, context[128] = {0};
    ASC_getAPTitles(association->params, calling, sizeof calling, called, sizeof called, nullptr, 0);
    ASC_getApplicationContextName(association->params, context, sizeof context);
    if (Trimmed(called) != Trimmed(config.strAETitle.c_str()))
        Refuse(association, ASC_RESULT_REJECTEDPERMANENT, ASC_SOURCE_SERVICEUSER,
               ASC_REASON_SU_CALLEDAETITLENOTRECOGNIZED, "called AE title not ours");
    else if (std::string(context) != UID_StandardApplicationContext)
        Refuse(association, ASC_RESULT_REJECTEDPERMANENT, ASC_SOURCE_SERVICEUSER,
               ASC_REASON_SU_APPCONTEXTNAMENOTSUPPORTED, "application context not supported");
    else if (slots->load() >= config.nMaxAssociations)
        Refuse(association, ASC_RESULT_REJECTEDTRANSIENT, ASC_SOURCE_SERVICEPROVIDER_PRESENTATION_RELATED,
               ASC_REASON_SP_PRES_LOCALLIMITEXCEEDED, "too many associations");
    else
    {
        ++*slots;
        {
            std::lock_guard<std::mutex> guard(lock);
            accepted.push_back(std::make_unique<DcmAcceptedSocket>(association, slots));
        }
        DcmJobRegistry::Instance().TellAccepted();
    }
}

UNetMonitorThread::UNetMonitorThread(bool secure, const DcmFrmDataStruct::DcmLocalConfig& config)
    : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->secure = secure;
    m_pImpl->config = config;
    m_pImpl->config.pSocket = nullptr;
}

UNetMonitorThread::~UNetMonitorThread()
{
    StopNetMonitorThread();
}

bool UNetMonitorThread::StartNetMonitorThread()
{
    Impl& impl = *m_pImpl;
    if (impl.secure || impl.running)
        return false;
    DcmtkLibrary::EnsureStarted();
    dcmDisableGethostbyaddr.set(OFTrue);
    if (ASC_initializeNetwork(NET_ACCEPTOR, impl.config.nPort, impl.config.nTimeout, &impl.network).bad())
    {
        impl.network = nullptr;
        return false;
    }
    impl.stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (impl.stopFd < 0)
    {
        ASC_dropNetwork(&impl.network);
        return false;
    }
    try
    {
        impl.thread = std::thread([&impl] { impl.Run(); });
    }
    catch (const std::system_error&)
    {
        ::close(impl.stopFd);
        impl.stopFd = -1;
        ASC_dropNetwork(&impl.network);
        return false;
    }
    impl.running = true;
    return true;
}

std::vector<IDcmSocket*> UNetMonitorThread::GetAcceptSocket()
{
    std::vector<std::unique_ptr<DcmAcceptedSocket>> taken;
    {
        std::lock_guard<std::mutex> guard(m_pImpl->lock);
        taken.swap(m_pImpl->accepted);
    }
    std::vector<IDcmSocket*> sockets;
    sockets.reserve(taken.size());
    for (auto& socket : taken)
        sockets.push_back(socket.release());
    return sockets;
}

void UNetMonitorThread::StopNetMonitorThread()
{
    Impl& impl = *m_pImpl;
    if (!impl.running)
        return;
    const uint64_t one = 1;
    while (::write(impl.stopFd, &one, sizeof one) < 0 && errno == EINTR)
    {
    }
    if (impl.thread.joinable())
        impl.thread.join();
    std::vector<std::unique_ptr<DcmAcceptedSocket>> left;
    {
        std::lock_guard<std::mutex> guard(impl.lock);
        left.swap(impl.accepted);
    }
    left.clear();
    ::close(impl.stopFd);
    impl.stopFd = -1;
    ASC_dropNetwork(&impl.network);
    impl.running = false;
}

bool UNetMonitorThread::IsRunning() const
{
    return m_pImpl->running;
}
