#pragma once

// The one Qt application of a widget test program, on a private X server.
// A program registers one with AddGlobalTestEnvironment.

#include "ScopedRuntimeFolder.h"
#include "XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

class FinegrainQtApp : public ::testing::Environment {
public:
    // screen: the private server's screen, "WIDTHxHEIGHTxDEPTH".
    explicit FinegrainQtApp(const char* screen = "640x480x24") : m_pScreen(screen) {}

    void SetUp() override
    {
        m_pDisplay = std::make_unique<ScopedXvfbDisplay>(m_pScreen);
        ASSERT_TRUE(m_pDisplay->IsUp()) << m_pDisplay->Server().Error();
        // No session bus: the connection Qt's desktop integration opens on
        // one is never freed.
        m_pBus = std::make_unique<ScopedEnvironmentVariable>("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The launcher's socket in a folder of the program's own.
        m_pRuntime = std::make_unique<ScopedRuntimeFolder>();
        m_pApp = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override
    {
        m_pApp.reset();
        m_pRuntime.reset();
        m_pBus.reset();
        m_pDisplay.reset();
    }

private:
    const char* m_pScreen;
    std::unique_ptr<ScopedXvfbDisplay> m_pDisplay;
    std::unique_ptr<ScopedEnvironmentVariable> m_pBus;
    std::unique_ptr<ScopedRuntimeFolder> m_pRuntime;
    char m_name[16] = "finegrain_ui";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_pApp;
};
