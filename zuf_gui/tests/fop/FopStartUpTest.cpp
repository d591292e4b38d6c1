// Starting the conversion servers: a server still greeting on the port is
// sent "-quit" first, the front client warms its new server up with the
// example report and raises its priority, the back client does neither, and
// the warm-up's wait for the server ends when the started process ends or
// the client goes.

#include "UFopBackClient.h"
#include "UFopLocalPathToURI.h"
#include "UFopThread.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "FopServers.h"
#include "FopTestConfig.h"
#include "ScopedAssertRecorder.h"
#include "ScopedPromptRecorder.h"
#include "ScriptedFopServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <future>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace
{
// The nice values of every thread of a process.
std::vector<int> StartUpNiceOfThreads(pid_t pid)
{
    std::vector<int> values;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
    {
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(std::stoi(task.path().filename())));
        if (errno == 0)
            values.push_back(nice);
    }
    return values;
}

// Waits for the client's start-up thread to end.
void StartUpFinish(const FopTestClient& client)
{
    const auto deadline = std::chrono::steady_clock::now() + FopServers::kStartBound;
    while (!client.StartUpFinished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(client.StartUpFinished());
}

class FopStartUpTest : public ::testing::Test
{
protected:
    // The front port is this test's.
    void SetUp() override { FopServers::Release(UFopClient::kFrontPort); }

    ScopedAssertRecorder m_Asserts;
    ScopedPromptRecorder m_Prompts;
    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(FopStartUpTest, AStaleServerIsSentQuitBeforeTheNewProcessStarts)
{
    for (const bool staleStays : {false, true})
    {
        SCOPED_TRACE(staleStays ? "a stale server that stays" : "a stale server that stops");
        m_Asserts.Clear();
        const std::string marker = m_Dir / (staleStays ? "started-2" : "started-1");
        FopTestConfig config(FopTestConfig::WriteScript(m_Dir, "record.sh", "echo \"$@\" > \"" + marker + "\"\n"));
        ScriptedFopServer::Script script;
        script.stopOnQuit = !staleStays;
        // Made before the server: its thread, which runs the hook, is
        // joined only when the server goes.
        bool startedBeforeQuit = true;
        ScriptedFopServer stale(script, UFopClient::kFrontPort);
        ASSERT_TRUE(stale.Listening());
        stale.SetBeforeAnswer([&](const std::string& line) {
            if (line == "-quit")
                startedBeforeQuit = std::filesystem::exists(marker);
        });
        {
            FopTestClient client(UFopClient::kFrontPort);
            client.InitFopServer();
            StartUpFinish(client);
        }
        EXPECT_FALSE(startedBeforeQuit);
        // The new process was started all the same, with the script's
        // arguments.
        EXPECT_EQ(ReadWholeFile(marker), "-c " + FopReports::FopConfig() + " -port 9529\n");
        const std::vector<std::string> lines = stale.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "-quit");
        if (staleStays)
        {
            EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"!m_fopClient->IsRunning()"});
            // The server that stayed is taken for the new one and warmed up.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1], "-q -xml \"" + config.TempReports() + "example.xml\" -xsl \"" + FopTestConfig::Template() +
                                    "/toFoXsl/reporttemplate.xsl\" -if \"" + config.TempReports() + "example_if.xml\"");
        }
        else
        {
            EXPECT_TRUE(m_Asserts.Reported().empty());
            EXPECT_EQ(lines.size(), 1u);
        }
    }
}

