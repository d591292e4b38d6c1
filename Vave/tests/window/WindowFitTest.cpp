// The main window as the launcher hosts it: at the page area of the
// launcher's tab on a 1920 x 1080 and a 1280 x 800 screen, in the suite's
// own font, both panels show every control inside the window and every
// caption fits its control.

#include "WindowTestSupport.h"

#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "WidgetFitCheck.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The page area of the launcher's tab at full screen: the screen less the
// launcher's title bar (40), its tab strip (50) and the gap below it (4).
// The launcher's window tests hold it to these sizes.
const std::vector<QSize> kHostedSizes = {QSize(1920, 986), QSize(1280, 706)};

class WindowFitTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        // The configuration of the panels' tests with the suite's shipped
        // font, as the settings template names it.
        const std::string ini = m_Temp.Path() + "/envconfig-font.ini";
        std::ofstream(ini) << "[CONFIG]\nExamFileTempDir=" << m_Temp.Path() << "/root\nUserDataPath=" << m_Temp.Path()
                           << "/user\nSTANDARD_FONT=DejaVu Sans\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        const QString loop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
        Exam()->SetExamPath(loop);
        m_pWindow = std::make_unique<UVaveWindow>(
            QStringList{"Vave", "KEY", "0", QString::number(m_nExamId), loop}, nullptr,
            UVaveWindow::AdvancedBuild::AtStart);
    }
    void Settle()
    {
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(WindowFitTest, EveryControlOfBothPanelsFitsThePageAreaOfTheLaunchersTab)
{
    UVaveWindow* window = m_pWindow.get();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const QSize& size : kHostedSizes)
    {
        window->resize(size);
        for (const char* panel : {"Basic", "Advanced"})
        {
            window->SetCentreWidget(panel, false);
            Settle();
            ASSERT_EQ(window->size(), size);
            const std::vector<std::string> faults = widget_fit::Faults(window);
            EXPECT_TRUE(faults.empty()) << panel << " at " << size.width() << "x" << size.height() << ":\n"
                                        << widget_fit::Joined(faults);
        }
    }
}
