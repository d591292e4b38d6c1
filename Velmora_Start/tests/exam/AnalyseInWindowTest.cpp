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
// area. An Analyse or Joint press that cannot start says why in the
// launcher's box, its text painted whole, and starts nothing.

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
#include <QMenu>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// Whether a box's message is painted whole: each line its label wraps the
// text into is read in the band of the label's pixels that holds it.
// (Reading the whole message at once tries every way of breaking its
// words into lines: a minute for ten words.)
::testing::AssertionResult MessageShownWhole(const QLabel& label, const QString& text)
{
    const QImage pixels =
        painted_text::GrabFromWindow(label, label.rect()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull())
        return ::testing::AssertionFailure() << "the message is not in its window's sight";
    QStringList lines;
    QTextLayout layout(text, label.font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        line.setLineWidth(label.contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // The runs of rows with ink, each a painted line.
    const painted_text::Ink ink = painted_text::InkOf(pixels, painted_text::PaintOf(pixels));
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < ink.height; ++y)
    {
        bool inked = false;
        for (int x = 0; x < ink.width && !inked; ++x)
            inked = ink.At(x, y);
        if (!inked)
            continue;
        if (bands.empty() || bands.back().second < y)
            bands.emplace_back(y, y + 1);
        else
            bands.back().second = y + 1;
    }
    if (bands.size() != static_cast<size_t>(lines.size()))
        return ::testing::AssertionFailure() << bands.size() << " painted lines for \"" << lines.join('|').toStdString()
                                             << "\"";
    const QFont font = painted_text::FontAsPainted(label);
    for (size_t i = 0; i < bands.size(); ++i)
    {
        // Halfway to the neighbouring lines.
        const int top = i == 0 ? 0 : (bands[i - 1].second + bands[i].first) / 2;
        const int bottom = i + 1 == bands.size() ? pixels.height() : (bands[i].second + bands[i + 1].first + 1) / 2;
        const QString& line = lines[static_cast<int>(i)];
        const painted_text::Reading reading =
            painted_text::ReadPixels(pixels.copy(0, top, pixels.width(), bottom - top), font, line,
                                     painted_text::Named(label, line), painted_text::Allowance::BelowSmallest);
        if (!reading.whole)
            return ::testing::AssertionFailure() << reading.detail;
    }
    return ::testing::AssertionSuccess();
}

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
struct RefusalCase
{
    const char* name;
    int mode;
    const char* cine;
    long long labels;
    int tilesChecked;
    // The button pressed: Analyse, else Joint.
    bool analyse;
    QString said;
};
} // namespace

TEST(AnalyseInWindow, AnAnalysisThatCannotStartSaysWhyAndStartsNothing)
{
    const std::vector<RefusalCase> cases = {
        {"two contrast cines, Analyse", kContrastMode, kContrastCine, 0, 2, true,
         "Analyse opens one image: check only one, or press Joint."},
        {"two super-resolution cines, Analyse", kFinegrainMode, kFinegrainCine, kFinegrainLabels, 2, true,
         "Analyse opens one image: check only one."},
        {"one contrast cine, Joint", kContrastMode, kContrastCine, 0, 1, false,
         "Joint analyses two or more cines: check at least two."},
    };
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WindowOverExam w(c.cine, c.labels);
        ASSERT_NO_FATAL_FAILURE(w.ChooseFunction(c.mode));
        ASSERT_NO_FATAL_FAILURE(w.ChooseExam());
        for (int row = 0; row < c.tilesChecked; ++row)
            ASSERT_NO_FATAL_FAILURE(w.CheckTile(row));
        UViewMainButton& button = c.analyse ? *w.Panel().AnalyseButton() : *w.Panel().JointButton();
        ASSERT_TRUE(button.isVisible());
        ASSERT_TRUE(button.isEnabled());

        bool launcherBox = false;
        bool plain = false;
        ::testing::AssertionResult shown = ::testing::AssertionFailure() << "no label shows the message";
        BoxAnswers boxes({{1, QString(), QString(), [&] {
                              QWidget* box = QApplication::activeModalWidget();
                              launcherBox = box->inherits("UViewConfirmDlg");
                              for (QLabel* label : box->findChildren<QLabel*>())
                              {
                                  if (label->text() != c.said)
                                      continue;
                                  plain = label->textFormat() == Qt::PlainText;
                                  shown = MessageShownWhole(*label, c.said);
                              }
                          }}});
        w.ClickOn(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.Boxes() == 1 && QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(boxes.Texts().contains(c.said)) << boxes.Texts().join('|').toStdString();
        EXPECT_TRUE(launcherBox);
        EXPECT_TRUE(plain);
        EXPECT_TRUE(shown);
        // Nothing started, nothing opened: the exam list stays alone.
        QTest::qWait(100);
        EXPECT_TRUE(UProcessManager::GetInstance()->Records().isEmpty());
        EXPECT_TRUE(w.View().OpenFiles().isEmpty());
        EXPECT_EQ(w.View().Pages().size(), 1);
        EXPECT_EQ(w.View().CurrentKey(), QString(UAnalyzeTabView::kExamListKey));
    }
}
