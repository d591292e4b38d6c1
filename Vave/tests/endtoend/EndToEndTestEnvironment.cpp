// The one Qt application of the end-to-end tests, on a private X server:
// the program's window is shown and driven as a user's desktop would.

#include "XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// The D-Bus connection Qt's platform integration opens is kept until the
// process ends; it is not a leak of the window.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace
{
class EndToEndEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_pServer = std::make_unique<XvfbServer>();
        ASSERT_FALSE(m_pServer->Display().empty()) << m_pServer->Error();
        m_pDisplay = std::make_unique<ScopedEnvironmentVariable>("DISPLAY", m_pServer->Display().c_str());
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "xcb");
        // The window draws with the raster engine; the GLX integration would
        // only load the machine's GL driver, whose caches outlive the
        // application.
        m_pGlIntegration = std::make_unique<ScopedEnvironmentVariable>("QT_XCB_GL_INTEGRATION", "none");
        // Without a window manager the server refuses focus to boxes not yet
        // mapped; Qt's report of it is noise here.
        m_pLogRules = std::make_unique<ScopedEnvironmentVariable>("QT_LOGGING_RULES", "qt.qpa.xcb=false");
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);
    }

    void TearDown() override
    {
        m_pApplication.reset();
        m_pLogRules.reset();
        m_pGlIntegration.reset();
        m_pPlatform.reset();
        m_pDisplay.reset();
        m_pServer.reset();
    }

private:
    std::unique_ptr<XvfbServer> m_pServer;
    std::unique_ptr<ScopedEnvironmentVariable> m_pDisplay;
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    std::unique_ptr<ScopedEnvironmentVariable> m_pGlIntegration;
    std::unique_ptr<ScopedEnvironmentVariable> m_pLogRules;
    char m_Name[32] = "Vave_endtoend_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
};

const ::testing::Environment* const kEndToEndEnvironment =
    ::testing::AddGlobalTestEnvironment(new EndToEndEnvironment);
} // namespace
