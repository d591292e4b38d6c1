// The program's conversion ports are its own: a server that another program
// runs on the machine's loopback, on the same port, is neither reached by
// the program's clients nor stopped by its start-up and clean-up, which send
// "-quit" to whatever greets on a port.

#include "FopServers.h"
#include "FopTestClient.h"
#include "ProgramNetwork.h"
#include "ScriptedFopServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(FopProgramNetworkTest, AServerOfAnotherProgramOnTheSamePortIsNeitherReachedNorStopped)
{
    if (!ProgramNetwork::Private())
        GTEST_SKIP() << ProgramNetwork::WhyNot();
    // The other program's server, on a port the machine's network picks.
    std::unique_ptr<ScriptedFopServer> other;
    ASSERT_TRUE(ProgramNetwork::OnMachineNetwork(
        [&] { other = std::make_unique<ScriptedFopServer>(ScriptedFopServer::Script{}); }));
    ASSERT_TRUE(other->Listening());
    const int port = other->Port();
    // The program's own server takes the same port, as the program's servers
    // take 9529 and 9530 whatever else runs on the machine.
    ScriptedFopServer own(ScriptedFopServer::Script{}, port);
    ASSERT_TRUE(own.Listening());
    const std::string command = "-q -xml \"/tmp/a.xml\" -xsl \"/tmp/s.xsl\" -pdf \"/tmp/o.pdf\"";
    EXPECT_TRUE(FopTestClient(port).RunFop(command));
    FopServers::Release(port);
    EXPECT_EQ(own.Lines(), (std::vector<std::string>{command, "-quit"}));
    EXPECT_FALSE(FopServers::Greets(port));
    EXPECT_EQ(other->Connections(), 0);
    // The other program still finds its server there, untouched.
    bool otherGreets = false;
    ASSERT_TRUE(ProgramNetwork::OnMachineNetwork([&] { otherGreets = FopServers::Greets(port); }));
    EXPECT_TRUE(otherGreets);
    EXPECT_TRUE(other->Lines().empty());
}
