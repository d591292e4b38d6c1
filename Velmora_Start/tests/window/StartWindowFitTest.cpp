// The start window at full screen on a 1920 x 1080 and a 1280 x 800 screen:
// the page area of a tab is what the analysis programs' window tests lay
// their windows out in, a program's window takes exactly that area and
// follows it when the window changes size, and every control of the
// launcher's own tabs (their titles too) lies inside the window with its
// caption whole.

#include "StartTestApp.h"

#include "HostedProgramSupport.h"
#include "UAnalyzeTabView.h"
#include "USettingPage.h"
#include "UStartWindow.h"
#include "WidgetFitCheck.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ScreenCase
{
    QSize screen;
    // The size the programs' window tests hold their windows to.
    QSize pageArea;
};
const std::vector<ScreenCase> kScreens = {{QSize(1920, 1080), QSize(1920, 986)},
                                          {QSize(1280, 800), QSize(1280, 706)}};

std::string SizeText(const QSize& size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

void Settle()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

// Shows each tab in turn, and in the Setting tab each of its pages, and
// reports what does not fit.
void ExpectEveryTabFits(UStartWindow& window, const std::string& where)
{
    UAnalyzeTabView* view = window.TabView();
    for (const QString& key : view->Pages().keys())
    {
        QTest::mouseClick(view->TitleButtons().value(key), Qt::LeftButton, {}, QPoint(5, 25));
        Settle();
        ASSERT_EQ(view->CurrentKey(), key);
        if (auto* settings = qobject_cast<USettingPage*>(view->Pages().value(key)))
        {
            for (QTreeWidgetItemIterator it(settings->Tree()); *it != nullptr; ++it)
            {
                settings->SlotItemPressed(*it, 0);
                Settle();
                const std::vector<std::string> faults = widget_fit::Faults(&window);
                EXPECT_TRUE(faults.empty()) << where << ", Setting page " << (*it)->text(0).toStdString() << ":\n"
                                            << widget_fit::Joined(faults);
            }
            continue;
        }
        const std::vector<std::string> faults = widget_fit::Faults(&window);
        EXPECT_TRUE(faults.empty()) << where << ", tab " << key.toStdString() << ":\n" << widget_fit::Joined(faults);
    }
}
} // namespace

TEST(StartWindowFit, AHostedWindowTakesThePageAreaAndEveryTabFitsTheScreen)
{
    for (const ScreenCase& c : kScreens)
    {
        const std::string where = SizeText(c.screen);
        ScopedStartConfig config("Screen_Setting=1\nScreen_Width=" + std::to_string(c.screen.width()) +
                                 "\nScreen_Height=" + std::to_string(c.screen.height()) + "\n");
        hosted_test::ScopedHosting hosting;
        UStartWindow window(nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        UAnalyzeTabView* view = window.TabView();
        Settle();
        ASSERT_EQ(window.size(), c.screen);
        EXPECT_EQ(view->ContentFrame()->size(), c.pageArea) << where;

        const QString key = hosted_test::OpenConfirmed(*view, config.Root(), "fit", "accept");
        ASSERT_FALSE(key.isEmpty()) << where;
        view->slotSetting();
        view->slotHelp();
        QWidget* hosted = view->Pages().value(key);
        EXPECT_EQ(hosted->geometry(), QRect(QPoint(0, 0), c.pageArea)) << where;
        EXPECT_TRUE(window.rect().contains(QRect(hosted->mapTo(&window, QPoint(0, 0)), hosted->size()))) << where;
        ExpectEveryTabFits(window, where);

        // The other screen's size: the program's window follows.
        const ScreenCase& other = &c == &kScreens.front() ? kScreens.back() : kScreens.front();
        window.resize(other.screen);
        Settle();
        EXPECT_EQ(view->ContentFrame()->size(), other.pageArea) << where;
        EXPECT_EQ(hosted->geometry(), QRect(QPoint(0, 0), other.pageArea)) << where;
    }
}
