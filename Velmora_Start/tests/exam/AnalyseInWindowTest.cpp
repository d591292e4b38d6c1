// The exam table's analysis requests in the launcher's window, the mouse
// driven as a hand drives it through the window: the function chosen in the
// function tree, the exam's row clicked, tiles checked by their boxes, the
// command panel's buttons pressed, a tile double-clicked or its quick menu's
// "VAVE Contrast" chosen. The stand-in analysis program stands in for the
// contrast program.
//
// A program that ends by a signal leaves a tab that says so; the same exam
// opened again the same way starts a new program, whose window is hosted
// in the one program tab, and the ended page is gone from the painted page
// area. Analyse and Joint, disabled for the count of checked images, say
// why in their tips, painted whole, and a press of either starts nothing.

#include "BoxAnswers.h"
#include "ExamBrowserSupport.h"
#include "HandMouse.h"
#include "HostedProgramSupport.h"
#include "HostedWindowSupport.h"
#include "PaintedTabStrip.h"
#include "PaintedWidgetText.h"
#include "UAnalyzeTabView.h"
#include "UCommandPanel.h"
#include "UExamTableView.h"
#include "UFunctionListView.h"
#include "UImageListView.h"
#include "UStartPage.h"
#include "UStartWindow.h"
#include "UViewExamReviewListItem.h"
#include "UViewExamReviewListItemWidget.h"
#include "UViewMainButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
const char* const kContrastCine = "[VAVE]\nisVAVE=1\n[BasicInfo]\nFrameNum=2\n";
const char* const kFinegrainCine = "[VAVE]\nisVAVE=1\nisSRVave=1\n[BasicInfo]\nFrameNum=2\n";
constexpr int kContrastMode = 1;
constexpr int kFinegrainMode = 5;
constexpr int kViewMode = 0;
// The labels of a super-resolution exam and its files, as the function
// lists them.
constexpr long long kFinegrainLabels = 16;

void HandWait(int ms)
{
    QTest::qWait(ms);
}

