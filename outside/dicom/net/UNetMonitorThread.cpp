#include "UNetMonitorThread.h"

#include "DcmAcceptedSocket.h"
#include "DcmJobRegistry.h"
#include "DcmtkLibrary.h"
#include "UDcmAppLog.h"
#include "UThreadStarts.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dul.h>
#include <dcmtk/dcmnet/dulstruc.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// How long the monitor waits when it finds no memory to listen with.
constexpr int kOutOfMemoryPauseMs = 100;

// A refused connection whose refusal is on its way: it is read and the
// bytes dropped until the peer closes or the time is up, so that closing it
// does not reset the connection before the peer read the refusal.
struct Refused
{
    int fd;
    Clock::time_point until;
};

// A port not listened on is said in the library's log (unless the caller
// says it itself), and to the caller that asked why; false, for the caller
// to answer.
bool SayNotListening(int port, const std::string& text, std::string* why, bool logged = true)
{
    const std::string reason = "does not listen on port " + std::to_string(port) + ": " + text;
    if (logged)
        UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread %s", reason.c_str());
    if (why != nullptr)
        *why = reason;
    return false;
}
} // namespace

struct UNetMonitorThread::Impl
{
    bool secure;
    DcmFrmDataStruct::DcmLocalConfig config;
    T_ASC_Network* network = nullptr;
    int listenSocket = -1;
    int stopFd = -1;
    std::thread thread;
    std::atomic<bool> running{false};
    std::mutex lock;
    std::vector<std::unique_ptr<DcmAcceptedSocket>> accepted;
    std::shared_ptr<std::atomic<int>> slots = std::make_shared<std::atomic<int>>(0);
    // Only the monitor's thread touches these.
    std::vector<Refused> refused;
    // An accepted connection waits to be handed out, and the transactions
    // have not heard of it (the telling found no memory): told again after
    // the pause, else its peer would wait for its own timeout.
    bool untold = false;

    void Run();
    // Takes one connection; false, errno saying why, when the machine had
    // no descriptor or memory for it.
    bool AcceptOne();
    void Refuse(int fd);
    // Drops what the refused connections sent; closes those that ended or
    // whose time is up. `ready` are the poll results in their order.
    void LingerRefused(const pollfd* ready, Clock::time_point now);
    void CloseRefused();
    // Milliseconds until the first refused connection's time is up; -1 for
    // none.
    int NextRefusedDeadline(Clock::time_point now) const;
};

void UNetMonitorThread::Impl::Run()
{
    std::vector<pollfd> fds;
    for (bool stopped = false; !stopped;)
    {
        bool failed = false;
        UThreadStarts::RunCatching(
            [&] {
                if (untold)
                {
                    DcmJobRegistry::Instance().TellAccepted();
                    untold = false;
                }
                fds.assign({{listenSocket, POLLIN, 0}, {stopFd, POLLIN, 0}});
                for (const Refused& connection : refused)
                    fds.push_back({connection.fd, POLLIN, 0});
                const int ready = ::poll(fds.data(), fds.size(), NextRefusedDeadline(Clock::now()));
                if (ready < 0 && errno == EINTR)
                    return;
                // The machine's want (no memory for the poll, no descriptor
                // for a connection) pauses the monitor, never ends it.
                if (ready < 0)
                {
                    failed = true;
                    UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread cannot wait for connections: poll: %s",
                                                      std::strerror(errno));
                    return;
                }
                if ((fds[1].revents & POLLIN) != 0)
                {
                    stopped = true;
                    return;
                }
                LingerRefused(fds.data() + 2, Clock::now());
                if ((fds[0].revents & POLLIN) != 0 && !AcceptOne())
                {
                    failed = true;
                    UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread cannot accept a connection: accept4: %s",
                                                      std::strerror(errno));
                }
            },
            [&](const char* what) {
                failed = true;
                UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread is out of memory: %s", what);
            });
        if (!failed)
            continue;
        // Memory or a descriptor could not be had (or something else was
        // thrown): the refusals waiting for their peers go, and the monitor
        // waits a little for the machine, or for its stop, before it
        // listens on.
        CloseRefused();
        pollfd stop{stopFd, POLLIN, 0};
        const int stopping = ::poll(&stop, 1, kOutOfMemoryPauseMs);
        if (stopping > 0)
            break;
        // The pause's own wait refused too: the monitor sleeps it all the
        // same, rather than spin through refused waits and their lines.
        if (stopping < 0 && errno != EINTR)
            std::this_thread::sleep_for(std::chrono::milliseconds(kOutOfMemoryPauseMs));
    }
    CloseRefused();
}

