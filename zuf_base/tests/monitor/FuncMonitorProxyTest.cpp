#include "CFuncMonitorProxy.h"
#include "FuncMonitorRequest.h"
#include "UException.h"
#include "USystemFiles.h"

#include "MonitorTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <list>
#include <regex>
#include <ucontext.h>

class CFuncMonitorProxyTestAccess
{
public:
    static const char* MonitorPath() { return CFuncMonitorProxy::GetFuncMonitorPath(); }
    static void ForgetMonitorPath() { CFuncMonitorProxy::s_FuncMonitorPath[0] = '\0'; }
    static const unsigned char* View(const CFuncMonitorProxy& p) { return static_cast<const unsigned char*>(p.m_pView); }
    static std::string Event1Name(const CFuncMonitorProxy& p) { return p.m_Event1Name; }
    static std::string Event2Name(const CFuncMonitorProxy& p) { return p.m_Event2Name; }
    static std::string MappingName(const CFuncMonitorProxy& p) { return p.m_FileMappingName; }
};
using Access = CFuncMonitorProxyTestAccess;

namespace
{
uint32_t WordAt(const unsigned char* block, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, block + offset, sizeof(v));
    return v;
}

std::string TextAt(const unsigned char* block, size_t offset)
{
    return std::string(reinterpret_cast<const char*>(block + offset));
}

class FuncMonitorProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Access::ForgetMonitorPath();
        const std::filesystem::path program(FUNCMONITOR_PROGRAM);
        // The monitor named through a macro, as installations name it.
        m_Program.Write("envconfig.ini", "[CONFIG]\r\nFUNCMONITOR = %TOOLS%/" + program.filename().string() +
                                             "\r\n[MACROS]\r\nTOOLS = " + program.parent_path().string() + "\r\n");
    }

    void TearDown() override
    {
        Access::ForgetMonitorPath();
        // Every shared object of the conversations is gone.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator("/dev/shm", ec))
            EXPECT_EQ(e.path().filename().string().find(m_Program.BaseName()), std::string::npos) << e.path();
    }

    std::string ReportPath() const { return m_Program / (m_Program.BaseName() + "_cxr_info.txt"); }

    ScopedProgramFolder m_Program;
};

TEST_F(FuncMonitorProxyTest, StackDumpAsksTheMonitorForAReportInTheFolder)
{
    ucontext_t context{};
    struct Case
    {
        const void* exceptionPointers;
        std::string contextLine;
    };
    char address[32];
    std::snprintf(address, sizeof(address), "context %llx\n",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&context)));
    const Case cases[] = {{nullptr, ""}, {&context, address}};
    for (const Case& c : cases)
    {
        std::filesystem::remove(ReportPath());
        CFuncMonitorProxy proxy;
        EXPECT_TRUE(proxy.DumpExceptionStack(c.exceptionPointers, m_Program.Path().c_str()));
        // The monitor answered before the call returned, so the report is complete.
        const std::string expected =
            "call stack report\nprocess " + std::to_string(::getpid()) + "\n" + c.contextLine;
        EXPECT_EQ(ReadIfPresent(ReportPath()), expected);
        EXPECT_EQ(Access::View(proxy), nullptr);
    }
}

TEST_F(FuncMonitorProxyTest, StackDumpWithoutFolderOrMonitorStartsNothing)
{
    CFuncMonitorProxy proxy;
    EXPECT_FALSE(proxy.DumpExceptionStack(nullptr, nullptr));

    m_Program.Write("envconfig.ini", "[CONFIG]\r\nFUNCMONITOR=\r\n");
    EXPECT_FALSE(proxy.DumpExceptionStack(nullptr, m_Program.Path().c_str()));
    m_Program.Write("envconfig.ini", "[CONFIG]\r\nFUNCMONITOR=" + m_Program.Path() + "/missing-monitor\r\n");
    EXPECT_FALSE(proxy.DumpExceptionStack(nullptr, m_Program.Path().c_str()));
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));
}

