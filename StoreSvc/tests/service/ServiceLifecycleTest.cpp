// The service's life in a host without Qt: starting, stopping and starting
// again in one process with a file received each time, the thread of the
// start callback, calls out of their order, calls from inside callbacks, a
// host that ends without stopping and a library unloaded while it runs.

#include "StoreSvcHostFixture.h"

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace storesvc_host;

namespace
{
class ServiceLifecycleTest : public StoreSvcHostTest
{
protected:
    // Every thread on which the library called back has ended. A thread
    // that a wait has seen finish still ends its own exit a moment later
    // (with no code of the library left to run): the host is asked again
    // until it is gone. (Threads by name would not do: a thread that the
    // framework starts on the service thread for the whole process inherits
    // its name.)
    bool LibraryThreadsGone()
    {
        std::set<std::string> library;
        for (const auto& line : host->Lines())
            if (line.kind == "cb" && line.name != "perfile")
                library.insert(std::to_string(line.tid) + ":");
        const auto deadline = std::chrono::steady_clock::now() + kHostMustAnswer;
        for (;;)
        {
            const std::string threads = "," + host->Call("threads").rest;
            bool found = false;
            for (const auto& tid : library)
                found = found || threads.find("," + tid) != std::string::npos;
            if (!found)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
            {
                ADD_FAILURE() << "library threads left: " << threads;
                return false;
            }
        }
    }
};
} // namespace

TEST_F(ServiceLifecycleTest, StartStopStartStopReceivesAFileEachTime)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "PA", "1.2.3.1", "1.2.3.1.1", "1.2.3.1.1.1"),
                            Image("b.dcm", "PB", "1.2.3.2", "1.2.3.2.1", "1.2.3.2.1.1")}));
    ASSERT_TRUE(StartHost());
    EXPECT_EQ(host->Call("running").rest, "0");
    int round = 0;
    for (const std::string& file : {std::string("a.dcm"), std::string("b.dcm")})
    {
        ++round;
        SCOPED_TRACE(file);
        ASSERT_TRUE(StartService());
        const auto started = host->Select("cb", "start");
        ASSERT_EQ(started.size(), static_cast<std::size_t>(round));
        EXPECT_EQ(started.back().rest, "0");
        EXPECT_EQ(started.back().thread, "DllMainThread");
        EXPECT_NE(started.back().tid, HostThread());
        EXPECT_EQ(host->Call("running").rest, "1");
        host->Call("notify");
        ASSERT_EQ(StoreScu({files + "/" + file}), 0);
        ASSERT_TRUE(host->WaitForCount("cb", "added", round));
        const auto added = host->Select("cb", "added");
        EXPECT_EQ(added.back().thread, "UPatientArchive");
        EXPECT_EQ(host->Call("stop").rest, "1");
        EXPECT_EQ(host->Call("running").rest, "0");
        EXPECT_TRUE(LibraryThreadsGone());
    }
    const auto added = CallbackArgs("added");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(AsSqlRow(added[0]), FiledIndexes("1.2.3.1.1.1"));
    EXPECT_EQ(AsSqlRow(added[1]), FiledIndexes("1.2.3.2.1.1"));
    EXPECT_EQ(host->Select("cb", "start").size(), 2u);
}

