#include "BoundedWait.h"
#include "NetShakeHandTestAccess.h"
#include "NetTestSupport.h"
#include "UNetShakeHand.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

using nettest::Connection;

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes Word()
{
    return {'Q', 'X', '-', 'R', 'E', 'Q'};
}

// A reply: the word, the echoed type, the status, 32 zeros, the version
// count and the versions.
Bytes Reply(uint8_t type, uint8_t status, const Bytes& versions, Bytes word = Word())
{
    Bytes reply = word;
    reply.push_back(type);
    reply.push_back(status);
    reply.resize(40, 0);
    reply.push_back(static_cast<uint8_t>(versions.size()));
    reply.insert(reply.end(), versions.begin(), versions.end());
    return reply;
}

Bytes WithoutLastByte(Bytes bytes)
{
    bytes.pop_back();
    return bytes;
}

Bytes Request(uint8_t type, Bytes word = Word())
{
    Bytes request = word;
    request.push_back(type);
    request.resize(UNetShakeHand::kRequestSize, 0);
    return request;
}

void Send(UClientSocket& socket, const Bytes& bytes)
{
    int sent = 0;
    ASSERT_TRUE(socket.Write(bytes.data(), static_cast<int>(bytes.size()), sent, 2, TRANSFER_TIME_LIMITED));
}

Bytes Receive(UClientSocket& socket, int length)
{
    Bytes bytes(length, 0xEE);
    int received = 0;
    EXPECT_TRUE(socket.DefragmentTCP(bytes.data(), length, received, 2, TRANSFER_TIME_LIMITED));
    return bytes;
}
} // namespace

TEST(NetShakeHandTest, BothSidesAgree)
{
    Connection link;
    UNetShakeHand server;
    auto answered = std::async(std::launch::async,
                               [&] { return UNetShakeHandTestAccess::ParseAndAck(server, link.accepted.get(), 5); });
    UNetShakeHand client;
    EXPECT_TRUE(client.ShakeHand(&link.client, REQ_TYPE_2, 5));
    EXPECT_EQ(synctest::Finish(answered, "server side of the handshake"), REQ_TYPE_2);
    EXPECT_EQ(client.GetErrorInfo(), SHAKE_ERROR_NONE);
    EXPECT_EQ(UNetShakeHandTestAccess::LastProtocolList(client), std::vector<std::string>{"1.0"});
    int count = 0;
    const char* const* list = UNetShakeHand::GetLocalProtocolList(count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(list[0], "1.0");
}

// The client against scripted replies; the request it sent is checked too.
TEST(NetShakeHandTest, ClientChecksTheReply)
{
    struct Case
    {
        const char* name;
        Bytes reply; // empty: the server stays silent
        bool closeAfter;
        bool result;
        ErrorCodeType error;
        std::vector<std::string> versions;
    };
    const std::vector<Case> cases = {
        {"no versions listed", Reply(2, 0, {}), false, true, SHAKE_ERROR_NONE, {}},
        {"versions 3 and 1", Reply(2, 0, {3, 1}), false, true, SHAKE_ERROR_NONE, {"1.0"}},
        {"version 1 twice", Reply(2, 0, {1, 1}), false, true, SHAKE_ERROR_NONE, {"1.0", "1.0"}},
        {"versions 2 and 3 only", Reply(2, 0, {2, 3}), false, false, SHAKE_ERROR_NO_COMMON_VERSION, {}},
        {"other type echoed", Reply(3, 0, {1}), false, false, SHAKE_ERROR_BAD_REPLY, {}},
        {"rejected", Reply(2, 5, {1}), false, false, SHAKE_ERROR_BAD_REPLY, {}},
        {"wrong word", Reply(2, 0, {1}, {'Q', 'X', '-', 'R', 'E', 'P'}), false, false, SHAKE_ERROR_BAD_REPLY, {}},
        {"versions cut short", WithoutLastByte(Reply(2, 0, {2, 1})), true, false, SHAKE_ERROR_TRANSFER, {}},
        {"silent server", {}, false, false, SHAKE_ERROR_TRANSFER, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Connection link;
        if (!c.reply.empty())
            Send(*link.accepted, c.reply);
        if (c.closeAfter)
            link.accepted->Close();
        UNetShakeHand client;
        EXPECT_EQ(client.ShakeHand(&link.client, REQ_TYPE_2, 1), c.result);
        EXPECT_EQ(client.GetErrorInfo(), c.error);
        if (c.result)
        {
            EXPECT_EQ(UNetShakeHandTestAccess::LastProtocolList(client), c.versions);
        }
        if (!c.closeAfter)
        {
            EXPECT_EQ(Receive(*link.accepted, UNetShakeHand::kRequestSize), Request(2));
        }
    }
}

// The server against scripted requests: what it returns and what it answers.
TEST(NetShakeHandTest, ServerAnswersEveryRequest)
{
    struct Case
    {
        const char* name;
        Bytes request;
        REQTYPE result;
        uint8_t echoedType;
        uint8_t status;
    };
    const std::vector<Case> cases = {
        {"type 0", Request(0), REQ_TYPE_0, 0, 0},
        {"type 4", Request(4), REQ_TYPE_4, 4, 0},
        {"type 9", Request(9), REQ_TYPE_INVALID, 5, 5},
        {"wrong word", Request(2, {'Q', 'X', '-', 'R', 'E', 'P'}), REQ_TYPE_INVALID, 0, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Connection link;
        Send(link.client, c.request);
        UNetShakeHand server;
        EXPECT_EQ(UNetShakeHandTestAccess::ParseAndAck(server, link.accepted.get(), 2), c.result);
        EXPECT_EQ(Receive(link.client, UNetShakeHand::kReplySize + 1), Reply(c.echoedType, c.status, {1}));
    }
}

TEST(NetShakeHandTest, SilentClientGetsNoAnswer)
{
    Connection link;
    UNetShakeHand server;
    EXPECT_EQ(UNetShakeHandTestAccess::ParseAndAck(server, link.accepted.get(), 1), REQ_TYPE_INVALID);
    EXPECT_TRUE(link.client.NetworkDataAvailable(0));
    EXPECT_EQ(link.client.GetLastError(), USOCK_TIMED_OUT);
}

// The text form answers as text: the reply ends at its first zero byte, and a
// request shorter than the parser reads is treated as padded with zeros.
TEST(NetShakeHandTest, TextFormOfTheParser)
{
    struct Case
    {
        const char* request;
        REQTYPE result;
        const char* reply;
    };
    const Case cases[] = {
        {"QX-REQ\x03", REQ_TYPE_3, "QX-REQ\x03"},
        {"QX-REQ\x09", REQ_TYPE_INVALID, "QX-REQ\x05\x05"},
        {"ab", REQ_TYPE_INVALID, "QX-REQ"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.request);
        UNetShakeHand shake;
        UString reply("");
        EXPECT_EQ(UNetShakeHandTestAccess::ParserCmd(shake, UString(c.request), reply), c.result);
        EXPECT_STREQ(reply.CStr(), c.reply);
    }
}
