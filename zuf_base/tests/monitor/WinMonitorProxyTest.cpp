#include "RudevUrudev.h"
#include "UDesktopSession.h"
#include "UWinMonitorProxy.h"

#include "CaptureLogOutput.h"
#include "MonitorTestSupport.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

class UWinMonitorProxyTestAccess
{
public:
    static bool Monitoring(const UWinMonitorProxy& p) { return p.m_bMonitoring; }
    static const char* FilePath(const UWinMonitorProxy& p) { return p.m_FilePath; }
    static int Count(const UWinMonitorProxy& p) { return p.m_nCount; }
};
using WinMonitorAccess = UWinMonitorProxyTestAccess;

namespace
{
const char kLogger[] = "zuvavir.peripheral";

std::vector<std::string> TextsOf(ScopedCaptureLog& log)
{
    std::vector<std::string> texts;
    for (const CapturedLine& l : log.LinesOf(kLogger))
        texts.push_back(l.text);
    return texts;
}

// The monitor's configuration in a private program folder: envconfig.ini
// names the monitor INI file through a macro. The monitor object and the
// main window of the registry are put back after.
class WinMonitorConfig
{
public:
    WinMonitorConfig() : m_SavedMain(RudevUrudev::GetMainWindowHWND())
    {
        m_Program.Write("envconfig.ini", "[CONFIG]\r\nSYSTEMEXPROGRAM_FILE = %HERE%/winmonitor.ini\r\n[MACROS]\r\nHERE=" +
                                             m_Program.Path() + "\r\n");
        UWinMonitorProxy::ResetForTesting();
    }
    ~WinMonitorConfig()
    {
        UWinMonitorProxy::ResetForTesting();
        RudevUrudev::SetMainWindowHWND(m_SavedMain);
    }
    void WriteMonitorIni(const std::string& text) { m_Program.Write("winmonitor.ini", text); }
    std::string MonitorIni() const { return m_Program / "winmonitor.ini"; }
    ScopedProgramFolder& Program() { return m_Program; }

private:
    ScopedProgramFolder m_Program;
    void* m_SavedMain;
};

TEST(WinMonitorConfigTest, ReadsThePathAndTheAllowedWindowsFromTheFiles)
{
    WinMonitorConfig config;
    config.WriteMonitorIni("[TitleInfo]\r\nenable=yes\r\ncount=2\r\n[item_0]\r\nname=Viewer\r\nenable=on\r\n"
                           "[item_1]\r\nname=Shell\r\nenable=no\r\n");
    UWinMonitorProxy* monitor = UWinMonitorProxy::Instance();
    EXPECT_EQ(monitor, UWinMonitorProxy::Instance());
    EXPECT_EQ(WinMonitorAccess::FilePath(*monitor), config.MonitorIni());
    EXPECT_EQ(WinMonitorAccess::Count(*monitor), 2);
    EXPECT_TRUE(monitor->IsStarted());

    char value[255];
    EXPECT_TRUE(monitor->GetValue("item_1", "name", value));
    EXPECT_STREQ(value, "Shell");
    EXPECT_FALSE(monitor->GetValue("item_1", "missing", value));
    char off[] = "off";
    EXPECT_TRUE(monitor->SetValue("TitleInfo", "enable", off));
    EXPECT_FALSE(monitor->IsStarted());
    char empty[] = "";
    EXPECT_FALSE(monitor->SetValue("TitleInfo", "enable", empty));
}

TEST(WinMonitorConfigTest, MissingMonitorFileKeyIsReportedAndMonitoringCannotStart)
{
    WinMonitorConfig config;
    config.Program().Write("envconfig.ini", "[CONFIG]\r\n");
    ScopedCaptureLog log;
    UWinMonitorProxy* monitor = UWinMonitorProxy::Instance();
    EXPECT_EQ(log.AssertCount("strlen(bPath)"), 1);
    monitor->Start(false);
    EXPECT_FALSE(WinMonitorAccess::Monitoring(*monitor));
    EXPECT_EQ(TextsOf(log), std::vector<std::string>{"UWinMonitorProxy::Monitor windows status:0"});
}

TEST(WinMonitorConfigTest, CountBeyondTheNameableItemsIsReported)
{
    WinMonitorConfig config;
    config.WriteMonitorIni("[TitleInfo]\r\ncount=1000000\r\n");
    ScopedCaptureLog log;
    EXPECT_EQ(WinMonitorAccess::Count(*UWinMonitorProxy::Instance()), 10);
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST(WinMonitorConfigTest, WithoutADisplayWindowsAreLeftAlone)
{
    WinMonitorConfig config;
    config.WriteMonitorIni("[TitleInfo]\r\nenable=yes\r\n");
    ScopedEnvironmentVariable display("DISPLAY", nullptr);
    ScopedCaptureLog log;
    RudevUrudev::SetMainWindowHWND(reinterpret_cast<void*>(std::uintptr_t{0x200001}));
    UWinMonitorProxy* monitor = UWinMonitorProxy::Instance();
    monitor->Start(true);
    EXPECT_TRUE(WinMonitorAccess::Monitoring(*monitor));
    EXPECT_FALSE(monitor->TitleMask());
    EXPECT_FALSE(monitor->SetWinState());
    monitor->Stop(true);
    EXPECT_FALSE(WinMonitorAccess::Monitoring(*monitor));
    EXPECT_EQ(TextsOf(log), (std::vector<std::string>{"UWinMonitorProxy::Start Monitor windows",
                                                      "UWinMonitorProxy::Monitor windows status:1",
                                                      "UWinMonitorProxy::Stop Monitor windows"}));
}

// Tests on a private X server with windows of their own.
class WinMonitorDesktopTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_pServer = new XvfbServer; }
    static void TearDownTestSuite()
    {
        delete s_pServer;
        s_pServer = nullptr;
    }

