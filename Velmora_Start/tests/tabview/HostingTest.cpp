// Hosting program windows: a program's window becomes a page, "Destroy" asks
// it before its tab goes, a program that ends leaves a tab that says so, a
// save-as retitles its tab, and the exit closes every page, the last opened
// first.

#include "StartTestApp.h"

#include "HostedProgramSupport.h"
#include "PaintedWidgetText.h"
#include "UAnalyzeTabView.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <signal.h>

using hosted_test::CountOf;
using hosted_test::HasEntry;

namespace
{
struct HostingFixture
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view{nullptr};
    HostingFixture()
    {
        view.resize(1400, 800);
        view.show();
        // The answers to "Destroy" reach the view as the start window wires
        // them.
        ULocalServer* server = ULocalServer::GetInstance();
        QObject::connect(server, SIGNAL(sigDestroyPage(QString)), &view, SLOT(slotDestroyPage(QString)));
        QObject::connect(server, SIGNAL(sigCancelDestroyPage()), &view, SLOT(slotCancelDestroyPage()));
    }
    QString Open(const std::string& name, const char* destroy)
    {
        return hosted_test::OpenConfirmed(view, config.Root(), name, destroy);
    }
    std::vector<std::string> Lines(const std::string& name) const
    {
        return hosted_test::StandinLines(config.Root(), name);
    }
    bool Running(const QString& key) { return UProcessManager::GetInstance()->IsProcessRunning(key); }
};

const QString kUnexpected = QStringLiteral("The program ended unexpectedly. Unsaved results are lost.");
const QString kEnded = QStringLiteral("The program has ended.");

// The page a tab shows once its program has ended; null while it still
// shows the program's window.
QLabel* EndedPageOf(const UAnalyzeTabView& view, const QString& key)
{
    return qobject_cast<QLabel*>(view.Pages().value(key));
}

qint64 HostedPid(const QString& key)
{
    const auto& records = UProcessManager::GetInstance()->Records();
    return records.contains(key) ? records.value(key).pProcess->processId() : 0;
}
} // namespace

TEST(TabViewHosting, TheWindowLandsInATabAndASecondAnnouncementChangesNothing)
{
    HostingFixture f;
    const QString key = f.Open("one", "accept");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(f.view.CurrentKey(), key);
    EXPECT_EQ(f.view.TitleButtons().value(key)->text(), QStringLiteral("VAVE-one"));
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return CountOf(f.Lines("one"), "FinishOpenPage") == 1; }));
    QWidget* page = f.view.Pages().value(key);
    EXPECT_EQ(page->parentWidget(), f.view.ContentFrame());
    // The page area exactly, and again after the view is resized.
    EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), f.view.ContentFrame()->size()));
    f.view.resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), f.view.ContentFrame()->size()));
    EXPECT_EQ(f.view.ContentFrame()->width(), 1000);

    // Announced again (the same window): no second page, no second
    // confirmation.
    const QString again = QStringLiteral(",%1,%2,WID").arg(page->winId()).arg(key);
    ULocalServer::GetInstance()->SlotParseServerData(again);
    ULocalServer::GetInstance()->SendData(key, "UpdateUI-probe");
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return CountOf(f.Lines("one"), "UpdateUI-probe") == 1; }));
    EXPECT_EQ(CountOf(f.Lines("one"), "FinishOpenPage"), 1);
    EXPECT_EQ(f.view.Pages().value(key), page);
    EXPECT_EQ(f.view.Pages().size(), 2);
}