TEST_F(ServiceLifecycleTest, CallsOutsideTheirOrderDoNothingAndCrashNothing)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "PA", "1.2.3.1", "1.2.3.1.1", "1.2.3.1.1.1")}));
    ASSERT_TRUE(StartHost());
    const std::string file = files + "/a.dcm";
    // Never started: a stop returns at once, the queue and archive functions
    // answer false, 0 or null and call nothing back.
    struct Case
    {
        std::string command;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"stop", "1"},
        {"running", "0"},
        {"newtask", "0"},
        {"add " + file, "0"},
        {"import", "0"},
        {"importfiles " + file, ""},
        {"notify", ""},
        {"createpatient {\"PatientInfo\":{\"PatientId\":\"P1\"}}", "0"},
        {"createexam {\"PatientInfo\":{\"PatientId\":\"P1\"},\"StudyInfo\":{},\"SeriesInfo\":{}}", "-1 (null)"},
        {"delbyid P1\t(null)\t(null)", "0"},
        {"delbyindex 1 0 0", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host->Call(c.command).rest, c.result) << c.command;
    // The configured path, before any start.
    EXPECT_EQ(host->Call("dbpath").rest, dbFolder);

    // Started twice: the second callback is never called.
    ASSERT_TRUE(StartService());
    EXPECT_EQ(host->Call("start").rest, "1");
    EXPECT_EQ(host->Call("running").rest, "1");
    // After the stop the queue and the archive are gone again.
    EXPECT_EQ(host->Call("stop").rest, "1");
    for (const Case& c : cases)
        EXPECT_EQ(host->Call(c.command).rest, c.result) << c.command;
    host->Call("echo end");
    EXPECT_EQ(host->Select("cb", "start").size(), 1u);
    for (const char* callback : {"progress", "done", "added", "perfile", "result"})
        EXPECT_EQ(host->Select("cb", callback).size(), 0u) << callback;
    EXPECT_FALSE(std::filesystem::exists(dbFolder + "/Patient1"));
}

TEST_F(ServiceLifecycleTest, RestartOfAServiceNeverStartedStartsIt)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "PA", "1.2.3.1", "1.2.3.1.1", "1.2.3.1.1.1")}));
    ASSERT_TRUE(StartHost());
    EXPECT_EQ(host->Call("restart").rest, "1");
    EXPECT_EQ(host->Call("running").rest, "1");
    // The queue was made: an import task runs to its end.
    host->Call("importfiles " + files + "/a.dcm");
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1));
    EXPECT_EQ(host->Select("cb", "start").size(), 0u);
    EXPECT_EQ(host->Call("stop").rest, "1");
    EXPECT_EQ(host->Call("running").rest, "0");
}

// They would wait for the thread that calls them.
TEST_F(ServiceLifecycleTest, StopOrRestartFromACallbackIsRefused)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "PA", "1.2.3.1", "1.2.3.1.1", "1.2.3.1.1.1")}));
    ASSERT_TRUE(StartHost());
    host->Call("hook start stop");
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(host->WaitForCount("hook", "start", 1));
    EXPECT_EQ(host->Select("hook", "start")[0].rest, "stop 0");
    EXPECT_EQ(host->Call("running").rest, "1");

    host->Call("hook done restart");
    host->Call("hook progress stop");
    host->Call("importfiles " + files + "/a.dcm");
    ASSERT_TRUE(host->WaitForCount("hook", "done", 1));
    ASSERT_TRUE(host->WaitForCount("hook", "progress", 1));
    EXPECT_EQ(host->Select("hook", "done")[0].rest, "restart 0");
    EXPECT_EQ(host->Select("hook", "progress")[0].rest, "stop 0");
    EXPECT_EQ(host->Call("running").rest, "1");
    // The task was not emptied by the refused restart: it ran to its end.
    EXPECT_EQ(CallbackArgs("progress").back(), "100");
    EXPECT_EQ(host->Call("stop").rest, "1");
}