// Only the connection is taken here; its request is read by the association
// job that serves it, so that a peer that sends nothing holds up no other.
bool UNetMonitorThread::Impl::AcceptOne()
{
    const int fd = ::accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
    // A connection gone before it was taken is no want; a descriptor or
    // memory not had is, and the connection waits in the system's queue.
    if (fd < 0)
        return errno != EMFILE && errno != ENFILE && errno != ENOBUFS && errno != ENOMEM;
    if (slots->load() >= config.nMaxAssociations)
    {
        Refuse(fd);
        return true;
    }
    ++*slots;
    // Without memory for it the connection is dropped at once: the peer may
    // connect again, and nothing of it was taken.
    std::unique_ptr<DcmAcceptedSocket> socket;
    try
    {
        socket = std::make_unique<DcmAcceptedSocket>(fd, slots);
    }
    catch (const std::bad_alloc&)
    {
        ::close(fd);
        --*slots;
        UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread dropped a connection: out of memory");
        return true;
    }
    try
    {
        std::lock_guard<std::mutex> guard(lock);
        accepted.push_back(std::move(socket));
    }
    catch (const std::bad_alloc&)
    {
        // The socket gives its descriptor and its slot back as it goes.
        UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread dropped a connection: out of memory");
        return true;
    }
    untold = true;
    DcmJobRegistry::Instance().TellAccepted();
    untold = false;
    return true;
}

// Every slot is taken: the peer is told so at once (an A-ASSOCIATE-RJ,
// transient, by the service provider, local limit exceeded), without
// waiting for its request.
void UNetMonitorThread::Impl::Refuse(int fd)
{
    try
    {
        UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread refused an association from %s: %s",
                                          DcmAcceptedSocket::PeerOf(fd).c_str(), "too many associations");
    }
    catch (const std::bad_alloc&)
    {
        ::close(fd);
        throw;
    }
    const bool sent = DcmAcceptedSocket::SendTransientRefusal(fd);
    // As many refusals wait for their peers as there are slots; beyond that
    // a flood of connections is closed at once.
    if (!sent || ::shutdown(fd, SHUT_WR) != 0 ||
        refused.size() >= static_cast<size_t>(std::max(config.nMaxAssociations, 1)))
    {
        ::close(fd);
        return;
    }
    try
    {
        refused.push_back({fd, Clock::now() + std::chrono::seconds(std::max(config.nTimeout, 1))});
    }
    catch (const std::bad_alloc&)
    {
        ::close(fd);
        throw;
    }
}

void UNetMonitorThread::Impl::LingerRefused(const pollfd* ready, Clock::time_point now)
{
    // Room for every connection first: none is closed before the list that
    // forgets it can be had.
    std::vector<Refused> kept;
    kept.reserve(refused.size());
    for (size_t i = 0; i < refused.size(); ++i)
    {
        bool ended = now >= refused[i].until;
        if (!ended && ready[i].revents != 0)
        {
            char dropped[4096];
            const ssize_t got = ::recv(refused[i].fd, dropped, sizeof dropped, MSG_DONTWAIT);
            ended = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        }
        if (ended)
            ::close(refused[i].fd);
        else
            kept.push_back(refused[i]);
    }
    refused.swap(kept);
}

