#include <gtest/gtest.h>

#include "QtWidgetTestApp.h"
#include "UProgressDlgManager.h"
#include "UViewLoadingDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Each test starts and ends without a manager, over a window of its own.
class ProgressDlgManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { UProgressDlgManager::ReleaseInstance(); }
    void TearDown() override
    {
        m_pWindow.reset();
        UProgressDlgManager::ReleaseInstance();
    }

    QWidget& Window()
    {
        if (!m_pWindow)
        {
            m_pWindow = std::make_unique<QWidget>();
            m_pWindow->resize(800, 600);
        }
        return *m_pWindow;
    }

    UViewLoadingDlg* Dialog() { return Window().findChild<UViewLoadingDlg*>(); }

    // The percentage the dialog shows, or "none" without a dialog.
    std::string Shown()
    {
        UViewLoadingDlg* dialog = Dialog();
        if (dialog == nullptr)
            return "none";
        for (QLabel* label : dialog->findChildren<QLabel*>())
        {
            if (label->text().endsWith('%'))
                return label->text().toStdString();
        }
        return "no percentage";
    }

    std::unique_ptr<QWidget> m_pWindow;
};
} // namespace

TEST_F(ProgressDlgManagerTest, OneInstanceUntilReleased)
{
    UProgressDlgManager* first = UProgressDlgManager::GetInstance();
    EXPECT_EQ(UProgressDlgManager::GetInstance(), first);
    EXPECT_EQ(first->thread(), QCoreApplication::instance()->thread());
}

// A worker that asks first still gets a manager of the GUI thread.
TEST_F(ProgressDlgManagerTest, LivesOnTheGuiThreadWhoeverAsksFirst)
{
    UProgressDlgManager* fromWorker = nullptr;
    std::thread worker([&fromWorker] { fromWorker = UProgressDlgManager::GetInstance(); });
    worker.join();
    ASSERT_NE(fromWorker, nullptr);
    EXPECT_EQ(fromWorker->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(UProgressDlgManager::GetInstance(), fromWorker);
}

// Adding: each step by the ratio onto the current value; values above 100
// are kept but not shown.
TEST_F(ProgressDlgManagerTest, AddsUpTheSteps)
{
    UProgressDlgManager* manager = UProgressDlgManager::GetInstance();
    manager->CreateProgressDlg(&Window());
    EXPECT_EQ(Shown(), "0%");
    const std::vector<std::pair<float, std::string>> steps = {
        {30, "30%"}, {30, "60%"}, {30, "90%"}, {30, "90%"}, {-25, "95%"}};
    for (const auto& [delta, shown] : steps)
    {
        manager->AddValue(delta);
        EXPECT_EQ(Shown(), shown);
    }
    manager->SetValue(55.9F);
    EXPECT_EQ(Shown(), "55%");
    manager->SetRatio(0.5F);
    manager->SetValue(50);
    EXPECT_EQ(Shown(), "25%");
    manager->AddValue(10);
    EXPECT_EQ(Shown(), "30%");
    manager->Done();
    EXPECT_EQ(Shown(), "100%");
}

// Reports without a dialog change nothing; a second dialog request neither.
TEST_F(ProgressDlgManagerTest, ReportsWithoutADialogChangeNothing)
{
    UProgressDlgManager* manager = UProgressDlgManager::GetInstance();
    manager->SetValue(40);
    manager->AddValue(10);
    manager->Done();
    manager->DeleteProgressDlg();
    manager->CreateProgressDlg(&Window());
    EXPECT_EQ(Shown(), "0%");
    manager->SetRatio(2);
    manager->SetValue(20);
    manager->CreateProgressDlg(&Window());
    EXPECT_EQ(Window().findChildren<UViewLoadingDlg*>().size(), 1);
    manager->AddValue(5);
    EXPECT_EQ(Shown(), "50%");

    manager->DeleteProgressDlg();
    EXPECT_EQ(Shown(), "none");
    manager->SetValue(40);
    manager->Done();
    manager->DeleteProgressDlg();
    EXPECT_EQ(Shown(), "none");

    // A new dialog starts again at 0 with ratio 1, and one delete closes it.
    manager->CreateProgressDlg(&Window());
    manager->AddValue(10);
    EXPECT_EQ(Shown(), "10%");
    manager->DeleteProgressDlg();
    EXPECT_EQ(Shown(), "none");
}

// Reports from a worker reach the dialog on the GUI thread, in order.
TEST_F(ProgressDlgManagerTest, WorkerReportsArriveInOrderOnTheGuiThread)
{
    UProgressDlgManager* manager = UProgressDlgManager::GetInstance();
    manager->CreateProgressDlg(&Window());
    // Observers run after the manager's own slot for each report.
    QObject observer;
    observer.moveToThread(QCoreApplication::instance()->thread());
    std::vector<std::string> seen;
    auto record = [this, &seen] {
        seen.push_back((QThread::currentThread() == QCoreApplication::instance()->thread() ? "gui " : "worker ") +
                       Shown());
    };
    QObject::connect(manager, &UProgressDlgManager::signalSetValue, &observer, record);
    QObject::connect(manager, &UProgressDlgManager::signalDone, &observer, record);
    QObject::connect(manager, &UProgressDlgManager::signalDeleteProgressDlg, &observer, record);

    std::thread worker([manager] {
        manager->SetValue(40);
        manager->Done();
        manager->DeleteProgressDlg();
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Shown(), "0%");
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"gui 40%", "gui 100%", "gui none"}));
}

