// The conversion client's side of the loopback protocol, against scripted
// servers: the greetings and answers it accepts, what it sends, and that it
// sends nothing where no server greets.

#include "UFopBackClient.h"
#include "UFopClientSocket.h"
#include "UFopFrontClient.h"

#include "CaptureLogOutput.h"
#include "FopTestClient.h"
#include "ScriptedFopServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One scripted exchange and its expected outcome. Each string of `greeting` and `answer` is a
// separate send, and an empty list sends nothing.
struct FopProtocolCase
{
    const char* what;
    std::vector<std::string> greeting;
    std::vector<std::string> answer;
    bool readLine;
    // What RunFop answers and whether the command reached the server.
    bool succeeds;
    // Kept apart from `succeeds` because a wrong answer comes after the command has gone out: the
    // conversion fails, yet the server has the line.
    bool sent;
};
} // namespace

TEST(FopClientTest, AcceptsOnlyTheExactGreetingsAndAnswers)
{
    // The accepted form is the exact word, alone or followed by one line feed or by a carriage
    // return and line feed, arriving in one piece. Every other row departs from that in a single
    // respect.
    const FopProtocolCase cases[] = {
        {"line feed", {"Connected\n"}, {"Successful\n"}, true, true, true},
        {"carriage return and line feed", {"Connected\r\n"}, {"Successful\r\n"}, true, true, true},
        {"no line end", {"Connected"}, {"Successful"}, true, true, true},
        {"blank before the greeting's line feed", {"Connected \n"}, {"Successful\n"}, true, false, false},
        {"second line feed after the greeting", {"Connected\n\n"}, {"Successful\n"}, true, false, false},
        {"greeting split over two sends", {"Connec", "ted\n"}, {"Successful\n"}, true, false, false},
        {"no greeting", {}, {}, false, false, false},
        {"second line feed after the answer", {"Connected\n"}, {"Successful\n\n"}, true, false, true},
        {"blank after the answer", {"Connected\n"}, {"Successful "}, true, false, true},
        {"answer split over two sends", {"Connected\n"}, {"Success", "ful\n"}, true, false, true},
        {"answer in capitals", {"Connected\n"}, {"SUCCESSFUL\n"}, true, false, true},
        {"answer in small letters", {"Connected\n"}, {"successful\n"}, true, false, true},
        {"another answer", {"Connected\n"}, {"Failed\n"}, true, false, true},
        {"connection closed without an answer", {"Connected\n"}, {}, true, false, true},
    };
    // The quotes and the blank inside the path must reach the server unchanged and on one line.
    const std::string command = "-q -xml \"/tmp/a b.xml\" -xsl \"/tmp/s.xsl\" -if \"/tmp/o.xml\"";
    for (const FopProtocolCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedFopServer server({c.greeting, c.answer, c.readLine});
        ASSERT_TRUE(server.Listening());
        FopTestClient client(server.Port());
        EXPECT_EQ(client.RunFop(command), c.succeeds);
        EXPECT_EQ(server.Lines(), c.sent ? std::vector<std::string>{command} : std::vector<std::string>{});
        // Counted before IsRunning, which connects as well. One connection even in the failing
        // cases means that RunFop does not try again.
        EXPECT_EQ(server.Connections(), 1);
        // Only the greeting decides this, so a server with a wrong answer still counts as running.
        // A greeting in two sends has size 2 and does not.
        EXPECT_EQ(client.IsRunning(), c.greeting.size() == 1 && (c.greeting[0] == "Connected\n" ||
                                                                  c.greeting[0] == "Connected\r\n" ||
                                                                  c.greeting[0] == "Connected"));
    }
}

