#pragma once

// The one framework application of a framework-screen test program: a Qt
// widget application on the platform given (offscreen, or xcb on a private
// X server), the test configuration of tests/data/zufscreen copied into a
// temporary folder with its folders filled in, the framework services, and
// an application object with the default architecture. Tests reach it with
// ZufScreenTestApp::Application(); everything runs on the main thread, which is the
// framework's main task.

#include "FileTestSupport.h"
#include "RudevUrudev.h"
#include "UMsgManager.h"
#include "UObject.h"
#include "UVelmoraAppBase.h"
#include "XvfbServer.h"
#include "ZufScreenConfig.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

class ZufScreenTestApp : public ::testing::Environment
{
public:
    using App = zufscreen_config::App;

    // `withXServer`: start a private X server and run on xcb.
    explicit ZufScreenTestApp(bool withXServer) : m_bWithXServer(withXServer) {}

    void SetUp() override
    {
        if (m_bWithXServer)
        {
            m_pXvfb = std::make_unique<ScopedXvfbDisplay>();
            ASSERT_TRUE(m_pXvfb->IsUp()) << m_pXvfb->Server().Error();
        }
        else
            m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "offscreen");
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);

        m_pDir = std::make_unique<ScopedTempDir>();
        ASSERT_TRUE(zufscreen_config::BindConfiguration(m_pDir->Path()));

        App::InitBasicServie();
        s_pApp = new App;
        pZufApp = s_pApp;
        s_pApp->InitInstance();
    }

    void TearDown() override
    {
        // The application object's end takes its screen, display buffer and
        // output device with it.
        s_pApp->CreateScreen(32, 24);
        delete s_pApp;
        s_pApp = nullptr;
        EXPECT_FALSE(UObject::IsObjectExistent(0x1001001));
        EXPECT_EQ(RudevUrudev::GetDisplayBuff(), nullptr);
        EXPECT_EQ(RudevUrudev::GetScreen(), nullptr);
        EXPECT_EQ(RudevUrudev::GetUpdateNotifier(), nullptr);
        App::DeInitBasicServie();
        UMsgManager::ResetForTesting();
        m_pApplication.reset();
        m_pDir.reset();
        m_pPlatform.reset();
        m_pXvfb.reset();
    }

    static App* Application() { return s_pApp; }

private:
    bool m_bWithXServer;
    std::unique_ptr<ScopedXvfbDisplay> m_pXvfb;
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    std::unique_ptr<ScopedTempDir> m_pDir;
    char m_Name[32] = "Velmora_Platform_zufscreen";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
    static inline App* s_pApp = nullptr;
};