TEST(TabViewHosting, ClosingATabAsksTheProgramOnceAndItsAnswerDecides)
{
    struct AnswerCase
    {
        const char* destroy;
        bool tabGoes;
    };
    const std::vector<AnswerCase> cases = {{"accept", true}, {"cancel", false}, {"ignore", false}};
    for (const AnswerCase& c : cases)
    {
        HostingFixture f;
        const QString key = f.Open(c.destroy, c.destroy);
        ASSERT_FALSE(key.isEmpty()) << c.destroy;
        hosted_test::PressClose(f.view, key);
        // The tab stays until the answer.
        EXPECT_TRUE(f.view.Pages().contains(key)) << c.destroy;
        ASSERT_TRUE(hosted_test::WaitUntil([&] { return CountOf(f.Lines(c.destroy), "Destroy") == 1; }));
        if (c.tabGoes)
        {
            ASSERT_TRUE(hosted_test::WaitUntil([&] { return !f.view.Pages().contains(key); })) << c.destroy;
            EXPECT_EQ(f.view.CurrentKey(), QString(UAnalyzeTabView::kExamListKey));
            EXPECT_FALSE(HasEntry(f.view, key));
            EXPECT_FALSE(f.Running(key));
        }
        else
        {
            // A probe sent after the answer has arrived once it is logged.
            ULocalServer::GetInstance()->SendData(key, "probe");
            ASSERT_TRUE(hosted_test::WaitUntil([&] { return CountOf(f.Lines(c.destroy), "probe") == 1; }));
            QApplication::processEvents();
            EXPECT_TRUE(f.view.Pages().contains(key)) << c.destroy;
            EXPECT_TRUE(HasEntry(f.view, key)) << c.destroy;
            EXPECT_TRUE(f.Running(key)) << c.destroy;
            EXPECT_EQ(CountOf(f.Lines(c.destroy), "Destroy"), 1) << c.destroy;
        }
    }
}

TEST(TabViewHosting, AProgramThatEndedLeavesItsTabWhichThenClosesWithoutAQuestion)
{
    HostingFixture f;
    const QString key = f.Open("gone", "exit");
    ASSERT_FALSE(key.isEmpty());
    hosted_test::PressClose(f.view, key);
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return !f.Running(key); }));
    // Its window was in a tab: the tab stays for the user to close, and
    // says the program ended (it ended by itself, cleanly).
    ASSERT_TRUE(hosted_test::WaitUntil([&] { return EndedPageOf(f.view, key) != nullptr; }));
    EXPECT_EQ(EndedPageOf(f.view, key)->text().toStdString(), kEnded.toStdString());
    hosted_test::PressClose(f.view, key);
    EXPECT_FALSE(f.view.Pages().contains(key));
    EXPECT_FALSE(HasEntry(f.view, key));
    EXPECT_EQ(CountOf(f.Lines("gone"), "Destroy"), 1);
}

// A hosted program that ends without being asked, by a signal (as a crash
// does) or with an exit code other than 0, leaves its tab saying so, in
// plain text where its window was, and the tab's cross then closes it
// without a question. One that ends cleanly by itself, or that the launcher
// closes while its tab stays, says only that it ended.
TEST(TabViewHosting, AProgramThatEndedUnaskedLeavesATabThatSaysSoAndClosesWithItsCross)
{
    struct EndCase
    {
        const char* what;
        // The stand-in's text that ends it; empty where the launcher closes
        // it.
        const char* text;
        const QString& said;
    };
    const std::vector<EndCase> cases = {
        {"killed", "Signal,9", kUnexpected},
        {"terminated", "Signal,15", kUnexpected},
        {"failed", "Exit,3", kUnexpected},
        {"done", "Exit,0", kEnded},
        {"closed", "", kEnded},
    };
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        HostingFixture f;
        const QString key = f.Open(c.what, "accept");
        ASSERT_FALSE(key.isEmpty());
        if (c.text[0] == '\0')
            UProcessManager::GetInstance()->CloseProcess(key);
        else
            ASSERT_NE(ULocalServer::GetInstance()->SendData(key, c.text), -1);
        ASSERT_TRUE(hosted_test::WaitUntil([&] { return EndedPageOf(f.view, key) != nullptr; }));
        QLabel* page = EndedPageOf(f.view, key);
        EXPECT_EQ(page->text().toStdString(), c.said.toStdString());
        EXPECT_EQ(page->textFormat(), Qt::PlainText);
        EXPECT_EQ(page->parentWidget(), f.view.ContentFrame());
        EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), f.view.ContentFrame()->size()));
        // The tab is still the one shown, and shows the words.
        EXPECT_EQ(f.view.CurrentKey(), key);
        EXPECT_EQ(f.view.TitleButtons().value(key)->text(), QStringLiteral("VAVE-") + c.what);
        EXPECT_TRUE(painted_text::Whole(painted_text::ReadWidget(*page, c.said)));
        const QString& other = &c.said == &kEnded ? kUnexpected : kEnded;
        EXPECT_FALSE(painted_text::ReadWidget(*page, other).whole);
        EXPECT_FALSE(f.Running(key));

        QTest::mouseClick(f.view.CloseButtons().value(key), Qt::LeftButton);
        EXPECT_FALSE(f.view.Pages().contains(key));
        EXPECT_FALSE(f.view.TitleButtons().contains(key));
        EXPECT_FALSE(HasEntry(f.view, key));
        EXPECT_EQ(f.view.CurrentKey(), QString(UAnalyzeTabView::kExamListKey));
        EXPECT_EQ(CountOf(f.Lines(c.what), "Destroy"), 0);
    }
}

