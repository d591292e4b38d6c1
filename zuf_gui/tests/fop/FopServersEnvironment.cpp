// The conversion servers listen on the fixed ports 9529 and 9530: the
// program takes a network of its own before any test runs, so that its
// servers are never stopped or used by another program's (another
// checkout's test run, the user's own workstation), nor theirs by it. Every
// conversion server the program started is stopped and collected by process
// id when the program ends.

#include "FopServers.h"
#include "ProgramNetwork.h"

#include <gtest/gtest.h>

namespace
{
class FopServersEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ProgramNetwork::Enter("zuf_fop_test_ports"); }
    void TearDown() override { FopServers::ReleaseAll(); }
};

const ::testing::Environment* const kFopServersEnvironment =
    ::testing::AddGlobalTestEnvironment(new FopServersEnvironment);
} // namespace