// Each dialog adds no second connection of the delete request: a queued
// request closes the dialog it was meant for, not the one made after it.
TEST_F(ProgressDlgManagerTest, DeleteRequestClosesOneDialog)
{
    UProgressDlgManager* manager = UProgressDlgManager::GetInstance();
    manager->CreateProgressDlg(&Window());
    QObject observer;
    // The next dialog is made as soon as one is closed.
    QObject::connect(manager, &UProgressDlgManager::signalDeleteProgressDlg, &observer,
                     [this, manager] { manager->CreateProgressDlg(&Window()); });
    manager->DeleteProgressDlg();
    EXPECT_EQ(Shown(), "0%");
    manager->AddValue(20);
    EXPECT_EQ(Shown(), "20%");

    std::thread worker([manager] { manager->DeleteProgressDlg(); });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), "0%");
    EXPECT_EQ(Window().findChildren<UViewLoadingDlg*>().size(), 1);
}

// A window destroyed while its dialog is open takes the dialog with it: the
// manager then acts as if no dialog were open (it read the freed dialog).
TEST_F(ProgressDlgManagerTest, ADialogGoneWithItsWindowIsForgotten)
{
    UProgressDlgManager* manager = UProgressDlgManager::GetInstance();
    manager->CreateProgressDlg(&Window());
    ASSERT_EQ(Shown(), "0%");
    m_pWindow.reset();
    manager->AddValue(20);
    manager->Done();
    manager->DeleteProgressDlg();
    QCoreApplication::processEvents();
    // A new window gets a new dialog.
    manager->CreateProgressDlg(&Window());
    EXPECT_EQ(Shown(), "0%");
    manager->AddValue(30);
    EXPECT_EQ(Shown(), "30%");
}

// The place: centred on the available area for a window as high as it,
// raised by the difference for a lower one; the area's origin is not added.
TEST(ProgressDlgPlace, FollowsTheWindowHeight)
{
    struct Case
    {
        QRect available;
        int parentHeight;
        QPoint place;
    };
    const std::vector<Case> cases = {
        {QRect(0, 0, 1920, 1040), 1040, QPoint(650, 360)},
        {QRect(0, 0, 1920, 1040), 940, QPoint(650, 260)},
        {QRect(100, 50, 1920, 1040), 1040, QPoint(650, 360)},
        {QRect(0, 0, 801, 601), 601, QPoint(90, 140)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UProgressDlgManager::DialogPosition(c.available, QSize(620, 320), c.parentHeight), c.place);
    }
}

TEST_F(ProgressDlgManagerTest, ShowsTheDialogModallyAtItsPlace)
{
    UProgressDlgManager* manager = UProgressDlgManager::GetInstance();
    Window().resize(800, 500);
    manager->CreateProgressDlg(&Window());
    UViewLoadingDlg* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(dialog->pos(), UProgressDlgManager::DialogPosition(available, QSize(620, 320), 500));
    manager->DeleteProgressDlg();

    // Without a window: as over one as high as the available area.
    manager->CreateProgressDlg(nullptr);
    UViewLoadingDlg* orphan = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* loading = qobject_cast<UViewLoadingDlg*>(widget))
            orphan = loading;
    }
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->pos(),
              QPoint(available.width() / 2 - 310, available.height() / 2 - 160));
    manager->DeleteProgressDlg();
    QCoreApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        EXPECT_EQ(qobject_cast<UViewLoadingDlg*>(widget), nullptr);
    }
}