// Programs the launcher closes all together (before a restart) give no word
// of a crash: the close is the launcher's.
TEST(TabViewHosting, ProgramsClosedAllTogetherSayNothingOfACrash)
{
    HostingFixture f;
    const QString key = f.Open("all", "accept");
    ASSERT_FALSE(key.isEmpty());
    UProcessManager::GetInstance()->CloseAllProcesses();
    EXPECT_FALSE(f.Running(key));
    // Whatever the close posted has been handled.
    QApplication::processEvents();
    ASSERT_TRUE(f.view.Pages().contains(key));
    const QLabel* ended = EndedPageOf(f.view, key);
    EXPECT_TRUE(ended == nullptr || ended->text() != kUnexpected);
}

TEST(TabViewHosting, SaveAsRetitlesTheTabAndKeepsThePathWhenNoneIsGiven)
{
    HostingFixture f;
    const QString key = f.Open("old", "accept");
    ASSERT_FALSE(key.isEmpty());
    ASSERT_EQ(f.view.TitleButtons().value(key)->text(), QStringLiteral("VAVE-old"));
    struct SaveAsCase
    {
        QString text;
        QString path;
        QString title;
    };
    const std::vector<SaveAsCase> cases = {
        {"SaveAs,%1,/r/new.vave,new,3", "/r/new.vave", "VAVE-new"},
        {"SaveAs,%1,,renamed,4", "/r/new.vave", "VAVE-renamed"},
        // Words of the protocol in a path or name only retitle.
        {"SaveAs,%1,/r/WID/x.vave,x CAN_DESTROY,5", "/r/WID/x.vave", "VAVE-x CAN_DESTROY"},
        {"SaveAs,%1,,WIDE,6", "/r/WID/x.vave", "VAVE-WIDE"},
    };
    for (const SaveAsCase& c : cases)
    {
        ULocalServer::GetInstance()->SlotParseServerData(c.text.arg(key));
        ASSERT_TRUE(HasEntry(f.view, key)) << c.text.toStdString();
        const UOpenWidgetInfo entry = f.view.OpenFiles().last();
        EXPECT_EQ(entry.strPath, c.path) << c.text.toStdString();
        QPushButton* tab = f.view.TitleButtons().value(key);
        EXPECT_EQ(tab->text(), c.title) << c.text.toStdString();
        EXPECT_EQ(tab->width(), UAnalyzeTabView::TitleWidth(c.title)) << c.text.toStdString();
        EXPECT_EQ(UProcessManager::GetInstance()->Records().value(key).strTitle, c.title);
        EXPECT_EQ(f.view.Pages().size(), 2);
        EXPECT_TRUE(f.Running(key));
    }
    EXPECT_EQ(CountOf(f.Lines("old"), "Destroy"), 0);
}