TEST_F(FuncMonitorProxyTest, StackDumpPathLongerThanItsFieldIsRefused)
{
    const std::string folder = m_Program.Path() + "/" + std::string(240, 'f');
    CFuncMonitorProxy proxy;
    EXPECT_FALSE(proxy.DumpExceptionStack(nullptr, folder.c_str()));
}

TEST_F(FuncMonitorProxyTest, UnderADebuggerNothingIsAsked)
{
    ScopedTempDir root;
    std::filesystem::create_directories(root / "proc/self");
    WriteWholeFile(root / "proc/self/status", "Name:\tzuvavir\nState:\tR (running)\nTracerPid:\t4242\n");
    USystemFiles::SetRootForTesting(root.Path().c_str());
    CFuncMonitorProxy proxy;
    const bool dumped = proxy.DumpExceptionStack(nullptr, m_Program.Path().c_str());
    char name[] = "Alpha";
    const std::string watch = m_Program / "watch.txt";
    const bool started = proxy.StartMonitorPerf({name}, watch.c_str());
    USystemFiles::SetRootForTesting(nullptr);

    EXPECT_FALSE(dumped);
    EXPECT_FALSE(started);
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));
    EXPECT_FALSE(std::filesystem::exists(watch));
}

TEST_F(FuncMonitorProxyTest, StartRequestCarriesTheNamesInOrderAndStopEndsTheWatch)
{
    struct Case
    {
        std::list<std::string> names;
        uint32_t recordSize;
    };
    const Case cases[] = {{{"UObject::Send"}, 528}, {{"UMsgManager::Run", "UObject::Post"}, 784}};
    for (const Case& c : cases)
    {
        const std::string watch = m_Program / "watch.txt";
        std::filesystem::remove(watch);
        std::list<std::string> storage = c.names;
        std::list<char*> names;
        for (std::string& n : storage)
            names.push_back(n.data());

        CFuncMonitorProxy proxy;
        ASSERT_TRUE(proxy.StartMonitorPerf(names, watch.c_str()));
        const unsigned char* block = Access::View(proxy);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(WordAt(block, 0), 4u);
        EXPECT_EQ(WordAt(block, 4), c.recordSize);
        EXPECT_EQ(WordAt(block, 8), static_cast<uint32_t>(::getpid()));
        EXPECT_EQ(TextAt(block, 12), watch);
        EXPECT_EQ(WordAt(block, 268), c.names.size());
        std::string expected = "start " + std::to_string(::getpid()) + "\n";
        size_t slot = 272;
        for (const std::string& n : c.names)
        {
            EXPECT_EQ(TextAt(block, slot), n);
            slot += 256;
            expected += "function " + n + "\n";
        }
        // The monitor answered the start before StartMonitorPerf returned.
        EXPECT_EQ(ReadIfPresent(watch), expected);

        // The conversation's names: executable, time and purpose.
        const std::regex form("/" + m_Program.BaseName() + "_[0-9]+_funcmonitor_(event1|event2|filemapping)");
        EXPECT_TRUE(std::regex_match(Access::Event1Name(proxy), form)) << Access::Event1Name(proxy);
        EXPECT_TRUE(std::regex_match(Access::Event2Name(proxy), form));
        EXPECT_TRUE(std::regex_match(Access::MappingName(proxy), form));

        EXPECT_TRUE(proxy.StopMonitorPerf());
        EXPECT_EQ(Access::View(proxy), nullptr);
        // The stop is not awaited; the monitor writes its last line after it.
        EXPECT_TRUE(WaitForFileText(watch, expected + "stop " + std::to_string(::getpid()) + "\n"));
    }
}

TEST_F(FuncMonitorProxyTest, StartRequestWithMoreNamesThanTheBlockHoldsIsRefusedBeforeAnythingIsWritten)
{
    char a[] = "First", b[] = "Second", c[] = "Third";
    const std::string watch = m_Program / "watch.txt";
    CFuncMonitorProxy proxy;
    EXPECT_FALSE(proxy.StartMonitorPerf({a, b, c}, watch.c_str()));
    EXPECT_EQ(Access::View(proxy), nullptr);
    EXPECT_TRUE(Access::Event1Name(proxy).empty());
    // The monitor was never started (it would have made the watch file).
    EXPECT_FALSE(std::filesystem::exists(watch));
}