// The launcher's window over an archive of one exam with two cines, the
// stand-in logging to the test's folder and agreeing to every "Destroy".
class WindowOverExam
{
public:
    WindowOverExam(const char* cine, long long labels)
        : m_Archive("Screen_Setting=1\nScreen_Width=1400\nScreen_Height=900\n"),
          m_Behaviour(hosted_test::StandinLog(m_Archive.Root(), "standin"), "accept")
    {
        m_nExam = m_Archive.AddExam("RW1", "Roe^Rita", 1, 0, 0, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)),
                                    labels);
        for (const char* uid : {"rw.1", "rw.2"})
            m_Archive.AddFile(m_nExam, uid, labels == 0 ? 2 : labels, 17, cine);
        m_pWindow = std::make_unique<UStartWindow>(nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), HandWait);
        m_pHand->JumpTo(QPoint(700, 20));
    }
    ~WindowOverExam()
    {
        m_pHand.reset();
        m_pWindow.reset();
    }
    WindowOverExam(const WindowOverExam&) = delete;
    WindowOverExam& operator=(const WindowOverExam&) = delete;

    UAnalyzeTabView& View() const { return *m_pWindow->TabView(); }
    UStartPage& Page() const { return *View().StartPage(); }
    UCommandPanel& Panel() const { return *Page().CommandPanel(); }
    QWidget& Window() const { return *m_pWindow; }
    HandMouse& Hand() const { return *m_pHand; }
    int Exam() const { return m_nExam; }
    int FinishedOpens() const
    {
        return hosted_test::CountOf(hosted_test::StandinLines(m_Archive.Root(), "standin"), "FinishOpenPage");
    }

    // A widget's point in the window.
    QPoint At(const QWidget& widget, QPoint point) const { return widget.mapTo(m_pWindow.get(), point); }
    void ClickOn(const QWidget& widget, HandMouse::Pace pace = HandMouse::Pace::Slow)
    {
        m_pHand->PlaceAt(At(widget, widget.rect().center()), pace);
    }
    // The function of that code in the function tree.
    void ChooseFunction(int code)
    {
        UFunctionListView& tree = *Page().FunctionList();
        for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
        {
            if ((*it)->data(0, Qt::UserRole).toInt() != code)
                continue;
            const QRect row = tree.visualItemRect(*it);
            m_pHand->PlaceAt(At(*tree.viewport(), row.center()), HandMouse::Pace::Slow);
            break;
        }
        ASSERT_EQ(Page().ExamTable()->m_nFuncMode, code);
    }
    // The exam's row, clicked: its tiles come.
    void ChooseExam()
    {
        UExamTableView& table = *Page().ExamTable();
        const int row = table.FindExamRow(m_nExam);
        ASSERT_GE(row, 0);
        m_pHand->PlaceAt(At(*table.viewport(), table.visualItemRect(table.item(row, UExamTableView::ColName)).center()),
                         HandMouse::Pace::Slow);
        ASSERT_EQ(table.CurrentExam(), m_nExam);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Tile(1) != nullptr && Tile(1)->isVisible(); }));
    }
    UViewExamReviewListItem* Tile(int row) const
    {
        UViewExamReviewListItemWidget* entry = Page().ImageList()->TileAt(row);
        return entry != nullptr ? entry->Tile() : nullptr;
    }
    void CheckTile(int row)
    {
        ClickOn(*Tile(row)->CheckBox());
        ASSERT_TRUE(Tile(row)->CheckBox()->isChecked()) << row;
    }
    void DoubleClickTile(int row)
    {
        const QPoint middle = At(*Tile(row), Tile(row)->rect().center());
        m_pHand->MoveTo(middle, 8);
        // The two clicks of a double click, as the window system gives
        // them (the hand's own clicks are kept apart).
        QTest::mouseDClick(m_pWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
        HandWait(16);
    }
    // The tile's quick menu, opened with the right button, and its entry
    // chosen.
    void ChooseInQuickMenu(int row, const QString& entry)
    {
        const QPoint pressed = At(*Tile(row), Tile(row)->rect().center());
        m_pHand->MoveTo(pressed, 8);
        bool chosen = false;
        QTimer menuHand;
        menuHand.setInterval(5);
        QObject::connect(&menuHand, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible() || chosen)
                return;
            chosen = true;
            menuHand.stop();
            // The button that opened the menu is let go, then the hand
            // goes to the entry.
            QTest::mouseRelease(menu->windowHandle(), Qt::RightButton, Qt::NoModifier,
                                menu->mapFromGlobal(m_pWindow->mapToGlobal(pressed)));
            for (QAction* action : menu->actions())
            {
                if (action->text().trimmed() != entry)
                    continue;
                HandMouse hand(menu, HandWait);
                hand.JumpTo(QPoint(2, 2));
                hand.MoveTo(menu->actionGeometry(action).center(), 6);
                hand.Click();
                return;
            }
            menu->close();
        });
        menuHand.start();
        m_pHand->Press(Qt::RightButton);
        if (!chosen)
            m_pHand->Release(Qt::RightButton);
        ASSERT_TRUE(chosen) << entry.toStdString();
    }
    // The key of the one program tab, once there is one; empty when none
    // comes.
    QString ProgramTab() const
    {
        QString key;
        const auto one = [&] {
            QStringList keys = View().Pages().keys();
            keys.removeAll(UAnalyzeTabView::kExamListKey);
            key = keys.size() == 1 ? keys.front() : QString();
            return !key.isEmpty();
        };
        return QTest::qWaitFor(one, hosted_test::kHostedBoundMs) ? key : QString();
    }
    void ShowExamList()
    {
        QPushButton& tab = *View().TitleButtons().value(UAnalyzeTabView::kExamListKey);
        m_pHand->PlaceAt(At(tab, QPoint(10, tab.height() / 2)), HandMouse::Pace::Slow);
        ASSERT_EQ(View().CurrentKey(), QString(UAnalyzeTabView::kExamListKey));
    }

private:
    ExamArchive m_Archive;
    hosted_test::ScopedHosting m_Hosting;
    hosted_test::ScopedStandinBehaviour m_Behaviour;
    int m_nExam = 0;
    std::unique_ptr<UStartWindow> m_pWindow;
    std::unique_ptr<HandMouse> m_pHand;
};

