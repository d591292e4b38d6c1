// Every conversion server the program started is stopped and collected by
// process id when the program ends.

#include "FopServers.h"

#include <gtest/gtest.h>

namespace
{
class FopServersEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { FopServers::ReleaseAll(); }
};

const ::testing::Environment* const kFopServersEnvironment =
    ::testing::AddGlobalTestEnvironment(new FopServersEnvironment);
} // namespace