TEST(TabViewHosting, ExitAsksTheLastOpenedFirstAndStopsAtARefusal)
{
    struct ExitCase
    {
        std::vector<const char*> answers; // in opening order
        bool closed;
        std::vector<int> asked;           // "Destroy" count per program
        std::vector<bool> tabLeft;
    };
    const std::vector<ExitCase> cases = {
        {{"accept", "accept", "accept"}, true, {1, 1, 1}, {false, false, false}},
        {{"accept", "cancel", "accept"}, false, {0, 1, 1}, {true, true, false}},
        {{"accept", "accept", "cancel"}, false, {0, 0, 1}, {true, true, true}},
    };
    for (const ExitCase& c : cases)
    {
        HostingFixture f;
        std::vector<QString> keys;
        for (size_t i = 0; i < c.answers.size(); ++i)
        {
            keys.push_back(f.Open("p" + std::to_string(i), c.answers[i]));
            ASSERT_FALSE(keys.back().isEmpty());
        }
        // The Setting tab closes without a question in the same walk.
        f.view.slotSetting();
        EXPECT_EQ(f.view.CloseAllPages(), c.closed);
        if (c.closed)
        {
            EXPECT_FALSE(f.view.Pages().contains("Setting"));
        }
        for (size_t i = 0; i < keys.size(); ++i)
        {
            EXPECT_EQ(CountOf(f.Lines("p" + std::to_string(i)), "Destroy"), c.asked[i]) << i;
            EXPECT_EQ(f.view.Pages().contains(keys[i]), c.tabLeft[i]) << i;
            EXPECT_EQ(f.Running(keys[i]), c.tabLeft[i]) << i;
        }
    }
}

TEST(TabViewHosting, ExitWaitEndsWhenAProgramThatNeverAnswersEnds)
{
    HostingFixture f;
    const QString first = f.Open("first", "accept");
    const QString silent = f.Open("silent", "ignore");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(silent.isEmpty());
    const qint64 pid = HostedPid(silent);
    ASSERT_GT(pid, 0);
    // Ends the silent program once it has been asked, as a user would.
    QTimer killer;
    killer.setInterval(10);
    QObject::connect(&killer, &QTimer::timeout, [&] {
        if (CountOf(f.Lines("silent"), "Destroy") == 1)
        {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            killer.stop();
        }
    });
    killer.start();
    EXPECT_TRUE(f.view.CloseAllPages());
    EXPECT_FALSE(f.view.Pages().contains(silent));
    EXPECT_FALSE(f.view.Pages().contains(first));
    EXPECT_EQ(CountOf(f.Lines("first"), "Destroy"), 1);
    EXPECT_FALSE(HasEntry(f.view, silent));
}

TEST(TabViewHosting, ExitVisitsBothOwnPagesAndPagesWithoutProgram)
{
    HostingFixture f;
    f.view.slotSetting();
    f.view.slotOpenFile(hosted_test::OpenRequest("/v/a.dcm", 0, "viewer", 3));
    f.view.slotHelp();
    ASSERT_EQ(f.view.Pages().size(), 4);
    EXPECT_TRUE(f.view.CloseAllPages());
    EXPECT_EQ(f.view.Pages().size(), 1);
    EXPECT_EQ(f.view.CurrentKey(), QString(UAnalyzeTabView::kExamListKey));
    EXPECT_EQ(f.view.TitleItems().size(), 1);
}

TEST(TabViewHosting, TabsClosedDuringTheExitWaitShrinkTheWalkSafely)
{
    HostingFixture f;
    f.view.slotOpenFile(hosted_test::OpenRequest("/v/viewer.dcm", 0, "viewer", 3));
    const QString viewer = hosted_test::KeyOfPath(f.view, "/v/viewer.dcm");
    const QString middle = f.Open("middle", "accept");
    const QString last = f.Open("last", "ignore");
    ASSERT_FALSE(middle.isEmpty());
    ASSERT_FALSE(last.isEmpty());
    const qint64 pid = HostedPid(last);
    // While the exit waits for the last program, the user closes the viewer
    // tab (the list shrinks under the walk); then the waited-for program
    // ends.
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (CountOf(f.Lines("last"), "Destroy") != 1)
            return;
        hosted_test::PressClose(f.view, viewer);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        user.stop();
    });
    user.start();
    EXPECT_TRUE(f.view.CloseAllPages());
    EXPECT_EQ(CountOf(f.Lines("middle"), "Destroy"), 1);
    EXPECT_EQ(f.view.Pages().size(), 1);
    EXPECT_TRUE(f.view.OpenFiles().isEmpty());
}
