// The one Qt application of the follow-up tests, on the headless offscreen
// platform: the exams they compare are analysed by the studies first.

#include "OffscreenQtLeaks.h"
#include "XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class FollowUpQtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "offscreen");
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);
    }
    void TearDown() override
    {
        m_pApplication.reset();
        m_pPlatform.reset();
    }

private:
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    char m_Name[32] = "Vave_followup_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
};

const ::testing::Environment* const kFollowUpQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new FollowUpQtEnvironment);
} // namespace