TEST_F(FuncMonitorProxyTest, StartRequestWithoutTextNamesOrFittingFieldsIsRefused)
{
    const std::string watch = m_Program / "watch.txt";
    std::string longName(256, 'n');
    char name[] = "Alpha";
    CFuncMonitorProxy proxy;
    EXPECT_FALSE(proxy.StartMonitorPerf({name}, nullptr));
    EXPECT_FALSE(proxy.StartMonitorPerf({}, watch.c_str()));
    EXPECT_FALSE(proxy.StartMonitorPerf({nullptr}, watch.c_str()));
    EXPECT_FALSE(proxy.StartMonitorPerf({longName.data()}, watch.c_str()));
    EXPECT_FALSE(proxy.StartMonitorPerf({name}, longName.c_str()));
    EXPECT_FALSE(std::filesystem::exists(watch));

    m_Program.Write("envconfig.ini", "[CONFIG]\r\n");
    EXPECT_FALSE(proxy.StartMonitorPerf({name}, watch.c_str()));
    EXPECT_EQ(Access::View(proxy), nullptr);
}

TEST_F(FuncMonitorProxyTest, StopWithoutAStartSendsTheRequestAndReleasesEverything)
{
    CFuncMonitorProxy proxy;
    EXPECT_TRUE(proxy.StopMonitorPerf());
    EXPECT_EQ(Access::View(proxy), nullptr);
}

TEST_F(FuncMonitorProxyTest, MonitorPathExpandsTheMacrosOfTheSameFile)
{
    m_Program.Write("envconfig.ini",
                    "[config]\r\nfuncmonitor = %TOOLS%\\monitor.exe\r\n[MACROS]\r\nTOOLS = C:\\t\r\n");
    EXPECT_STREQ(Access::MonitorPath(), "C:\\t\\monitor.exe");
    // An empty key leaves the path of the last lookup.
    m_Program.Write("envconfig.ini", "[CONFIG]\r\nFUNCMONITOR=\r\n");
    EXPECT_STREQ(Access::MonitorPath(), "C:\\t\\monitor.exe");
}

TEST(ExpandMacrosTest, ReplacesNamesFromTheMacrosSection)
{
    ScopedTempDir dir;
    const std::string ini = dir / "envconfig.ini";
    WriteWholeFile(ini, "[MACROS]\r\nTOOLS=/opt/tools\r\nLoop=%TOOLS%\r\n");
    struct Case
    {
        const char* value;
        const char* expanded;
    };
    const Case cases[] = {
        {"%TOOLS%/monitor", "/opt/tools/monitor"},
        {"% \tTOOLS  %/m", "/opt/tools/m"},
        {"%tools%", "/opt/tools"},
        {"%UNKNOWN%x", "x"},
        {"a%%b", "a%%b"},
        {"a%  %b", "a%  %b"},
        {"a%TOOLS", "a%TOOLS"},
        {"%TOOLS%%TOOLS", "/opt/tools%TOOLS"},
        {"%Loop%", "%TOOLS%"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        char out[260] = {};
        UException::ExpandMacros(ini.c_str(), c.value, out, sizeof(out));
        EXPECT_STREQ(out, c.expanded) << c.value;
    }
    char small[8];
    UException::ExpandMacros(ini.c_str(), "%TOOLS%", small, sizeof(small));
    EXPECT_STREQ(small, "/opt/to");
}

TEST(FuncMonitorProgramTest, MalformedStartsEndWithAMessage)
{
    const std::vector<std::vector<std::string>> cases = {
        {FUNCMONITOR_PROGRAM},
        {FUNCMONITOR_PROGRAM, "ui", "/a", "/b", "/c"},
        {FUNCMONITOR_PROGRAM, "noui", "/zuf_no_such_event1", "/zuf_no_such_event2", "/zuf_no_such_block"},
    };
    for (const auto& args : cases)
    {
        std::string output;
        EXPECT_EQ(RunProgram(args, output), 1);
    }
}
} // namespace