TEST_F(ServiceLifecycleTest, AHostThatExitsWithoutStoppingEndsCleanly)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "PA", "1.2.3.1", "1.2.3.1.1", "1.2.3.1.1.1"),
                            Image("b.dcm", "PA", "1.2.3.1", "1.2.3.1.1", "1.2.3.1.1.2")}));
    ASSERT_TRUE(StartHost());
    ASSERT_TRUE(StartService());
    host->Call("notify");
    ASSERT_EQ(StoreScu({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    // A task still filing when the host ends.
    host->Call("importfiles " + files + "/b.dcm");
    host->Send("exit");
    // TearDown checks the exit status and the sanitiser output.
}

TEST_F(ServiceLifecycleTest, UnloadingWaitsForTheLibrarysThreads)
{
    std::vector<std::vector<std::string>> images;
    std::string list;
    for (int i = 0; i < 6; ++i)
    {
        const std::string name = "q" + std::to_string(i) + ".dcm";
        images.push_back(Image(name, "PQ", "1.2.5.1", "1.2.5.1.1", "1.2.5.1.1." + std::to_string(i + 1)));
        list += (list.empty() ? "" : ";") + files + "/" + name;
    }
    ASSERT_TRUE(MakeDicoms(images));
    ASSERT_TRUE(StartHost());
    // Started from a thread of the host that has ended since, so nothing
    // keeps the library loaded on the host's main thread.
    EXPECT_EQ(host->Call("spawn start").rest, "1");
    ASSERT_TRUE(host->WaitForCount("cb", "start", 1));
    host->Call("notify");
    host->Call("importfiles " + list);
    for (int i = 0; i < 4; ++i)
        host->Call("query " + list);
    const HostLine unload = host->Call("unload");
    EXPECT_EQ(unload.rest, "0 0") << "dlclose result and whether the library is still mapped";
    EXPECT_TRUE(LibraryThreadsGone());
    // Whatever the queries had not answered before the unload they answered
    // before it completed.
    EXPECT_EQ(host->Select("cb", "result").size(), 4u);
}

namespace
{
// One way of a plain host's life to end: how the service was started
// ("start" on the host's main thread, or "spawn start" on a thread that ends
// at once, so the main thread's exit guard is not set), the commands before
// the host's "exit" with their answers, and how many start callbacks have
// come by then.
struct PlainHostEnding
{
    const char* name;
    const char* start;
    std::vector<std::pair<std::string, std::string>> before;
    std::size_t starts;
};

void PrintTo(const PlainHostEnding& ending, std::ostream* out)
{
    *out << ending.name;
}

class PlainHostEndingTest : public ServiceLifecycleTest, public ::testing::WithParamInterface<PlainHostEnding>
{
};
} // namespace

// Without Qt only the process's exit ends a service still running: it has
// ended before the static objects it uses go, however the host ends.
TEST_P(PlainHostEndingTest, TheServiceEndsBeforeTheStaticObjects)
{
    const PlainHostEnding& c = GetParam();
    ASSERT_TRUE(StartHost());
    EXPECT_EQ(host->Call(c.start).rest, "1");
    ASSERT_TRUE(host->WaitForCount("cb", "start", 1));
    for (const auto& [command, answer] : c.before)
        EXPECT_EQ(host->Call(command).rest, answer) << command;
    ASSERT_TRUE(host->WaitForCount("cb", "start", c.starts));
    host->Send("exit");
    // The fixture's tear-down requires exit status 0 and no sanitizer report.
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PlainHostEndingTest,
    ::testing::Values(PlainHostEnding{"Stopped", "start", {{"stop", "1"}}, 1},
                      PlainHostEnding{"NotStopped", "start", {}, 1},
                      PlainHostEnding{"StoppedAfterStartOnAnEndedThread", "spawn start", {{"stop", "1"}}, 1},
                      PlainHostEnding{"StartedOnAnEndedThread", "spawn start", {}, 1},
                      PlainHostEnding{"StartedAgainOnAnEndedThread",
                                      "spawn start",
                                      {{"stop", "1"}, {"spawn start", "1"}},
                                      2},
                      // The main thread's guard keeps the library mapped.
                      PlainHostEnding{"UnloadedAfterStartOnTheMainThread", "start", {{"unload", "0 1"}}, 1},
                      // "mapped 0": the library is really gone, and nothing
                      // of it is called at the exit.
                      PlainHostEnding{"Unloaded", "spawn start", {{"unload", "0 0"}}, 1}),
    [](const ::testing::TestParamInfo<PlainHostEnding>& info) { return std::string(info.param.name); });