void UNetMonitorThread::Impl::CloseRefused()
{
    for (const Refused& connection : refused)
        ::close(connection.fd);
    refused.clear();
}

int UNetMonitorThread::Impl::NextRefusedDeadline(Clock::time_point now) const
{
    if (refused.empty())
        return -1;
    Clock::time_point first = refused.front().until;
    for (const Refused& connection : refused)
        first = std::min(first, connection.until);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - now).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 60000));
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

bool UNetMonitorThread::Listen(std::string* why, bool logged)
{
    Impl& impl = *m_pImpl;
    if (impl.network != nullptr)
        return true;
    const auto refused = [&](const std::string& text) {
        return SayNotListening(impl.config.nPort, text, why, logged);
    };
    if (impl.secure)
        return refused("TLS is not offered");
    if (!DcmtkLibrary::EnsureStarted())
        return refused("the DICOM library could not be set up");
    dcmDisableGethostbyaddr.set(OFTrue);
    {
        // While an association job has the network layer read a request,
        // the layer would make no listening socket.
        std::lock_guard<std::mutex> layer(DcmAcceptedSocket::NetworkLayerLock());
        // The layer's own words name the system's answer ("Address already
        // in use").
        const OFCondition made =
            ASC_initializeNetwork(NET_ACCEPTOR, impl.config.nPort, impl.config.nTimeout, &impl.network);
        if (made.bad())
        {
            impl.network = nullptr;
            return refused(made.text());
        }
    }
    impl.listenSocket = static_cast<PRIVATE_NETWORKKEY*>(impl.network->network)->networkSpecific.TCP.listenSocket;
    // The connection that made the socket readable may be gone again when
    // it is accepted: then the accept must not wait for the next one.
    const int flags = ::fcntl(impl.listenSocket, F_GETFL);
    if (flags < 0 || ::fcntl(impl.listenSocket, F_SETFL, flags | O_NONBLOCK) != 0)
    {
        const int error = errno;
        ASC_dropNetwork(&impl.network);
        impl.listenSocket = -1;
        return refused(std::strerror(error));
    }
    return true;
}

bool UNetMonitorThread::StartNetMonitorThread(std::string* why)
{
    Impl& impl = *m_pImpl;
    if (impl.running)
        return false;
    if (!Listen(why))
        return false;
    if (StartAccepting(why))
        return true;
    // Nothing is left listening on a port that nothing accepts on.
    ASC_dropNetwork(&impl.network);
    impl.listenSocket = -1;
    return false;
}

bool UNetMonitorThread::StartAccepting(std::string* why)
{
    Impl& impl = *m_pImpl;
    const std::string port = std::to_string(impl.config.nPort);
    const auto refused = [&](const std::string& text) {
        const std::string reason = "does not accept on port " + port + ": " + text;
        UDcmAppLog::GetInstance()->Output(1, "UNetMonitorThread %s", reason.c_str());
        if (why != nullptr)
            *why = reason;
        return false;
    };
    if (impl.running)
        return refused("it accepts already");
    if (impl.network == nullptr)
        return refused("it does not listen");
    const auto noThread = [&](const std::string& text) {
        ::close(impl.stopFd);
        impl.stopFd = -1;
        return refused(text);
    };
    impl.stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (impl.stopFd < 0)
        return refused(std::strerror(errno));
    try
    {
        impl.thread = UThreadStarts::Start(kThreadPlace, [&impl] { impl.Run(); });
    }
    catch (const std::system_error& error)
    {
        return noThread(error.what());
    }
    impl.running = true;
    return true;
}

int UNetMonitorThread::Port() const
{
    return m_pImpl->config.nPort;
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
    {
        // Listened, and never accepted.
        if (impl.network != nullptr)
            ASC_dropNetwork(&impl.network);
        impl.listenSocket = -1;
        return;
    }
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
    impl.listenSocket = -1;
    impl.running = false;
}

bool UNetMonitorThread::IsRunning() const
{
    return m_pImpl->running;
}
