#include "UNetShakeHand.h"

#include "UClientSocket.h"
#include "UString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace
{
// The command word, six characters without a terminator.
constexpr char kCommandWord[] = {'Q', 'X', '-', 'R', 'E', 'Q'};
constexpr int kCommandLength = sizeof(kCommandWord);
// The versions this side speaks, one byte each on the wire.
constexpr uint8_t kLocalVersions[] = {1};
const char* const kLocalVersionTexts[] = {"1.0"};
constexpr int kParsedReplyBytes = 8;
} // namespace

UNetShakeHand::UNetShakeHand() = default;

const char* const* UNetShakeHand::GetLocalProtocolList(int& count)
{
    count = static_cast<int>(std::size(kLocalVersionTexts));
    return kLocalVersionTexts;
}

bool UNetShakeHand::ShakeHand(UClientSocket* socket, REQTYPE type, int timeoutSeconds)
{
    if (socket == nullptr)
    {
        m_nErrorCode = SHAKE_ERROR_TRANSFER;
        return false;
    }
    uint8_t request[kRequestSize] = {};
    std::memcpy(request, kCommandWord, kCommandLength);
    request[kTypeOffset] = static_cast<uint8_t>(type);
    int count = 0;
    if (!socket->Write(request, kRequestSize, count, timeoutSeconds, TRANSFER_TIME_LIMITED))
    {
        m_nErrorCode = SHAKE_ERROR_TRANSFER;
        return false;
    }
    uint8_t reply[kReplySize] = {};
    if (!socket->DefragmentTCP(reply, kReplySize, count, timeoutSeconds, TRANSFER_TIME_LIMITED))
    {
        m_nErrorCode = SHAKE_ERROR_TRANSFER;
        return false;
    }
    if (std::memcmp(reply, kCommandWord, kCommandLength) != 0 || reply[kTypeOffset] != static_cast<uint8_t>(type) ||
        reply[kStatusOffset] != kStatusAccepted)
    {
        m_nErrorCode = SHAKE_ERROR_BAD_REPLY;
        return false;
    }
    int versionCount = reply[kVersionCountOffset];
    if (versionCount == 0)
        return true;
    std::unique_ptr<uint8_t[]> versions(new (std::nothrow) uint8_t[versionCount]);
    if (!versions || !socket->DefragmentTCP(versions.get(), versionCount, count, timeoutSeconds,
                                            TRANSFER_TIME_LIMITED))
    {
        m_nErrorCode = SHAKE_ERROR_TRANSFER;
        return false;
    }
    if (!CheckVersion(versions.get(), versionCount))
    {
        m_nErrorCode = SHAKE_ERROR_NO_COMMON_VERSION;
        return false;
    }
    return true;
}

REQTYPE UNetShakeHand::ParseAndAck(UClientSocket* socket, int timeoutSeconds)
{
    if (socket == nullptr)
        return REQ_TYPE_INVALID;
    uint8_t request[kRequestSize] = {};
    int count = 0;
    if (!socket->DefragmentTCP(request, kRequestSize, count, timeoutSeconds, TRANSFER_TIME_LIMITED))
        return REQ_TYPE_INVALID;
    uint8_t reply[kReplySize] = {};
    REQTYPE result = ParserCmd(request, reply);
    reply[kVersionCountOffset] = static_cast<uint8_t>(std::size(kLocalVersions));
    // A rejected request is answered all the same, so the client learns why.
    if (!socket->Write(reply, kReplySize, count, timeoutSeconds, TRANSFER_TIME_LIMITED) ||
        !socket->Write(kLocalVersions, static_cast<int>(std::size(kLocalVersions)), count, timeoutSeconds,
                       TRANSFER_TIME_LIMITED))
        return REQ_TYPE_INVALID;
    return result;
}

REQTYPE UNetShakeHand::ParserCmd(const uint8_t* request, uint8_t* reply)
{
    std::memcpy(reply, kCommandWord, kCommandLength);
    if (std::memcmp(request, kCommandWord, kCommandLength) != 0)
    {
        reply[kStatusOffset] = kStatusRejected;
        return REQ_TYPE_INVALID;
    }
    uint8_t type = request[kTypeOffset];
    if (type <= REQ_TYPE_4)
    {
        reply[kTypeOffset] = type;
        reply[kStatusOffset] = kStatusAccepted;
        return static_cast<REQTYPE>(type);
    }
    reply[kTypeOffset] = REQ_TYPE_INVALID;
    reply[kStatusOffset] = kStatusRejected;
    return REQ_TYPE_INVALID;
}

REQTYPE UNetShakeHand::ParserCmd(const UString& request, UString& reply)
{
    // Both texts are copied into zeroed buffers big enough for what the
    // parser reads and writes, so short texts are never read past their end.
    uint8_t requestBytes[kRequestSize] = {};
    std::memcpy(requestBytes, request.CStr(), std::min(request.Length(), kRequestSize));
    std::vector<uint8_t> replyBytes(std::max(reply.Length(), kParsedReplyBytes) + 1, 0);
    std::memcpy(replyBytes.data(), reply.CStr(), reply.Length());
    REQTYPE result = ParserCmd(requestBytes, replyBytes.data());
    reply = reinterpret_cast<const char*>(replyBytes.data());
    return result;
}

bool UNetShakeHand::CheckVersion(const uint8_t* versions, int count)
{
    m_lastProtocolList.clear();
    if (versions == nullptr)
        return false;
    bool matched = false;
    for (uint8_t local : kLocalVersions)
    {
        for (int i = 0; i < count; ++i)
        {
            if (versions[i] != local)
                continue;
            char text[8];
            std::snprintf(text, sizeof(text), "%d.0", local);
            m_lastProtocolList.emplace_back(text);
            matched = true;
        }
    }
    return matched;
}

bool UNetShakeHand::CheckVersion(const UString& versions)
{
    return CheckVersion(reinterpret_cast<const uint8_t*>(versions.CStr()), versions.Length());
}