TEST(FopClientTest, AFullReceiveIsTakenWhole)
{
    // 1024 bytes fill the one receive: the text is all of them, so a greeting
    // padded to that length is not the greeting.
    ScriptedFopServer server({{std::string("Connected\n") + std::string(1014, ' ')}, {"Successful\n"}, true});
    UFopClientSocket socket;
    EXPECT_FALSE(socket.Connect(server.Port()));
    socket.Close();
    // The answer is 6 bytes longer than one receive can hold, so it cannot come back whole.
    ScriptedFopServer answering({{"Connected\n"}, {std::string(1030, 'x')}, true});
    UFopClientSocket second;
    ASSERT_TRUE(second.Connect(answering.Port()));
    int sent = 0;
    second.Write("x\n", 2, sent, 5, TRANSFER_TIME_LIMITED);
    const std::string text = second.ReceiveText();
    // TCP may hand over less than was sent, so only the upper limit is certain and no exact length
    // is expected.
    EXPECT_LE(text.size(), static_cast<size_t>(UFopClientSocket::kReceiveSize));
    // Compares with as many x as arrived, which shows that no stray byte, such as a terminator,
    // got into the text.
    EXPECT_EQ(text, std::string(text.size(), 'x'));
}

TEST(FopClientTest, WithoutServerNothingIsSentAndTheFailureIsLogged)
{
    ScopedCaptureLog log;
    const int port = ScriptedFopServer::FreePort();
    FopTestClient client(port);
    EXPECT_FALSE(client.RunFop("-q"));
    EXPECT_FALSE(client.IsRunning());
    const auto lines = log.LinesOf("zuvavir.zuf.gui");
    // RunFop writes the first two lines. IsRunning makes a further attempt that may log more,
    // hence at least two rather than exactly two.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "Info");
    // Nothing listens on the free port, so the loopback connection is refused at once and the
    // error code is known in advance.
    EXPECT_EQ(lines[0].text, "UFopClientSocket::Connect Socket Connect Failed, Error Code is: " +
                                 std::to_string(ECONNREFUSED) + "\n");
    // The socket reports the cause first as information; the client then reports the failed
    // command as an error, with its port.
    EXPECT_EQ(lines[1].level, "Error");
    EXPECT_EQ(lines[1].text, "UFopClient::RunFop: Connect Failed, m_serverPort is: " + std::to_string(port) + "\n");
}

TEST(FopClientTest, AWrongGreetingIsLoggedWithItsText)
{
    ScopedCaptureLog log;
    ScriptedFopServer server({{"Hello\n"}, {"Successful\n"}, true});
    FopTestClient client(server.Port());
    EXPECT_FALSE(client.RunFop("-q"));
    const auto lines = log.LinesOf("zuvavir.zuf.gui");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].level, "Error");
    // The first line feed belongs to the greeting, which is logged as received, and the second
    // ends the message.
    EXPECT_EQ(lines[0].text, "UFopClientSocket::Connect Failed, returnMsg is: Hello\n\n");
}

TEST(FopClientTest, ShutDownSendsQuitOnlyToAGreetingServer)
{
    {
        ScriptedFopServer server({});
        FopTestClient client(server.Port());
        client.ShutDownFopServer();
        EXPECT_EQ(server.Lines(), std::vector<std::string>{"-quit"});
        // The first connection checks for the greeting and the second carries the quit command.
        EXPECT_EQ(server.Connections(), 2);
        // The server has stopped listening.
        EXPECT_FALSE(client.IsRunning());
    }
    {
        // A listener that does not greet is no server: the check is the one
        // connection.
        ScriptedFopServer silent({{}, {}, false});
        FopTestClient client(silent.Port());
        client.ShutDownFopServer();
        EXPECT_EQ(silent.Connections(), 1);
        EXPECT_TRUE(silent.Lines().empty());
    }
    FopTestClient nobody(ScriptedFopServer::FreePort());
    // With no listener at all, the call must simply return; there is nothing to shut down.
    nobody.ShutDownFopServer();
    EXPECT_FALSE(nobody.IsRunning());
}

TEST(FopClientTest, TheProcessWideClientsAreMadeOnce)
{
    EXPECT_EQ(UFopFrontClient::Instance(), UFopFrontClient::Instance());
    EXPECT_EQ(UFopBackClient::Instance(), UFopBackClient::Instance());
    // The two classes differ, so both pointers are converted to their common base before they can
    // be compared.
    EXPECT_NE(static_cast<UFopClient*>(UFopFrontClient::Instance()), static_cast<UFopClient*>(UFopBackClient::Instance()));
}
