#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UClientSocket;
class UString;

// The kind of request a client announces; 0 to 4 are valid (their meaning
// is the application's), 5 marks an invalid request or a failed exchange.
enum REQTYPE : int32_t
{
    REQ_TYPE_0 = 0,
    REQ_TYPE_1 = 1,
    REQ_TYPE_2 = 2,
    REQ_TYPE_3 = 3,
    REQ_TYPE_4 = 4,
    REQ_TYPE_INVALID = 5,
};

enum ErrorCodeType : int32_t
{
    SHAKE_ERROR_NONE = 0,
    SHAKE_ERROR_TRANSFER = 3,
    SHAKE_ERROR_BAD_REPLY = 4,
    SHAKE_ERROR_NO_COMMON_VERSION = 5,
};

// The fixed-size request and reply two peers exchange on a fresh connection
// before anything else: the client names its request type, the server
// accepts or rejects it and lists its protocol versions, and the client
// checks that one is shared. Neither side closes the socket.
class ZUF_BASE_EXPORT UNetShakeHand
{
public:
    static constexpr int kRequestSize = 39;
    static constexpr int kReplySize = 41;
    static constexpr int kTypeOffset = 6;
    static constexpr int kStatusOffset = 7;
    static constexpr int kVersionCountOffset = 40;
    static constexpr uint8_t kStatusAccepted = 0;
    static constexpr uint8_t kStatusRejected = 5;

    UNetShakeHand();

    // The client side: sends the request and checks the reply; every
    // transfer waits at most timeoutSeconds.
    bool ShakeHand(UClientSocket* socket, REQTYPE type, int timeoutSeconds);
    ErrorCodeType GetErrorInfo() const { return m_nErrorCode; }

    // The versions this side speaks, as texts ("1.0").
    static const char* const* GetLocalProtocolList(int& count);

private:
    friend class UNetShakeHandTestAccess;

    // The server side: reads a request and answers it; the request type, or
    // 5 when it was invalid or the exchange failed.
    REQTYPE ParseAndAck(UClientSocket* socket, int timeoutSeconds);
    // Fills the first eight bytes of the reply for a request.
    REQTYPE ParserCmd(const uint8_t* request, uint8_t* reply);
    REQTYPE ParserCmd(const UString& request, UString& reply);
    bool CheckVersion(const uint8_t* versions, int count);
    bool CheckVersion(const UString& versions);
    std::vector<std::string> GetLastProtocolList() const { return m_lastProtocolList; }

    ErrorCodeType m_nErrorCode = SHAKE_ERROR_NONE;
    std::vector<std::string> m_lastProtocolList;
};
