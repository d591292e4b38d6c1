// Asking again for a file whose program has ended: the tab that says so
// makes way and the program starts again under a new key, its window hosted
// in a tab of its own; while the program still runs, the request shows its
// tab as before and starts nothing. For each way a program is asked for (an
// analysis of one file, a super-resolution one, a joint analysis, a
// follow-up) and each way it ends (killed, crashed, terminated, ended by
// itself).

#include "StartTestApp.h"

#include "HostedProgramSupport.h"
#include "HostedWindowSupport.h"
#include "PaintedWidgetText.h"
#include "UAnalyzeTabView.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using hosted_test::CountOf;
using hosted_test::HasEntry;

namespace
{
struct ReopenFixture
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view{nullptr};
    ReopenFixture()
    {
        view.resize(1400, 800);
        view.show();
        QObject::connect(ULocalServer::GetInstance(), SIGNAL(sigDestroyPage(QString)), &view,
                         SLOT(slotDestroyPage(QString)));
    }
};

// The pages that say their program ended.
int EndedPages(const UAnalyzeTabView& view)
{
    int ended = 0;
    for (const QWidget* page : view.Pages())
        ended += qobject_cast<const QLabel*>(page) != nullptr ? 1 : 0;
    return ended;
}

qint64 ProcessOf(const QString& key)
{
    const auto& records = UProcessManager::GetInstance()->Records();
    return records.contains(key) ? records.value(key).pProcess->processId() : 0;
}

// Whether the page area's pixels show the text whole, in the font given.
painted_text::Reading PageAreaReading(const UAnalyzeTabView& view, const QFont& font, const QString& text)
{
    const QFrame& area = *view.ContentFrame();
    return painted_text::ReadPixels(painted_text::GrabFromWindow(area, area.rect()), font, text,
                                    painted_text::Named(area, text), painted_text::Allowance::BelowSmallest);
}

// The key of the one program tab; empty unless there is exactly one.
QString OnlyProgramTab(const UAnalyzeTabView& view)
{
    QStringList keys = view.Pages().keys();
    keys.removeAll(UAnalyzeTabView::kExamListKey);
    return keys.size() == 1 ? keys.front() : QString();
}

struct RequestCase
{
    const char* name;
    // Makes the request, the n-th of the case; the key it took.
    std::function<QString(UAnalyzeTabView&, int n)> request;
    QString title;
    // The stand-in's text that ends it.
    const char* end;
    QString said;
};

const QString kCrashed = QStringLiteral("The program ended unexpectedly. Unsaved results are lost.");
const QString kDone = QStringLiteral("The program has ended.");

QString OpenOne(UAnalyzeTabView& view, const char* path, int type)
{
    view.slotOpenFile(hosted_test::OpenRequest(path, type, "loop", 7));
    return hosted_test::KeyOfPath(view, path);
}
} // namespace

