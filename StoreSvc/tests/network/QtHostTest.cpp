// The storage service in a Qt program that has its own core application:
// the service uses it instead of making a second one, starts, stops and
// starts again in one process, receiving a file each time, and has ended
// before that application goes, however the host ends.

#include "StoreSvcHostFixture.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

namespace
{
// One way of a Qt host's life to end: how the service was started ("start"
// on the host's main thread, or "spawn start" on a thread that ends at once,
// so the main thread's exit guard is not set), the commands before the
// host's "exit" with their answers, and what the host reads at the moment its
// core application goes.
struct QtHostEnding
{
    const char* name;
    const char* start;
    std::vector<std::pair<std::string, std::string>> before;
    const char* atApplicationEnd;
};

void PrintTo(const QtHostEnding& ending, std::ostream* out)
{
    *out << ending.name;
}

class QtHostEndingTest : public QtHostTest, public ::testing::WithParamInterface<QtHostEnding>
{
protected:
    // What the host reported right after the mark of its application's end
    // ("<kind> <name> <rest>", without the thread fields); "" when no mark.
    std::string ReportAtApplicationEnd()
    {
        const auto lines = host->Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            if (lines[i].kind != "ret" || lines[i].name != "echo" || lines[i].rest != "application-ends")
                continue;
            for (std::size_t j = i + 1; j < lines.size(); ++j)
                if (lines[j].kind != "cb")
                    return lines[j].kind + " " + lines[j].name + " " + lines[j].rest;
            return "nothing after the mark";
        }
        return "";
    }
};
} // namespace

// The service's threads run their event loops on the host's application:
// they have ended before it goes, however the host ends, and the process
// ends cleanly.
TEST_P(QtHostEndingTest, TheServiceEndsBeforeTheHostsApplication)
{
    const QtHostEnding& c = GetParam();
    ASSERT_TRUE(StartHost(STORESVC_QT_HOST));
    EXPECT_EQ(host->Call(c.start).rest, "1");
    ASSERT_TRUE(host->WaitForCount("cb", "start", 1));
    for (const auto& [command, answer] : c.before)
        EXPECT_EQ(host->Call(command).rest, answer) << command;
    host->Send("exit");
    host->Finish();
    EXPECT_EQ(ReportAtApplicationEnd(), c.atApplicationEnd);
    // The fixture's tear-down requires exit status 0 and no sanitizer report.
}

INSTANTIATE_TEST_SUITE_P(
    Endings, QtHostEndingTest,
    ::testing::Values(QtHostEnding{"Stopped", "start", {{"stop", "1"}}, "ret running 0"},
                      QtHostEnding{"NotStopped", "start", {}, "ret running 0"},
                      QtHostEnding{"StartedOnAnEndedThread", "spawn start", {}, "ret running 0"},
                      // "mapped 0": the library is really gone, and Qt calls
                      // nothing of it when the application goes.
                      QtHostEnding{"Unloaded", "spawn start", {{"unload", "0 0"}},
                                   "error library unloaded: running"}),
    [](const ::testing::TestParamInfo<QtHostEnding>& info) { return std::string(info.param.name); });