TEST_F(FopStartUpTest, TheFrontClientWarmsItsServerUpAndRaisesItsPriority)
{
    FopTestConfig config;
    FopTestClient client(UFopClient::kFrontPort);
    client.InitFopServer();
    UFopThread* thread = client.GetFopThread();
    client.InitFopServer();
    EXPECT_EQ(client.GetFopThread(), thread);
    StartUpFinish(client);
    const pid_t server = client.GetServerProcess();
    ASSERT_GT(server, 0);
    FopServers::Adopt(UFopClient::kFrontPort, server);
    EXPECT_TRUE(client.IsRunning());

    // The example: "src" on the element children of "uspicture", as a file
    // URI of the example picture; none on the text between them.
    UXMLParser parser;
    ASSERT_TRUE(parser.Parse((config.TempReports() + "example.xml").c_str()));
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    UXmlElement* pictures = root->GetFirstElementChild();
    while (pictures != nullptr && pictures->GetTagName() != "uspicture")
        pictures = pictures->GetNextElementSibling();
    ASSERT_NE(pictures, nullptr);
    const std::string uri = UFopLocalPathToURI().LocalPathToURI(config.ExamplePicture());
    int images = 0;
    for (UXmlElement* image = pictures->GetFirstElementChild(); image != nullptr; image = image->GetNextElementSibling())
    {
        EXPECT_EQ(image->GetAttribute("src"), uri);
        ++images;
    }
    EXPECT_EQ(images, 2);
    EXPECT_NE(ReadWholeFile(config.TempReports() + "example.xml").find(">between<"), std::string::npos);
    for (const auto& other : {"title", "row", "comment"})
        EXPECT_EQ(ReadWholeFile(config.TempReports() + "example.xml").find(std::string("<") + other + " src="),
                  std::string::npos);

    // The warm-up's area-tree file: two pages, the picture on the first.
    const std::string areaTree = ReadWholeFile(config.TempReports() + "example_if.xml");
    EXPECT_NE(areaTree.find("<document"), std::string::npos);
    size_t pages = 0;
    for (size_t at = 0; (at = areaTree.find("<page ", at)) != std::string::npos; ++at)
        ++pages;
    EXPECT_EQ(pages, 2u);
    EXPECT_NE(areaTree.find("<image xlink:href=\"" + uri + "\""), std::string::npos);

    // Every thread of the started virtual machine runs at the raised
    // priority.
    const std::vector<int> nice = StartUpNiceOfThreads(server);
    ASSERT_FALSE(nice.empty());
    for (int value : nice)
        EXPECT_EQ(value, -5);
    EXPECT_TRUE(m_Asserts.Reported().empty());
    EXPECT_TRUE(m_Prompts.Shown().empty());
}

TEST_F(FopStartUpTest, TheBackClientNeitherWarmsUpNorRaisesItsServer)
{
    FopServers::Release(UFopClient::kBackPort);
    FopTestConfig config;
    UFopBackClient* client = UFopBackClient::Instance();
    client->InitFopServer();
    const auto deadline = std::chrono::steady_clock::now() + FopServers::kStartBound;
    while (!client->GetFopThread()->IsFinish() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const pid_t server = client->GetServerProcess();
    ASSERT_GT(server, 0);
    FopServers::Adopt(UFopClient::kBackPort, server);
    while (!FopServers::Greets(UFopClient::kBackPort) && std::chrono::steady_clock::now() < deadline &&
           FopServers::Alive(server))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(FopServers::Greets(UFopClient::kBackPort));
    EXPECT_FALSE(std::filesystem::exists(config.TempReports() + "example.xml"));
    EXPECT_FALSE(std::filesystem::exists(config.TempReports() + "example_if.xml"));
    const int own = ::getpriority(PRIO_PROCESS, 0);
    for (int value : StartUpNiceOfThreads(server))
        EXPECT_EQ(value, own);
    // The server writes its log into the log folder.
    EXPECT_TRUE(std::filesystem::exists(config.Logs() + "/FopServer_9530.log"));
}

TEST_F(FopStartUpTest, AStartScriptThatEndsAtOnceEndsTheWarmUpsWait)
{
    FopTestConfig config(FopTestConfig::WriteScript(m_Dir, "ends.sh", "exit 0\n"));
    FopTestClient client(UFopClient::kFrontPort);
    client.InitFopServer();
    StartUpFinish(client);
    // The example was prepared; nothing was converted.
    EXPECT_TRUE(std::filesystem::exists(config.TempReports() + "example.xml"));
    EXPECT_FALSE(std::filesystem::exists(config.TempReports() + "example_if.xml"));
    EXPECT_FALSE(FopServers::Alive(client.GetServerProcess()));
}

TEST_F(FopStartUpTest, DestroyingTheClientEndsTheWaitAndJoinsItsThread)
{
    FopTestConfig config(FopTestConfig::WriteScript(m_Dir, "never-listens.sh", "exec sleep 600\n"));
    pid_t server = 0;
    {
        auto client = std::make_unique<FopTestClient>(UFopClient::kFrontPort);
        client->InitFopServer();
        synctest::WaitUntil([&] { return std::filesystem::exists(config.TempReports() + "example.xml"); },
                            "the example is prepared");
        server = client->GetServerProcess();
        std::future<void> destroyed = std::async(std::launch::async, [&] { client.reset(); });
        synctest::Finish(destroyed, "the client's destruction joins the start-up thread");
    }
    ASSERT_GT(server, 0);
    EXPECT_TRUE(FopServers::Alive(server));
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    EXPECT_FALSE(std::filesystem::exists(config.TempReports() + "example_if.xml"));
}

TEST_F(FopStartUpTest, AStartScriptThatCannotBeStartedIsReportedToTheUser)
{
    FopTestConfig config(m_Dir / "no-such-script");
    FopTestClient client(UFopClient::kFrontPort);
    client.InitFopServer();
    StartUpFinish(client);
    EXPECT_EQ(client.GetServerProcess(), 0);
    EXPECT_EQ(m_Prompts.Shown(), std::vector<std::string>{"message|Create Process failed.\n|Warning"});
}