TEST(TabViewReopening, AnEndedProgramsTabMakesWayAndTheSameRequestStartsItAgain)
{
    const std::vector<RequestCase> cases = {
        {"analysis killed",
         [](UAnalyzeTabView& view, int) { return OpenOne(view, "/r/a.DCM", UOpenWidgetInfo::OPEN_TYPE_VAVE); },
         "VAVE-loop", "Signal,9", kCrashed},
        {"super-resolution crashed",
         [](UAnalyzeTabView& view, int) { return OpenOne(view, "/r/b.DCM", UOpenWidgetInfo::OPEN_TYPE_SRCEUS); },
         "SRVave-loop", "Signal,11", kCrashed},
        {"joint ended by itself",
         [](UAnalyzeTabView& view, int n) {
             UProcessManager::ProcessInfo info;
             info.strTitle = "2";
             // Each request names a new result of the same cines.
             info.vecFilePath = {QStringLiteral("/r/new%1.vave").arg(n), "/r/c.DCM", "/r/d.DCM"};
             info.nArchiveIndex = 7;
             info.nMode = 1;
             view.slotCreateVAVEJointProcess(&info);
             return info.strKey;
         },
         "VAVE-2", "Exit,0", kDone},
        {"follow-up terminated",
         [](UAnalyzeTabView& view, int) {
             UProcessManager::ProcessInfo info;
             info.strTitle = "3";
             info.vecFlowUpFile = {{7, "/r/e.vave"}, {8, "/r/f.vave"}};
             info.nArchiveIndex = 4;
             info.nMode = 2;
             view.slotCreateFlowUpProcess(&info);
             return info.strKey;
         },
         "FollowUp-3", "Signal,15", kCrashed},
    };
    for (const RequestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReopenFixture f;
        const std::string log = hosted_test::StandinLog(f.config.Root(), "standin");
        hosted_test::ScopedStandinBehaviour behaviour(log, "accept");
        const auto confirmed = [&](int n) {
            return hosted_test::WaitUntil(
                [&] { return CountOf(hosted_test::StandinLines(f.config.Root(), "standin"), "FinishOpenPage") == n; });
        };
        const QString first = c.request(f.view, 0);
        ASSERT_FALSE(first.isEmpty());
        ASSERT_TRUE(confirmed(1));
        const qint64 firstProcess = ProcessOf(first);
        ASSERT_GT(firstProcess, 0);

        // Running: asked for again, its tab is shown and nothing starts.
        QTest::mouseClick(f.view.TitleButtons().value(UAnalyzeTabView::kExamListKey), Qt::LeftButton, {},
                          QPoint(5, 25));
        c.request(f.view, 1);
        EXPECT_EQ(f.view.CurrentKey(), first);
        EXPECT_EQ(UProcessManager::GetInstance()->Records().size(), 1);
        EXPECT_EQ(ProcessOf(first), firstProcess);
        EXPECT_EQ(f.view.OpenFiles().size(), 1);

        // Ended: the tab says so, in the page area's pixels.
        ASSERT_NE(ULocalServer::GetInstance()->SendData(first, c.end), -1);
        ASSERT_TRUE(hosted_test::WaitUntil([&] { return EndedPages(f.view) == 1; }));
        const QFont font = painted_text::FontAsPainted(*f.view.Pages().value(first));
        EXPECT_TRUE(painted_text::Whole(PageAreaReading(f.view, font, c.said)));

        // Asked for again: the ended tab goes at once, with its entry, and
        // a new program starts under a new key.
        const QString again = c.request(f.view, 2);
        EXPECT_FALSE(f.view.Pages().contains(first));
        EXPECT_FALSE(f.view.TitleButtons().contains(first));
        EXPECT_FALSE(f.view.CloseButtons().contains(first));
        EXPECT_FALSE(HasEntry(f.view, first));
        EXPECT_EQ(EndedPages(f.view), 0);
        ASSERT_FALSE(again.isEmpty());
        EXPECT_GT(again.toInt(), first.toInt());
        ASSERT_TRUE(HasEntry(f.view, again));
        EXPECT_EQ(f.view.OpenFiles().size(), 1);
        ASSERT_TRUE(confirmed(2));
        EXPECT_NE(ProcessOf(again), 0);
        EXPECT_NE(ProcessOf(again), firstProcess);

        // Its window is hosted in the one program tab, titled as before,
        // and the page area no longer says a program ended.
        EXPECT_EQ(OnlyProgramTab(f.view), again);
        EXPECT_EQ(f.view.CurrentKey(), again);
        ASSERT_EQ(f.view.TitleItems().size(), 2);
        EXPECT_EQ(f.view.TitleButtons().value(again)->text(), c.title);
        QWindow* hosted = hosted_test::HostedForeignWindow();
        ASSERT_NE(hosted, nullptr);
        EXPECT_TRUE(hosted_test::ShownInside(*hosted, *f.view.Pages().value(again)));
        EXPECT_FALSE(PageAreaReading(f.view, font, c.said).whole);
    }
}
