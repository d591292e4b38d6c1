#pragma once

#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

class UString;

// Result codes of the socket classes, kept per object (GetLastError).
enum USOCKET_ERROR : int32_t
{
    USOCK_OK = 0,
    USOCK_ALREADY_CREATED = 2,
    USOCK_WAIT_FAILED = 4,
    USOCK_CREATE_FAILED = 6,
    USOCK_NO_SOCKET = 7,
    USOCK_NO_BUFFER = 8,
    USOCK_WRONG_STATE = 9,
    USOCK_BIND_FAILED = 10,
    USOCK_LISTEN_FAILED = 11,
    USOCK_ACCEPT_FAILED = 12,
    USOCK_TIMED_OUT = 13,
    USOCK_PEER_CLOSED = 14,
    USOCK_INVALID_ARGUMENT = 15,
    USOCK_NOT_IPV4_TEXT = 16,
    USOCK_SETOPT_FAILED = 20,
    USOCK_NOT_CONNECTED = 21,
    USOCK_CONN_ABORTED = 22,
    USOCK_CONN_RESET = 23,
    USOCK_WOULD_BLOCK = 24,
    USOCK_IN_PROGRESS = 25,
    USOCK_NOT_STARTED = 26,
    USOCK_BAD_ADDRESS = 27,
    USOCK_INTERRUPTED = 28,
    USOCK_INVALID = 29,
    USOCK_HOST_UNREACHABLE = 30,
    USOCK_MSG_TOO_LONG = 31,
    USOCK_NOT_SUPPORTED = 32,
    USOCK_NETWORK_DOWN = 33,
    USOCK_ADDR_IN_USE = 34,
    USOCK_ADDR_NOT_AVAILABLE = 35,
    USOCK_ALREADY_CONNECTED = 36,
    USOCK_SHUT_DOWN = 37,
    USOCK_OTHER = 38,
};

enum SOCKET_STATE : int32_t
{
    SOCK_STATE_NEW = 0,
    SOCK_STATE_CONNECTED = 1,
    SOCK_STATE_CLOSED = 2,
    SOCK_STATE_BOUND = 3,
    SOCK_STATE_LISTENING = 4,
};

// How connect, receive and send wait: 1 limits the call to the time-out
// argument (seconds); every other value blocks without limit.
enum TRANSFER_BLOCK_TYPE : int32_t
{
    TRANSFER_BLOCKING = 0,
    TRANSFER_TIME_LIMITED = 1,
};

enum SOCK_OPT_LEVEL : int32_t
{
    SOCK_OPT_LEVEL_SOCKET = 0,
    SOCK_OPT_LEVEL_UNUSED = 1,
    SOCK_OPT_LEVEL_TCP = 2,
};

enum SOCK_OPT_NAME : int32_t
{
    SOCK_OPT_DEBUG_OR_NODELAY = 0,
    SOCK_OPT_REUSEADDR = 1,
    SOCK_OPT_KEEPALIVE = 2,
    SOCK_OPT_RCVBUF = 3,
    SOCK_OPT_SNDBUF = 4,
};

// A TCP/IPv4 socket: owns one native handle, its state and the result of
// the last operation. Nothing throws; every call leaves a code behind.
//
// One thread uses an object at a time, except that another thread may Close
// it while the owner is blocked in accept or receive: the handle and state
// are atomic for that, and Close shuts the socket down before closing it,
// since closing alone does not wake a thread blocked on it here.
class ZUF_BASE_EXPORT USocket
{
public:
    using NativeSocket = int64_t;
    static constexpr NativeSocket kInvalidSocket = -1;
    // Send and receive buffer size of every socket.
    static constexpr int kBufferSize = 65536;

    USocket();
    virtual ~USocket();
    USocket(const USocket&) = delete;
    USocket& operator=(const USocket&) = delete;

    virtual void Close();

    bool CreateSocket();
    bool SetSockOpt(SOCK_OPT_LEVEL level, SOCK_OPT_NAME name, const void* value, int length);
    bool SetSockOpt(SOCK_OPT_LEVEL level, SOCK_OPT_NAME name, const UString& value);

    USOCKET_ERROR GetLastError() const { return m_nLastError; }
    SOCKET_STATE GetSocketState() const { return m_nState.load(); }
    void SetSocketState(SOCKET_STATE state) { m_nState.store(state); }
    NativeSocket GetNativeSock() const { return m_Socket.load(); }
    // The calling thread's last system error (errno), not the stored one.
    int GetNativeErr() const;
    // The system error recorded by the last failed connect, receive or send.
    int GetRecordedNativeErr() const { return m_nNativeError; }

    void SrcIpAddrFromSocket(char* output, bool local);
    void SrcIpAddrFromSocket(UString& output, bool local);

    // The result code that a system error number (errno) stands for.
    static USOCKET_ERROR GetSocketError(int systemError);

    // Resolves host and writes the dotted text of its first IPv4 address
    // (output of at least 16 bytes); the output is unchanged on failure.
    static bool IpAddressFromServerName(const char* host, char* output);
    static bool IpAddressFromServerName(const UString& host, UString& output);
    // Network-order address of dotted text; all ones for bad text.
    static uint32_t usock_inet_addr(const char* text);
    static void usock_inet_ntoa(char* output, uint32_t address);

    // Nothing to start on this platform: both report success.
    static int LoadNetLibrary(void* = nullptr, void* = nullptr, void* = nullptr, void* = nullptr);
    static int UnloadNetLibrary();

protected:
    // Takes an existing handle (accepted connection): the accepted flag is set.
    explicit USocket(NativeSocket handle);

    bool IsIpString(const char* text);
    bool IsIpString(const UString& text);
    // Native level and option name, -1 when unmapped.
    static int GetOptLevel(SOCK_OPT_LEVEL level);
    static int GetOptName(SOCK_OPT_LEVEL level, SOCK_OPT_NAME name);

    // Sets both buffer sizes; false when either fails.
    bool SetBufferSizes();
    // Records errno of a failed transfer and sets the matching code.
    void RecordNativeError(int systemError);
    // Releases the handle after a failed connect: the sending side is shut
    // down, the handle closed and the state set to closed.
    void DropAfterFailedConnect();
    // Logs a system failure under the peripheral logger.
    void LogSocketError(bool asError, const char* label, int systemError, int line) const;

    std::atomic<USOCKET_ERROR> m_nLastError{USOCK_OK};
    int32_t m_nAccepted = 0;
    std::atomic<SOCKET_STATE> m_nState{SOCK_STATE_NEW};
    std::atomic<NativeSocket> m_Socket{kInvalidSocket};
    int32_t m_nNativeError = 0;
    int32_t m_nSendTimeout = 0;
    int32_t m_nRecvTimeout = 0;
};