qint64 ProcessOfTab(const QString& key)
{
    const auto& records = UProcessManager::GetInstance()->Records();
    return records.contains(key) ? records.value(key).pProcess->processId() : 0;
}

// What the page area shows, read in the font given.
painted_text::Reading PageAreaShows(const UAnalyzeTabView& view, const QFont& font, const QString& text)
{
    const QFrame& area = *view.ContentFrame();
    return painted_text::ReadPixels(painted_text::GrabFromWindow(area, area.rect()), font, text,
                                    painted_text::Named(area, text), painted_text::Allowance::BelowSmallest);
}

// What the tab strip paints wrong: columns of the tab's title, left of its
// close button, that are not as its text paints them, and any paint right
// of the last tab.
std::string StripFaults(QWidget& window, UAnalyzeTabView& view, const QString& key)
{
    const painted_strip::PaintedStrip strip(window, view);
    const QPushButton& tab = *view.TitleButtons().value(key);
    std::string faults = painted_strip::TitleFaults(strip, tab.geometry(), tab.text());
    const int last = view.TitleItems().last().pButton->geometry().right();
    for (int x = last + 1; x < strip.Width(); ++x)
        if (strip.ColumnInk(x, strip.Height()) > painted_strip::kInk)
            faults += " paint at " + std::to_string(x);
    return faults;
}

const QString kEndedUnexpectedly = QStringLiteral("The program ended unexpectedly. Unsaved results are lost.");

struct OpenPath
{
    const char* name;
    int mode;
    // Opens the exam's first cine the way the case does, once its row is
    // chosen.
    std::function<void(WindowOverExam&)> open;
};
} // namespace

TEST(AnalyseInWindow, AnExamWhoseProgramEndedOpensAgainInANewProgramAndTheEndedPageGoes)
{
    const std::vector<OpenPath> paths = {
        {"Analyse", kContrastMode,
         [](WindowOverExam& w) {
             if (!w.Tile(0)->CheckBox()->isChecked())
                 w.CheckTile(0);
             w.ClickOn(*w.Panel().AnalyseButton());
         }},
        {"its tile double-clicked", kContrastMode, [](WindowOverExam& w) { w.DoubleClickTile(0); }},
        {"its tile's VAVE Contrast", kViewMode,
         [](WindowOverExam& w) { w.ChooseInQuickMenu(0, QStringLiteral("VAVE Contrast")); }},
    };
    for (const OpenPath& path : paths)
    {
        SCOPED_TRACE(path.name);
        WindowOverExam w(kContrastCine, 0);
        if (path.mode != kViewMode)
        {
            ASSERT_NO_FATAL_FAILURE(w.ChooseFunction(path.mode));
        }
        ASSERT_NO_FATAL_FAILURE(w.ChooseExam());
        path.open(w);
        const QString first = w.ProgramTab();
        ASSERT_FALSE(first.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FinishedOpens() == 1; }, hosted_test::kHostedBoundMs));
        const qint64 firstProcess = ProcessOfTab(first);
        ASSERT_GT(firstProcess, 0);
        const QString title = w.View().TitleButtons().value(first)->text();
        EXPECT_EQ(title, QStringLiteral("VAVE-1"));

        // The program crashes: its tab says so.
        ASSERT_NE(ULocalServer::GetInstance()->SendData(first, "Signal,11"), -1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QLabel*>(w.View().Pages().value(first)) != nullptr; },
                                    hosted_test::kHostedBoundMs));
        const QFont ended = painted_text::FontAsPainted(*w.View().Pages().value(first));
        EXPECT_TRUE(painted_text::Whole(PageAreaShows(w.View(), ended, kEndedUnexpectedly)));

        // The same exam, opened again the same way from the exam list.
        ASSERT_NO_FATAL_FAILURE(w.ShowExamList());
        path.open(w);
        EXPECT_FALSE(w.View().Pages().contains(first));
        EXPECT_FALSE(w.View().TitleButtons().contains(first));
        const QString again = w.ProgramTab();
        ASSERT_FALSE(again.isEmpty());
        EXPECT_NE(again, first);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FinishedOpens() == 2; }, hosted_test::kHostedBoundMs));
        EXPECT_NE(ProcessOfTab(again), 0);
        EXPECT_NE(ProcessOfTab(again), firstProcess);
        ASSERT_EQ(w.View().OpenFiles().size(), 1);
        EXPECT_EQ(w.View().OpenFiles().front().strKey, again);

        // Its window is hosted in the one program tab, shown with its
        // title; the page area says nothing of an ended program.
        EXPECT_EQ(w.View().CurrentKey(), again);
        ASSERT_EQ(w.View().TitleItems().size(), 2);
        QWindow* hosted = hosted_test::HostedForeignWindow();
        ASSERT_NE(hosted, nullptr);
        EXPECT_TRUE(hosted_test::ShownInside(*hosted, *w.View().Pages().value(again)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Window()));
        EXPECT_EQ(w.View().TitleItems().last().pButton, w.View().TitleButtons().value(again));
        EXPECT_EQ(StripFaults(w.Window(), w.View(), again), "");
        EXPECT_FALSE(PageAreaShows(w.View(), ended, kEndedUnexpectedly).whole);
    }
}

