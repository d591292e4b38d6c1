#pragma once

// The one Qt application of a contrast-program test program that needs a
// real screen (screen grabs, programs of its own on the same display), on a
// private X server. A program registers one with AddGlobalTestEnvironment;
// App is QApplication or QCoreApplication. The programs the tests start
// inherit the display, the runtime folder and the switches below.

#include "ScopedRuntimeFolder.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

template <class App>
class VaveXvfbQtApp : public ::testing::Environment
{
public:
    // screen: the private server's screen, "WIDTHxHEIGHTxDEPTH".
    explicit VaveXvfbQtApp(const char* programName, const char* screen = "640x480x24") : m_pScreen(screen)
    {
        std::strncpy(m_Name, programName, sizeof(m_Name) - 1);
    }

    void SetUp() override
    {
        m_pDisplay = std::make_unique<ScopedXvfbDisplay>(m_pScreen);
        ASSERT_TRUE(m_pDisplay->IsUp()) << m_pDisplay->Server().Error();
        // No session bus: the connection Qt's desktop integration opens on
        // one is never freed.
        m_pBus = std::make_unique<ScopedEnvironmentVariable>("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The launcher's socket in a folder of the program's own.
        m_pRuntime = std::make_unique<ScopedRuntimeFolder>();
        m_pApplication = std::make_unique<App>(m_Argc, m_Argv);
    }
    void TearDown() override
    {
        m_pApplication.reset();
        m_pRuntime.reset();
        m_pBus.reset();
        m_pDisplay.reset();
    }

private:
    std::unique_ptr<ScopedXvfbDisplay> m_pDisplay;
    std::unique_ptr<ScopedEnvironmentVariable> m_pBus;
    std::unique_ptr<ScopedRuntimeFolder> m_pRuntime;
    const char* m_pScreen;
    char m_Name[32] = {};
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<App> m_pApplication;
};
