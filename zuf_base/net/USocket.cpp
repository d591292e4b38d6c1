/*
 * Owns the native handle of a TCP/IPv4 socket and turns system failures into USOCK codes. A handle
 * enters through CreateSocket or the constructor that takes an existing one, and leaves through
 * Close or DropAfterFailedConnect, which both take it out with an atomic exchange so that one
 * caller closes it. Option and address calls only read the handle in between. RecordNativeError
 * keeps the raw errno beside the mapped code, while the static helpers convert between host names,
 * dotted text and network-order addresses without touching any object.
 */
#include "USocket.h"

#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kPeripheralLogger = "zuvavir.peripheral";
constexpr const char* kApplicationLogger = "zuvavir.application";
constexpr const char* kSourceLabel = "net/USocket";
} // namespace

USocket::USocket() = default;

// Only the handle and the accepted flag are set: the state stays SOCK_STATE_NEW until it is stored
// separately, and the buffer sizes are not applied here.
USocket::USocket(NativeSocket handle) : m_nAccepted(1), m_Socket(handle) {}

USocket::~USocket()
{
    // Virtual dispatch no longer reaches a derived class at this point, so a derived class with
    // resources of its own has to release them in its own destructor.
    USocket::Close();
    m_Socket.store(kInvalidSocket);
}

void USocket::Close()
{
    if (m_nState.load() == SOCK_STATE_CLOSED)
        return;
    // Only one caller gets the handle, so a Close racing the owner's own
    // Close never closes a number that was handed out again meanwhile.
    NativeSocket handle = m_Socket.exchange(kInvalidSocket);
    USysLog::Instance()->Info(kApplicationLogger,
                              UStrLogItem("USocket::Close(), p_socket:%p, m_Socket=%u", static_cast<void*>(this),
                                          static_cast<unsigned>(handle)));
    // Cleared before the wake-up, so that the error a woken waiter records
    // is the one that stays.
    m_nLastError = USOCK_OK;
    // Without a handle, as when CreateSocket was never called, the system calls are skipped but
    // the state still becomes closed.
    if (handle != kInvalidSocket)
    {
        // Wakes a thread blocked in accept or receive on this handle.
        ::shutdown(static_cast<int>(handle), SHUT_RDWR);
        ::close(static_cast<int>(handle));
    }
    m_nState.store(SOCK_STATE_CLOSED);
}

bool USocket::CreateSocket()
{
    m_nAccepted = 0;
    if (m_Socket.load() != kInvalidSocket)
    {
        // An existing handle is kept and counts as success; only this code tells the caller that
        // no new socket was made.
        m_nLastError = USOCK_ALREADY_CREATED;
        return true;
    }
    // SOCK_CLOEXEC keeps the handle from being inherited by a program started with exec.
    int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (handle < 0)
    {
        LogSocketError(true, "USocket::CreateSocket()", errno, __LINE__);
        m_nLastError = USOCK_CREATE_FAILED;
        return false;
    }
    m_Socket.store(handle);
    // The result is not looked at: a socket whose buffer sizes were refused still works with the
    // system's own sizes, so creation succeeds.
    SetBufferSizes();
    m_nLastError = USOCK_OK;
    return true;
}

bool USocket::SetBufferSizes()
{
    int size = kBufferSize;
    int handle = static_cast<int>(m_Socket.load());
    // Two separate results rather than one && expression, so that the receive size is still tried
    // when the send size is refused.
    bool sendSet = ::setsockopt(handle, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size)) == 0;
    bool recvSet = ::setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) == 0;
    return sendSet && recvSet;
}

int USocket::GetOptLevel(SOCK_OPT_LEVEL level)
{
    switch (level)
    {
    case SOCK_OPT_LEVEL_SOCKET:
        return SOL_SOCKET;
    case SOCK_OPT_LEVEL_TCP:
        return IPPROTO_TCP;
    default:
        return -1;
    }
}

int USocket::GetOptName(SOCK_OPT_LEVEL level, SOCK_OPT_NAME name)
{
    switch (name)
    {
    // Number 0 stands for two options, and the level decides: TCP_NODELAY at the TCP level,
    // SO_DEBUG at any other.
    case SOCK_OPT_DEBUG_OR_NODELAY:
        return level == SOCK_OPT_LEVEL_TCP ? TCP_NODELAY : SO_DEBUG;
    case SOCK_OPT_REUSEADDR:
        return SO_REUSEADDR;
    case SOCK_OPT_KEEPALIVE:
        return SO_KEEPALIVE;
    case SOCK_OPT_RCVBUF:
        return SO_RCVBUF;
    case SOCK_OPT_SNDBUF:
        return SO_SNDBUF;
    default:
        return -1;
    }
}

bool USocket::SetSockOpt(SOCK_OPT_LEVEL level, SOCK_OPT_NAME name, const void* value, int length)
{
    int nativeLevel = GetOptLevel(level);
    int nativeName = GetOptName(level, name);
    // A refusal here gives code 15 without a system call, and errno is not set by it. Code 20
    // below means that the system itself refused the option. SOCK_OPT_LEVEL_UNUSED ends here,
    // since GetOptLevel maps it to -1.
    if (value == nullptr || length <= 0 || nativeLevel < 0 || nativeName < 0)
    {
        m_nLastError = USOCK_INVALID_ARGUMENT;
        return false;
    }
    if (::setsockopt(static_cast<int>(m_Socket.load()), nativeLevel, nativeName, value,
                     static_cast<socklen_t>(length)) != 0)
    {
        m_nLastError = USOCK_SETOPT_FAILED;
        return false;
    }
    m_nLastError = USOCK_OK;
    return true;
}