namespace
{
// The tip window shown now; null when there is none.
QLabel* ShownTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return qobject_cast<QLabel*>(top);
    return nullptr;
}

// What the tip paints inside its margin (its frame lies in the margin), read
// in its font.
painted_text::Reading TipShows(const QLabel& tip, const QString& text)
{
    const int margin = tip.margin();
    const QRect inside = tip.contentsRect().adjusted(margin, margin, -margin, -margin);
    return painted_text::ReadPixels(painted_text::GrabFromWindow(tip, inside), painted_text::FontAsPainted(tip), text,
                                    painted_text::Named(tip, text), painted_text::Allowance::BelowSmallest);
}

struct DisabledCase
{
    const char* name;
    int mode;
    const char* cine;
    long long labels;
    int tilesChecked;
    // The button hovered: Analyse, else Joint.
    bool analyse;
    QString said;
    // What the other button's tip says once the second tile's box is
    // clicked (empty: it is not offered in the function).
    QString otherSays;
};
} // namespace

TEST(AnalyseInWindow, AButtonTheCheckedCountDisablesSaysWhyInItsTipAndAPressStartsNothing)
{
    const QString analyseOrJoint = QStringLiteral("Analyse opens one image: check only one, or press Joint.");
    const QString joint = QStringLiteral("Joint analyses two or more cines: check at least two.");
    const std::vector<DisabledCase> cases = {
        {"two contrast cines, Analyse", kContrastMode, kContrastCine, 0, 2, true, analyseOrJoint, joint},
        {"two super-resolution cines, Analyse", kFinegrainMode, kFinegrainCine, kFinegrainLabels, 2, true,
         "Analyse opens one image: check only one.", QString()},
        {"one contrast cine, Joint", kContrastMode, kContrastCine, 0, 1, false, joint, analyseOrJoint},
    };
    for (const DisabledCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowOverExam w(c.cine, c.labels);
        // Qt shows tips over the active window only, as the user's is.
        w.Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Window()));
        ASSERT_NO_FATAL_FAILURE(w.ChooseFunction(c.mode));
        ASSERT_NO_FATAL_FAILURE(w.ChooseExam());
        for (int row = 0; row < c.tilesChecked; ++row)
            ASSERT_NO_FATAL_FAILURE(w.CheckTile(row));
        UViewMainButton& button = c.analyse ? *w.Panel().AnalyseButton() : *w.Panel().JointButton();
        UViewMainButton& other = c.analyse ? *w.Panel().JointButton() : *w.Panel().AnalyseButton();
        ASSERT_TRUE(button.isVisible());
        ASSERT_FALSE(button.isEnabled());
        ASSERT_EQ(other.isVisible(), !c.otherSays.isEmpty());

        // The hand comes to rest on the button: its tip comes, painted
        // whole.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownTip() == nullptr; }));
        w.Hand().MoveTo(w.At(button, button.rect().center()), 12);
        QLabel* tip = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = ShownTip()) != nullptr; }));
        EXPECT_EQ(tip->text(), c.said);
        EXPECT_TRUE(painted_text::Whole(TipShows(*tip, c.said)));

        // A click there, with no move, starts nothing and asks nothing.
        UExamTableView& table = *w.Page().ExamTable();
        int requests = 0;
        const QMetaObject::Connection opens =
            QObject::connect(&table, &UExamTableView::sigOpenFile, [&](const UOpenWidgetInfo&) { ++requests; });
        const QMetaObject::Connection joints = QObject::connect(
            &table, &UExamTableView::sigCreateVAVEJointProcess, [&](UProcessManager::ProcessInfo*) { ++requests; });
        {
            BoxAnswers boxes({{1}});
            w.Hand().Click();
            EXPECT_EQ(boxes.Boxes(), 0) << boxes.Texts().join('|').toStdString();
        }
        QObject::disconnect(opens);
        QObject::disconnect(joints);
        EXPECT_EQ(requests, 0);
        EXPECT_TRUE(UProcessManager::GetInstance()->Records().isEmpty());
        EXPECT_TRUE(w.View().OpenFiles().isEmpty());
        EXPECT_EQ(w.View().Pages().size(), 1);
        EXPECT_EQ(w.View().CurrentKey(), QString(UAnalyzeTabView::kExamListKey));

        // The second tile's box clicked makes the count the button's: it is
        // enabled and its tip is gone; the other button takes its own.
        ASSERT_NO_FATAL_FAILURE(w.ClickOn(*w.Tile(1)->CheckBox()));
        ASSERT_EQ(w.Tile(1)->CheckBox()->isChecked(), c.tilesChecked < 2);
        EXPECT_TRUE(button.isEnabled());
        EXPECT_EQ(button.toolTip(), QString());
        if (!c.otherSays.isEmpty())
        {
            EXPECT_FALSE(other.isEnabled());
            EXPECT_EQ(other.toolTip(), c.otherSays);
        }
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownTip() == nullptr; }));
    }
}

