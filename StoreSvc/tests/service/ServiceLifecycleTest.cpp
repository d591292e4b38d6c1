// The service's life in a host without Qt: starting, stopping and starting
// again in one process, the thread of the start callback, calls out of
// order, and a host that ends without stopping.

#include "StoreSvcHostFixture.h"

using namespace storesvc_host;

namespace
{
class ServiceLifecycleTest : public StoreSvcHostTest
{
};
} // namespace

TEST_F(ServiceLifecycleTest, StartCallsBackOnceOnTheServiceThreadAndStopEndsIt)
{
    ASSERT_TRUE(StartHost());
    EXPECT_EQ(host->Call("running").rest, "0");
    ASSERT_TRUE(StartService());
    const auto started = host->Select("cb", "start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].rest, "0");
    EXPECT_EQ(started[0].thread, "DllMainThread");
    EXPECT_NE(started[0].tid, HostThread());
    EXPECT_EQ(host->Call("running").rest, "1");
    EXPECT_EQ(host->Call("stop").rest, "1");
    EXPECT_EQ(host->Call("running").rest, "0");
    // Nothing of the library runs any more.
    const std::string threads = host->Call("threads").rest;
    EXPECT_EQ(threads.find("DllMainThread"), std::string::npos) << threads;
    EXPECT_EQ(threads.find("UPatientArchive"), std::string::npos) << threads;
    EXPECT_EQ(host->Select("cb", "start").size(), 1u);
}