    void SetUp() override
    {
        if (s_pServer->Missing())
            GTEST_SKIP() << s_pServer->Error();
        ASSERT_FALSE(s_pServer->Display().empty()) << s_pServer->Error();
        m_pDisplayVariable = std::make_unique<ScopedEnvironmentVariable>("DISPLAY", s_pServer->Display().c_str());
        m_pDisplay = XOpenDisplay(s_pServer->Display().c_str());
        ASSERT_NE(m_pDisplay, nullptr);
        m_Config = std::make_unique<WinMonitorConfig>();
    }

    void TearDown() override
    {
        m_Config.reset();
        if (m_pDisplay)
        {
            for (Window w : m_Windows)
                XDestroyWindow(m_pDisplay, w);
            XCloseDisplay(m_pDisplay);
        }
        m_pDisplayVariable.reset();
    }

    Window MakeWindow(const std::string& title, int x, int y, bool mapped = true)
    {
        const Window w = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), x, y, 200, 100, 0, 0, 0);
        XStoreName(m_pDisplay, w, title.c_str());
        XChangeProperty(m_pDisplay, w, XInternAtom(m_pDisplay, "_NET_WM_NAME", False),
                        XInternAtom(m_pDisplay, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        if (mapped)
            XMapWindow(m_pDisplay, w);
        XSync(m_pDisplay, False);
        m_Windows.push_back(w);
        return w;
    }

    void UseAsMainWindow(Window w) { RudevUrudev::SetMainWindowHWND(reinterpret_cast<void*>(std::uintptr_t{w})); }

    void Focus(Window w)
    {
        XSetInputFocus(m_pDisplay, w, RevertToParent, CurrentTime);
        XSync(m_pDisplay, False);
    }

    Window Focused()
    {
        Window w = 0;
        int revert = 0;
        XGetInputFocus(m_pDisplay, &w, &revert);
        return w;
    }

    Window Topmost()
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        XQueryTree(m_pDisplay, DefaultRootWindow(m_pDisplay), &root, &parent, &children, &n);
        const Window top = n ? children[n - 1] : 0;
        if (children)
            XFree(children);
        return top;
    }

    // The window messages that reached w, as (message, wParam, lParam).
    std::vector<std::vector<long>> MessagesTo(Window w)
    {
        XSync(m_pDisplay, False);
        const Atom type = XInternAtom(m_pDisplay, UDesktopSession::kMessageType, False);
        std::vector<std::vector<long>> messages;
        XEvent event;
        while (XCheckTypedWindowEvent(m_pDisplay, w, ClientMessage, &event))
            if (event.xclient.message_type == type)
                messages.push_back({event.xclient.data.l[0], event.xclient.data.l[1], event.xclient.data.l[2]});
        return messages;
    }

    void Configure(const std::string& monitorIni)
    {
        m_Config->WriteMonitorIni(monitorIni);
        UWinMonitorProxy::ResetForTesting();
    }

    static XvfbServer* s_pServer;
    std::unique_ptr<ScopedEnvironmentVariable> m_pDisplayVariable;
    Display* m_pDisplay = nullptr;
    std::unique_ptr<WinMonitorConfig> m_Config;
    std::vector<Window> m_Windows;
};

XvfbServer* WinMonitorDesktopTest::s_pServer = nullptr;

TEST_F(WinMonitorDesktopTest, StartAndStopTellTheMainWindow)
{
    const struct
    {
        const char* enable;
        bool monitoring;
        std::vector<std::string> lines;
    } cases[] = {
        {"no", false, {"UWinMonitorProxy::Monitor windows status:0", "UWinMonitorProxy::Stop Monitor windows"}},
        {"yes",
         true,
         {"UWinMonitorProxy::Start Monitor windows", "UWinMonitorProxy::Monitor windows status:1",
          "UWinMonitorProxy::Stop Monitor windows"}},
    };
    const Window main = MakeWindow("Zuvavir", 0, 0);
    UseAsMainWindow(main);
    for (const auto& c : cases)
    {
        Configure(std::string("[TitleInfo]\r\nenable=") + c.enable + "\r\n");
        ScopedCaptureLog log;
        UWinMonitorProxy* monitor = UWinMonitorProxy::Instance();
        monitor->Start(true);
        EXPECT_EQ(WinMonitorAccess::Monitoring(*monitor), c.monitoring);
        monitor->Stop(true);
        EXPECT_FALSE(WinMonitorAccess::Monitoring(*monitor));
        EXPECT_EQ(MessagesTo(main), (std::vector<std::vector<long>>{{1285, 0, 1}, {1285, 1, 1}}));
        EXPECT_EQ(TextsOf(log), c.lines);

        // Without notify the window hears nothing.
        monitor->Start(false);
        monitor->Stop(false);
        EXPECT_TRUE(MessagesTo(main).empty());
    }
}

