// The one Qt application of the window tests, on a private X server. Qt's
// own file dialog is asked for, so that the tests can drive it as a user.

#include "XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// The D-Bus connection Qt's platform integration opens is kept until the
// process ends, and now and then so is the thread of Qt's D-Bus connection
// manager (its accessibility bridge asks for the session bus, whether there
// is one or not); neither is a leak of the window.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libQt5DBus.so\n";
}

// Qt's libraries keep no frame pointers, so the fast unwinder stops at the
// first Qt frame and a leak of Qt's D-Bus thread would show no frame of the
// library the suppression names.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace
{
class QtTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<ScopedXvfbDisplay>();
        ASSERT_TRUE(m_pDisplay->IsUp()) << m_pDisplay->Server().Error();
        // Without a window manager the X server refuses focus to boxes that
        // are not mapped yet; Qt's report of it is noise here.
        m_pLogRules = std::make_unique<ScopedEnvironmentVariable>("QT_LOGGING_RULES", "qt.qpa.xcb=false");
        m_bHadNativeDialogs = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);
    }

    void TearDown() override
    {
        m_pApplication.reset();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, m_bHadNativeDialogs);
        m_pLogRules.reset();
        m_pDisplay.reset();
    }

private:
    std::unique_ptr<ScopedXvfbDisplay> m_pDisplay;
    std::unique_ptr<ScopedEnvironmentVariable> m_pLogRules;
    bool m_bHadNativeDialogs = false;
    char m_Name[32] = "StoreSvcMate_window_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
};

const ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);
} // namespace