// A tile's label edited after its box was checked leaves the image
// checked: Analyse, enabled for it, opens it under the new label.
TEST(AnalyseInWindow, ACheckedImageRenamedInItsTileStillOpensWithAnalyse)
{
    WindowOverExam w(kContrastCine, 0);
    // The keys go to the active window, as the user's is.
    w.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Window()));
    ASSERT_NO_FATAL_FAILURE(w.ChooseFunction(kContrastMode));
    ASSERT_NO_FATAL_FAILURE(w.ChooseExam());
    ASSERT_NO_FATAL_FAILURE(w.CheckTile(0));
    QLineEdit& label = *w.Page().ImageList()->TileAt(0)->LabelEdit();
    w.ClickOn(label);
    ASSERT_TRUE(label.hasFocus());
    QTest::keyClick(&label, Qt::Key_A, Qt::ControlModifier, 16);
    QTest::keyClicks(&label, "Renamed", Qt::NoModifier, 16);
    QTest::keyClick(&label, Qt::Key_Return, Qt::NoModifier, 16);
    ASSERT_EQ(w.Page().ExamTable()->ImageEntries()[0].strLabel, QStringLiteral("Renamed"));
    ASSERT_TRUE(w.Tile(0)->CheckBox()->isChecked());
    ASSERT_TRUE(w.Panel().AnalyseButton()->isEnabled());

    w.ClickOn(*w.Panel().AnalyseButton());
    const QString key = w.ProgramTab();
    ASSERT_FALSE(key.isEmpty());
    ASSERT_EQ(w.View().OpenFiles().size(), 1);
    EXPECT_EQ(w.View().OpenFiles().front().strName, QStringLiteral("Renamed"));
    EXPECT_EQ(w.View().OpenFiles().front().strPath, w.Page().ExamTable()->ImageEntries()[0].strPath);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.FinishedOpens() == 1; }, hosted_test::kHostedBoundMs));
}