TEST_F(WinMonitorDesktopTest, OutsideProgramInFrontIsLoggedOnceAndTheMainWindowBroughtBack)
{
    Configure("[TitleInfo]\r\nenable=yes\r\n");
    const Window main = MakeWindow("Zuvavir", 0, 0);
    const Window outside = MakeWindow("Outside Tool", 30, 40);
    UseAsMainWindow(main);
    Focus(outside);
    ASSERT_EQ(Topmost(), outside);

    UWinMonitorProxy* monitor = UWinMonitorProxy::Instance();
    monitor->Start(false);
    ScopedCaptureLog log;
    EXPECT_TRUE(monitor->SetWinState());
    EXPECT_EQ(Topmost(), main);
    EXPECT_EQ(Focused(), main);
    EXPECT_EQ(MessagesTo(main), (std::vector<std::vector<long>>{{1224, 0, 1}}));
    EXPECT_EQ(TextsOf(log), std::vector<std::string>{
                                "Record the extenal program Outside Tool,left:30, top:40,right:230,bottom:140"});

    // The same program in front again is not logged again.
    XRaiseWindow(m_pDisplay, outside);
    Focus(outside);
    EXPECT_TRUE(monitor->SetWinState());
    EXPECT_EQ(Topmost(), main);
    EXPECT_EQ(TextsOf(log).size(), 1u);

    // With monitoring off nothing is done.
    monitor->Stop(false);
    XRaiseWindow(m_pDisplay, outside);
    Focus(outside);
    EXPECT_FALSE(monitor->SetWinState());
    EXPECT_EQ(Topmost(), outside);
}

TEST_F(WinMonitorDesktopTest, VisibleAllowedWindowKeepsTheMainWindowBack)
{
    const struct
    {
        const char* enable;
        bool mapped;
        bool raised;
    } cases[] = {{"yes", true, false}, {"no", true, true}, {"yes", false, true}};
    const Window main = MakeWindow("Zuvavir", 0, 0);
    UseAsMainWindow(main);
    for (const auto& c : cases)
    {
        Configure(std::string("[TitleInfo]\r\nenable=yes\r\ncount=1\r\n[item_0]\r\nname=Report Viewer\r\nenable=") +
                  c.enable + "\r\n");
        const Window allowed = MakeWindow("Report Viewer 2.1", 10, 10, c.mapped);
        const Window outside = MakeWindow("Outside Tool", 20, 20);
        Focus(outside);
        UWinMonitorProxy* monitor = UWinMonitorProxy::Instance();
        monitor->Start(false);
        EXPECT_EQ(monitor->TitleMask(), !c.raised);
        EXPECT_EQ(monitor->SetWinState(), c.raised) << c.enable << (c.mapped ? " shown" : " hidden");
        EXPECT_EQ(Topmost(), c.raised ? main : outside);
        MessagesTo(main);
        XUnmapWindow(m_pDisplay, allowed);
        XUnmapWindow(m_pDisplay, outside);
    }
}

TEST_F(WinMonitorDesktopTest, WithoutAMainWindowOrActiveWindowNothingIsRaised)
{
    Configure("[TitleInfo]\r\nenable=yes\r\n");
    const Window outside = MakeWindow("Outside Tool", 20, 20);
    UWinMonitorProxy* monitor = UWinMonitorProxy::Instance();
    monitor->Start(false);

    // No active window: nothing to log or raise.
    Focus(None);
    UseAsMainWindow(MakeWindow("Zuvavir", 0, 0));
    ScopedCaptureLog log;
    XRaiseWindow(m_pDisplay, outside);
    EXPECT_FALSE(monitor->SetWinState());
    EXPECT_TRUE(TextsOf(log).empty());

    // The outside program is logged, but there is no main window to bring back.
    UseAsMainWindow(0);
    Focus(outside);
    EXPECT_FALSE(monitor->SetWinState());
    EXPECT_EQ(TextsOf(log).size(), 1u);
    EXPECT_EQ(Topmost(), outside);

    // A main window id the server does not know is no main window either.
    RudevUrudev::SetMainWindowHWND(reinterpret_cast<void*>(std::uintptr_t{0x7fffff}));
    EXPECT_FALSE(monitor->SetWinState());
}
} // namespace
