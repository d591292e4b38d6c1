// The storage service in a Qt program that has its own core application:
// the service uses it instead of making a second one, and starts, stops and
// starts again in one process, receiving a file each time.

#include "StoreSvcHostFixture.h"

using namespace storesvc_host;

namespace
{
class QtHostTest : public StoreSvcHostTest
{
protected:
    // "<made> <same> <main>" of the Qt host's qtapp command.
    std::string CoreApplication() { return host->Call("qtapp").rest; }
};

// Only the host's application was ever made, it is still the instance and
// it still belongs to the host's main thread.
constexpr const char* kOnlyTheHostsApplication = "1 1 1";
} // namespace

TEST_F(QtHostTest, TheServiceKeepsTheHostsOneCoreApplication)
{
    ASSERT_TRUE(StartHost(STORESVC_QT_HOST));
    EXPECT_EQ(CoreApplication(), kOnlyTheHostsApplication);
    ASSERT_TRUE(StartService());
    EXPECT_EQ(CoreApplication(), kOnlyTheHostsApplication);
    EXPECT_EQ(host->Call("stop").rest, "1");
    EXPECT_EQ(CoreApplication(), kOnlyTheHostsApplication);
    // The callbacks of the service come on its own thread, not the host's.
    const auto started = host->Select("cb", "start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].thread, "DllMainThread");
    EXPECT_NE(started[0].tid, HostThread());
}

TEST_F(QtHostTest, StartStopStartStopReceivesAFileEachTime)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "QT-1", "1.2.4.1.1", "1.2.4.1.2", "1.2.4.1.3"),
                            Image("b.dcm", "QT-2", "1.2.4.2.1", "1.2.4.2.2", "1.2.4.2.3")}));
    ASSERT_TRUE(StartHost(STORESVC_QT_HOST));
    const std::vector<std::string> sent = {"a.dcm", "b.dcm"};
    for (std::size_t round = 0; round < sent.size(); ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StartService());
        ASSERT_EQ(host->Call("notify").kind, "ret");
        std::string output;
        ASSERT_EQ(RunPeer({"storescu", "-aec", "Velmora", "127.0.0.1", std::to_string(port), files + "/" + sent[round]},
                          &output),
                  0)
            << output;
        ASSERT_TRUE(host->WaitForCount("cb", "added", round + 1));
        EXPECT_EQ(host->Call("stop").rest, "1");
        EXPECT_EQ(host->Call("running").rest, "0");
        EXPECT_EQ(CoreApplication(), kOnlyTheHostsApplication);
    }
    EXPECT_EQ(host->Select("cb", "start").size(), 2u);
    // Two patients, each filed once.
    EXPECT_EQ(Sql("SELECT TAG_PatientID FROM PatientTable ORDER BY TAG_PatientID;"), "QT-1\nQT-2\n");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
}

TEST_F(QtHostTest, AQtHostEndingWithoutStoppingEndsCleanly)
{
    ASSERT_TRUE(StartHost(STORESVC_QT_HOST));
    ASSERT_TRUE(StartService());
    host->Send("exit");
    // The fixture's tear-down requires exit status 0 and no sanitizer report.
}
