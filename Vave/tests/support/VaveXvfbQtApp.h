#pragma once

// The one Qt application of a contrast-program test program that needs a
// real screen (screen grabs, programs of its own on the same display), on a
// private X server. A program registers one with AddGlobalTestEnvironment;
// App is QApplication or QCoreApplication. The programs the tests start
// inherit the display and the switches below.

#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

template <class App>
class VaveXvfbQtApp : public ::testing::Environment
{
public:
    explicit VaveXvfbQtApp(const char* programName) { std::strncpy(m_Name, programName, sizeof(m_Name) - 1); }

    void SetUp() override
    {
        m_pServer = std::make_unique<XvfbServer>();
        ASSERT_FALSE(m_pServer->Display().empty()) << m_pServer->Error();
        m_pDisplay = std::make_unique<ScopedEnvironmentVariable>("DISPLAY", m_pServer->Display().c_str());
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "xcb");
        // No session bus: the connection Qt's desktop integration opens on
        // one is never freed.
        m_pBus = std::make_unique<ScopedEnvironmentVariable>("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // Nor OpenGL: the GL library it would load keeps a block past its
        // unloading.
        m_pGl = std::make_unique<ScopedEnvironmentVariable>("QT_XCB_GL_INTEGRATION", "none");
        m_pApplication = std::make_unique<App>(m_Argc, m_Argv);
    }
    void TearDown() override
    {
        m_pApplication.reset();
        m_pGl.reset();
        m_pBus.reset();
        m_pPlatform.reset();
        m_pDisplay.reset();
        m_pServer.reset();
    }

private:
    std::unique_ptr<XvfbServer> m_pServer;
    std::unique_ptr<ScopedEnvironmentVariable> m_pDisplay;
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    std::unique_ptr<ScopedEnvironmentVariable> m_pBus;
    std::unique_ptr<ScopedEnvironmentVariable> m_pGl;
    char m_Name[32] = {};
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<App> m_pApplication;
};