bool USocket::SetSockOpt(SOCK_OPT_LEVEL level, SOCK_OPT_NAME name, const UString& value)
{
    // The characters are passed on as raw bytes; text such as "1" is not converted to a number.
    return SetSockOpt(level, name, value.CStr(), value.Length());
}

int USocket::GetNativeErr() const
{
    // Meaningful only straight after the failing call, since later library calls on the same
    // thread may change errno.
    return errno;
}

void USocket::SrcIpAddrFromSocket(char* output, bool local)
{
    NativeSocket handle = m_Socket.load();
    if (handle == kInvalidSocket || output == nullptr)
        return;
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    int result = local ? ::getsockname(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&address), &length)
                       : ::getpeername(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&address), &length);
    // A failed query, such as asking for the peer of an unconnected socket, leaves output as it
    // was and sets no code.
    if (result == 0)
        usock_inet_ntoa(output, address.sin_addr.s_addr);
}

void USocket::SrcIpAddrFromSocket(UString& output, bool local)
{
    char text[INET_ADDRSTRLEN] = {};
    if (m_Socket.load() == kInvalidSocket)
        return;
    // When the query fails, text stays empty and output becomes empty too; without a handle, the
    // return above leaves output unchanged.
    SrcIpAddrFromSocket(text, local);
    output = text;
}

USOCKET_ERROR USocket::GetSocketError(int systemError)
{
    switch (systemError)
    {
    case EINTR:
        return USOCK_INTERRUPTED;
    case EFAULT:
        return USOCK_BAD_ADDRESS;
    case EINVAL:
        return USOCK_INVALID;
    // On Linux EAGAIN has the same number, so this case covers both; a separate EAGAIN label would
    // not compile.
    case EWOULDBLOCK:
        return USOCK_WOULD_BLOCK;
    case EINPROGRESS:
    case EALREADY:
        return USOCK_IN_PROGRESS;
    case EBADF:
    case ENOTSOCK:
        return USOCK_NO_SOCKET;
    case EMSGSIZE:
        return USOCK_MSG_TOO_LONG;
    case EOPNOTSUPP:
        return USOCK_NOT_SUPPORTED;
    case EADDRINUSE:
        return USOCK_ADDR_IN_USE;
    case EADDRNOTAVAIL:
        return USOCK_ADDR_NOT_AVAILABLE;
    case ENETDOWN:
        return USOCK_NETWORK_DOWN;
    case ECONNABORTED:
        return USOCK_CONN_ABORTED;
    // A send after the peer reset the connection fails with EPIPE here.
    case ECONNRESET:
    case EPIPE:
        return USOCK_CONN_RESET;
    case ENOBUFS:
        return USOCK_NO_BUFFER;
    case EISCONN:
        return USOCK_ALREADY_CONNECTED;
    case ENOTCONN:
        return USOCK_NOT_CONNECTED;
    case ESHUTDOWN:
        return USOCK_SHUT_DOWN;
    case ETIMEDOUT:
        return USOCK_TIMED_OUT;
    case EHOSTUNREACH:
        return USOCK_HOST_UNREACHABLE;
    // An errno of 0 also ends here, so a recorded failure never maps to USOCK_OK, even when the
    // system gave no reason.
    default:
        return USOCK_OTHER;
    }
}

void USocket::RecordNativeError(int systemError)
{
    m_nNativeError = systemError;
    m_nLastError = GetSocketError(systemError);
}

void USocket::DropAfterFailedConnect()
{
    // Unlike Close, this leaves m_nLastError alone, so the code recorded for the failed connect is
    // still there for the caller.
    NativeSocket handle = m_Socket.exchange(kInvalidSocket);
    if (handle != kInvalidSocket)
    {
        ::shutdown(static_cast<int>(handle), SHUT_WR);
        ::close(static_cast<int>(handle));
    }
    m_nState.store(SOCK_STATE_CLOSED);
}

void USocket::LogSocketError(bool asError, const char* label, int systemError, int line) const
{
    UStrLogItem item("[Socket Error]%s. [errno]%d. [file]%s [line]%d", label, systemError, kSourceLabel, line);
    if (asError)
        USysLog::Instance()->Error(kPeripheralLogger, item);
    else
        USysLog::Instance()->Debug(kPeripheralLogger, item);
}

bool USocket::IsIpString(const char* text)
{
    int a = 0, b = 0, c = 0, d = 0;
    if (text != nullptr && std::sscanf(text, "%d.%d.%d.%d", &a, &b, &c, &d) == 4)
    {
        m_nLastError = USOCK_OK;
        return true;
    }
    m_nLastError = USOCK_NOT_IPV4_TEXT;
    return false;
}

bool USocket::IsIpString(const UString& text)
{
    return IsIpString(text.CStr());
}

bool USocket::IpAddressFromServerName(const char* host, char* output)
{
    if (host == nullptr || output == nullptr)
        return false;
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    usock_inet_ntoa(output, address->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return true;
}

bool USocket::IpAddressFromServerName(const UString& host, UString& output)
{
    char text[INET_ADDRSTRLEN] = {};
    if (!IpAddressFromServerName(host.CStr(), text))
        return false;
    output = text;
    return true;
}

uint32_t USocket::usock_inet_addr(const char* text)
{
    in_addr address{};
    // inet_pton wants all four decimal parts, so a short form such as "10.1" counts as bad text.
    if (text == nullptr || ::inet_pton(AF_INET, text, &address) != 1)
        return 0xFFFFFFFFu;
    return address.s_addr;
}

void USocket::usock_inet_ntoa(char* output, uint32_t address)
{
    in_addr value{};
    value.s_addr = address;
    ::inet_ntop(AF_INET, &value, output, INET_ADDRSTRLEN);
}

int USocket::LoadNetLibrary(void*, void*, void*, void*)
{
    return 0;
}

int USocket::UnloadNetLibrary()
{
    return 0;
}
