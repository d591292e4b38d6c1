// The one Qt application of the player tests, on Qt's headless "minimal"
// platform (the offscreen one keeps its screen past the application's end):
// pictures need a GUI application, and timers an event dispatcher.

#include "XvfbServer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class PlayerQtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "minimal");
        m_pApplication = std::make_unique<QGuiApplication>(m_Argc, m_Argv);
    }

    void TearDown() override
    {
        m_pApplication.reset();
        m_pPlatform.reset();
    }

private:
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    char m_Name[32] = "Velmora_Platform_player_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QGuiApplication> m_pApplication;
};

const ::testing::Environment* const kPlayerQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new PlayerQtEnvironment);
} // namespace
