// The curve view on the trend chart's exam (101 timeline frames at 10 a
// second, a gap from 51 to 79): the exclusion workflow's table of states,
// the fitting bounds, the reminder overlay, time picking, the whole-image
// curve, the tool bar geometry, and the curve data and chart picture
// exports read back.

#include "FileTestSupport.h"
#include "PaintedChartAxes.h"
#include "PaintedOverlap.h"
#include "PopupSubMenuEntries.h"
#include "RunProgram.h"
#include "ScopedVaveExam.h"
#include "UDataTree.h"
#include "UFile.h"
#include "UProgressDlgManager.h"
#include "URemindInfoWidget.h"
#include "UResultChangeObserverList.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveTrendChartView.h"
#include "UVaveWholeTICStudy.h"
#include "VaveAnalysisSupport.h"
#include "VaveCsvReader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

std::string VaveViewsFirstLoop();
std::string VaveViewsSecondLoop();

namespace
{
constexpr unsigned short kTicRawWrite = 0x302;
constexpr unsigned short kTicRawRead = 0;

class TICViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pEngine = std::make_unique<vave_analysis_test::ScopedAnalysisEngine>();
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        (*m_pExam)->LoadDcmFiles({VaveViewsFirstLoop(), VaveViewsSecondLoop()});
        ASSERT_EQ((*m_pExam)->GetFrameCount(), 101);
        ASSERT_NE(Player(), nullptr);
        Player()->SetExamData(UVaveExamDataMng::GetInstance());
        m_pView = std::make_unique<UVaveTICView>(nullptr);
        m_pView->resize(1000, 300);
        m_pView->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pExam.reset();
        // The analysis engine keeps the whole-image study's frame source,
        // which went with the exam: a later test must not compute over it.
        // It is left fresh and ready, as it was found (an engine not ready
        // stops its calculations early).
        m_pEngine.reset();
    }
    static UVaveDcmPlayerController* Player() { return UVaveExamDataMng::GetInstance()->GetPlayerController(); }
    // The line lies in the view clear of every control of its tool bar and
    // of its zoom button: in the tool bar's row right of its controls, or
    // in the line's own row under the tool bar; its words fill it.
    void ExpectLineClearOfTheToolBar(const URemindInfoWidget& line) const
    {
        const QRect place = line.geometry();
        EXPECT_TRUE(m_pView->rect().contains(place));
        for (const QWidget* control : m_pView->findChildren<QWidget*>())
        {
            if ((qobject_cast<const QPushButton*>(control) == nullptr &&
                 qobject_cast<const QLabel*>(control) == nullptr) ||
                !control->isVisibleTo(m_pView.get()) || control == line.GetLabel())
                continue;
            const QRect at(control->mapTo(m_pView.get(), QPoint(0, 0)), control->size());
            EXPECT_FALSE(at.intersects(place)) << "the line over " << control->metaObject()->className();
        }
        const QWidget* row = m_pView->GetLineRow();
        const bool inTheBar = place.left() > m_pView->ToolBarControlsRight() && !row->isVisibleTo(m_pView.get());
        const bool inItsRow = row->isVisibleTo(m_pView.get()) && row->geometry().top() == place.top() &&
                              row->geometry().height() == place.height();
        EXPECT_TRUE(inTheBar || inItsRow);
        EXPECT_EQ(line.GetLabel()->geometry(), line.rect());
    }
    static void At(int frame)
    {
        Player()->jumpToFrame(frame, 0);
        ASSERT_EQ(Player()->currentFrameNumber(), frame);
    }
    std::vector<std::pair<int, int>> Segments() const
    {
        std::vector<std::pair<int, int>> out;
        for (const UVaveExclusiveFrames& f : (*m_pExam)->GetExclusiveFrames())
            out.emplace_back(f.BeginIndex, f.EndIndex);
        return out;
    }
    int BeginLines() const
    {
        int n = 0;
        for (QtCharts::QAbstractSeries* s : m_pView->GetChart()->series())
            n += s->name() == UVaveTICView::kBeginLineName;
        return n;
    }
    // A local study whose raw curve is the values, read as a saved one.
    void StudyWithCurve(int index, const std::vector<float>& values, bool calculated = false)
    {
        // Inside the global region, as every local region lies.
        if ((*m_pExam)->GetGlobalStudy() == nullptr)
        {
            ASSERT_NE((*m_pExam)->CreateGlobalStudy(0, QRect(0, 0, 10, 10), 0, -1), nullptr);
        }
        UVaveLocalROIStudy* study = (*m_pExam)->AddLocalStudy(QRectF(1, 1, 5, 5), 0, index);
        ASSERT_NE(study, nullptr);
        const std::string raw = m_Temp.Path() + "/curve" + std::to_string(index) + ".raw";
        UDataTree tree("Study", "");
        {
            UFile out;
            ASSERT_TRUE(out.Open(raw.c_str(), kTicRawWrite));
            tree.AddElement("LocalRoiIndex", index);
            tree.AddElement("ROIShapeType", 0);
            tree.AddElement("ArraySize", static_cast<int32_t>(values.size()));
            if (calculated)
                tree.AddElement("Calc", true);
            tree.AddLargeRawDataElement("ArrayForTIC", values.data(), int64_t(values.size()) * 4, &out);
            tree.AddLargeRawDataElement("ArrayForTICFitted", values.data(), int64_t(values.size()) * 4, &out);
            out.Close();
        }
        UFile in;
        ASSERT_TRUE(in.Open(raw.c_str(), kTicRawRead));
        study->Load(&tree, &in);
        int32_t n = -1;
        study->GetTIC(n);
        ASSERT_EQ(n, static_cast<int32_t>(values.size()));
    }

    ScopedTempDir m_Temp;
    std::unique_ptr<vave_analysis_test::ScopedAnalysisEngine> m_pEngine;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::unique_ptr<UVaveTICView> m_pView;
};

// Start and Confirm frames stay in; only the frames strictly between are
// excluded, in either order. With no frame between them nothing is
// recorded and only the pending start goes.
TEST_F(TICViewTest, ConfirmRecordsTheFramesStrictlyBetweenStartAndConfirm)
{
    struct Case
    {
        int start;
        int confirm;
        std::vector<std::pair<int, int>> segments;
    };
    const Case cases[] = {
        {10, 20, {{11, 19}}}, {20, 10, {{11, 19}}}, {10, 12, {{11, 11}}},
        {10, 10, {}},         {10, 11, {}},         {11, 10, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.confirm);
        m_pView->slotOnUndoAllExclude();
        m_pView->slotShowRemindInfo(false);
        ASSERT_TRUE(Segments().empty());
        QSignalSpy changed(m_pView.get(), &UVaveTICView::sigUpdateAnalysisResult);
        At(c.start);
        m_pView->slotOnStartExclude();
        EXPECT_EQ(m_pView->GetExcludeState(), 1);
        EXPECT_EQ(BeginLines(), 1);
        At(c.confirm);
        m_pView->slotOnConfirmExclude();
        EXPECT_EQ(Segments(), c.segments);
        EXPECT_EQ(changed.count(), c.segments.empty() ? 0 : 1);
        EXPECT_EQ(m_pView->GetRemindWidget() != nullptr, !c.segments.empty());
        EXPECT_EQ(m_pView->GetChart()->GetExclusiveSeries().size(), static_cast<int>(c.segments.size()));
        EXPECT_EQ(BeginLines(), 0);
        EXPECT_EQ(m_pView->GetExcludeState(), 0);
        EXPECT_EQ(m_pView->GetExcludeBegin(), -1);
    }
}

// A confirm with no frame between start and confirm leaves the local
// results current; one that records a segment puts them out of date.
TEST_F(TICViewTest, OnlyARecordedSegmentPutsTheLocalResultsOutOfDate)
{
    StudyWithCurve(2, {1.0F, 2.0F}, true);
    UVaveLocalROIStudy* study = (*m_pExam)->FindLocalStudy(2);
    ASSERT_TRUE(study->IsCalculated());
    At(10);
    m_pView->slotOnStartExclude();
    At(11);
    m_pView->slotOnConfirmExclude();
    EXPECT_TRUE(study->IsCalculated());
    EXPECT_EQ(m_pView->GetRemindWidget(), nullptr);
    At(10);
    m_pView->slotOnStartExclude();
    At(20);
    m_pView->slotOnConfirmExclude();
    EXPECT_FALSE(study->IsCalculated());
}

TEST_F(TICViewTest, StartTwiceKeepsTheLaterStartAndUndoOnceDropsAPendingStart)
{
    QSignalSpy changed(m_pView.get(), &UVaveTICView::sigUpdateAnalysisResult);
    m_pView->slotOnConfirmExclude();
    EXPECT_TRUE(Segments().empty()) << "a confirm without a start";
    At(5);
    m_pView->slotOnStartExclude();
    At(30);
    m_pView->slotOnStartExclude();
    EXPECT_EQ(BeginLines(), 1);
    EXPECT_EQ(m_pView->GetExcludeBegin(), 30);
    At(40);
    m_pView->slotOnConfirmExclude();
    EXPECT_EQ(Segments(), (std::vector<std::pair<int, int>>{{31, 39}}));

    At(2);
    m_pView->slotOnStartExclude();
    m_pView->slotOnUndoOnceExclude();
    EXPECT_EQ(BeginLines(), 0);
    EXPECT_EQ(Segments(), (std::vector<std::pair<int, int>>{{31, 39}})) << "only the pending start went";
    EXPECT_EQ(m_pView->GetExcludeState(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TICViewTest, UndoOnceTakesTheLatestSegmentAndUndoAllAlwaysReports)
{
    QSignalSpy changed(m_pView.get(), &UVaveTICView::sigUpdateAnalysisResult);
    for (auto [s, c] : {std::pair{20, 30}, std::pair{2, 8}, std::pair{40, 45}})
    {
        At(s);
        m_pView->slotOnStartExclude();
        At(c);
        m_pView->slotOnConfirmExclude();
    }
    // The first segment's id is free again: the latest added has id 1.
    m_pView->slotOnUndoOnceExclude();
    m_pView->slotOnUndoOnceExclude();
    At(10);
    m_pView->slotOnStartExclude();
    At(14);
    m_pView->slotOnConfirmExclude();
    ASSERT_EQ(Segments(), (std::vector<std::pair<int, int>>{{21, 29}, {11, 13}}));
    ASSERT_EQ((*m_pExam)->GetExclusiveFrames().back().SegmentId, 2);
    m_pView->slotOnUndoOnceExclude();
    EXPECT_EQ(Segments(), (std::vector<std::pair<int, int>>{{21, 29}}));
    changed.clear();
    m_pView->slotOnUndoAllExclude();
    EXPECT_TRUE(Segments().empty());
    EXPECT_EQ(changed.count(), 1);
    m_pView->slotOnUndoAllExclude();
    EXPECT_EQ(changed.count(), 2) << "also with nothing to remove";
    m_pView->slotOnUndoOnceExclude();
    EXPECT_EQ(changed.count(), 2) << "Undo Once with nothing to remove is silent";
    EXPECT_TRUE(m_pView->GetChart()->GetExclusiveSeries().isEmpty());
}

TEST_F(TICViewTest, FittingBoundsSwapWhenSetPastTheOtherEnd)
{
    (*m_pExam)->SetFitStartPage(10);
    (*m_pExam)->SetFitEndPage(30);
    At(20);
    m_pView->slotOnStartFitting();
    EXPECT_EQ((*m_pExam)->GetFitStartPage(), 20);
    EXPECT_EQ((*m_pExam)->GetFitEndPage(), 30);
    At(40);
    m_pView->slotOnStartFitting();
    EXPECT_EQ((*m_pExam)->GetFitStartPage(), 30);
    EXPECT_EQ((*m_pExam)->GetFitEndPage(), 40);
    At(35);
    m_pView->slotOnEndFitting();
    EXPECT_EQ((*m_pExam)->GetFitStartPage(), 30);
    EXPECT_EQ((*m_pExam)->GetFitEndPage(), 35);
    At(5);
    m_pView->slotOnEndFitting();
    EXPECT_EQ((*m_pExam)->GetFitStartPage(), 5);
    EXPECT_EQ((*m_pExam)->GetFitEndPage(), 30);
    EXPECT_NE(m_pView->GetRemindWidget(), nullptr);
}

TEST_F(TICViewTest, TheReminderIsOneOverlayUntilToldToGo)
{
    At(10);
    m_pView->slotOnStartFitting();
    URemindInfoWidget* first = m_pView->GetRemindWidget();
    ASSERT_NE(first, nullptr);
    m_pView->slotOnEndFitting();
    m_pView->slotShowRemindInfo(true);
    EXPECT_EQ(m_pView->GetRemindWidget(), first);
    EXPECT_EQ(m_pView->findChildren<URemindInfoWidget*>().size(), 1);
    ExpectLineClearOfTheToolBar(*first);
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(first->GetLabel()->text(), "<font color='white'>Local ROI has been changed.Please click on '</font>"
                                         "<font color='yellow'>Calculate</font>"
                                         "<font color='white'>' to obtain the latest results.</font>");
    m_pView->slotShowRemindInfo(false);
    EXPECT_EQ(m_pView->GetRemindWidget(), nullptr);
    EXPECT_TRUE(m_pView->findChildren<URemindInfoWidget*>().isEmpty());

    m_pView->SetRemindEnabled(false);
    m_pView->slotShowRemindInfo(true);
    m_pView->slotOnStartFitting();
    EXPECT_EQ(m_pView->GetRemindWidget(), nullptr) << "the basic panel has no reminder";
}

// Words about the regions take the reminder's line, as plain text, in its
// place and look, one at a time: the reminder comes back when they go
// (empty words), the reminder shown anew takes the line again, and hiding
// the reminder takes them too; the basic panel, without a reminder, still
// shows them.
TEST_F(TICViewTest, WordsAboutTheRegionsTakeTheRemindersLine)
{
    At(10);
    const QString words = "The trace was <b>too</b> small to take.";
    const auto shown = [this](const URemindInfoWidget* line) {
        return line != nullptr && line->isVisibleTo(m_pView.get());
    };
    m_pView->slotShowNotice(words);
    const URemindInfoWidget* notice = m_pView->GetNoticeWidget();
    ASSERT_TRUE(shown(notice));
    EXPECT_EQ(notice->GetLabel()->text(), words);
    EXPECT_EQ(notice->GetLabel()->textFormat(), Qt::PlainText);
    ExpectLineClearOfTheToolBar(*notice);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    m_pView->slotShowNotice(words);
    EXPECT_EQ(m_pView->findChildren<URemindInfoWidget*>().size(), 1) << "one line at a time";

    // The reminder (out-of-date results) takes the line.
    m_pView->slotOnStartFitting();
    EXPECT_EQ(m_pView->GetNoticeWidget(), nullptr);
    URemindInfoWidget* reminder = m_pView->GetRemindWidget();
    ASSERT_TRUE(shown(reminder));
    // Words over it hide it until they go.
    m_pView->slotShowNotice(words);
    EXPECT_TRUE(shown(m_pView->GetNoticeWidget()));
    EXPECT_FALSE(shown(reminder));
    m_pView->slotShowNotice(QString());
    EXPECT_EQ(m_pView->GetNoticeWidget(), nullptr);
    EXPECT_TRUE(shown(reminder));
    m_pView->slotShowNotice(words);
    m_pView->slotShowRemindInfo(true);
    EXPECT_EQ(m_pView->GetNoticeWidget(), nullptr);
    EXPECT_TRUE(shown(m_pView->GetRemindWidget()));
    m_pView->slotShowNotice(words);
    m_pView->slotShowRemindInfo(false);
    EXPECT_EQ(m_pView->GetNoticeWidget(), nullptr);
    EXPECT_EQ(m_pView->GetRemindWidget(), nullptr);
    EXPECT_TRUE(m_pView->findChildren<URemindInfoWidget*>().isEmpty());

    m_pView->SetRemindEnabled(false);
    m_pView->slotShowNotice(words);
    EXPECT_TRUE(shown(m_pView->GetNoticeWidget())) << "the basic panel says nothing";
    m_pView->slotShowNotice(QString());
    EXPECT_TRUE(m_pView->findChildren<URemindInfoWidget*>().isEmpty());
}

// Where the line stands at each width of the view: beside the tool bar's
// controls while the words fit there on one line, else in a row of its own
// under the tool bar that the chart gives up while the words are shown,
// wrapped there, and cut with the whole words in its tooltip (the line then
// taking the pointer) only beyond a few lines; the line follows the view's
// size, and the chart has its height back once the words go.
TEST_F(TICViewTest, TheLineStandsWhereItsWordsHaveRoom)
{
    const QString shortWords = "Too small.";
    const QString longWords = QString("The trace was too small to take. ").repeated(4).trimmed();
    const QString farTooLong = QString("The trace was too small to take. ").repeated(40).trimmed();
    enum class Where
    {
        InTheBar,
        InItsRow,
        CutInItsRow
    };
    struct Case
    {
        int width;
        QString words;
        Where where;
    };
    const Case cases[] = {
        {1800, shortWords, Where::InTheBar},    {1000, shortWords, Where::InTheBar},
        {1800, longWords, Where::InItsRow},     {1000, longWords, Where::InItsRow},
        {1800, farTooLong, Where::CutInItsRow}, {1000, farTooLong, Where::CutInItsRow},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " wide, " + std::to_string(c.words.size()) + " characters");
        m_pView->resize(c.width, 300);
        QApplication::processEvents();
        const auto chartPlace = [this] {
            const QWidget* chart = m_pView->GetChartView();
            return QRect(chart->mapTo(m_pView.get(), QPoint(0, 0)), chart->size());
        };
        const QRect fullChart = chartPlace();
        m_pView->slotShowNotice(c.words);
        QApplication::processEvents();
        const URemindInfoWidget* line = m_pView->GetNoticeWidget();
        ASSERT_NE(line, nullptr);
        ExpectLineClearOfTheToolBar(*line);
        const bool inTheBar = c.where == Where::InTheBar;
        EXPECT_EQ(m_pView->GetLineRow()->isVisible(), !inTheBar);
        // The chart below the line's row, down to where it reached before.
        EXPECT_EQ(chartPlace().bottom(), fullChart.bottom());
        if (inTheBar)
        {
            EXPECT_EQ(chartPlace(), fullChart);
        }
        else
        {
            EXPECT_GT(chartPlace().top(), m_pView->GetLineRow()->geometry().bottom());
        }
        EXPECT_EQ(line->IsCut(), c.where == Where::CutInItsRow);
        EXPECT_EQ(line->testAttribute(Qt::WA_TransparentForMouseEvents), !line->IsCut());
        if (line->IsCut())
        {
            EXPECT_EQ(line->toolTip(), c.words);
            EXPECT_TRUE(line->GetLabel()->text().endsWith(QChar(0x2026))) << line->GetLabel()->text().toStdString();
            EXPECT_LE(line->GetLabel()->sizeHint().height(), line->height());
        }
        else
        {
            EXPECT_EQ(line->GetLabel()->text(), c.words);
            EXPECT_LE(line->GetLabel()->heightForWidth(line->width()), line->height());
        }
        // The view made narrower and wider again: the line follows.
        m_pView->resize(c.width - 300, 300);
        QApplication::processEvents();
        ExpectLineClearOfTheToolBar(*line);
        m_pView->resize(c.width, 300);
        QApplication::processEvents();
        ExpectLineClearOfTheToolBar(*line);
        m_pView->slotShowNotice(QString());
        QApplication::processEvents();
        EXPECT_FALSE(m_pView->GetLineRow()->isVisible());
        EXPECT_EQ(chartPlace(), fullChart);
    }
}

// At each width the view gets (the whole panel's at 1920 and 1280 pixels,
// and beside the measurement results, where it is narrower than its tool
// bar's controls with their indent and gap), the tool bar's controls lie
// in the view clear of its zoom button and of one another, and every text
// painted, the line's words too, stands clear of the others, of the
// pictures and of the buttons. Beside the measurement results "End
// Fitting" ran under the zoom button.
TEST_F(TICViewTest, TheToolBarKeepsClearOfTheZoomButtonAtEveryWidth)
{
    for (const int width : {1800, 1160, 820, 720})
    {
        SCOPED_TRACE(std::to_string(width) + " wide");
        m_pView->resize(width, 230);
        m_pView->slotShowNotice("The trace was too small to take.");
        QApplication::processEvents();
        const QRect zoom = m_pView->GetZoomButton()->geometry();
        std::vector<QRect> controls;
        for (const QWidget* control : m_pView->findChildren<QWidget*>())
        {
            const bool inTheBar = qobject_cast<const QPushButton*>(control) != nullptr ||
                                  qobject_cast<const QLabel*>(control) != nullptr;
            if (!inTheBar || control == m_pView->GetZoomButton() || control->parentWidget() == nullptr ||
                control->parentWidget()->parentWidget() == nullptr ||
                control->parentWidget()->parentWidget()->parentWidget() != m_pView.get())
                continue;
            const QRect at(control->mapTo(m_pView.get(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(m_pView->rect().contains(at)) << control->metaObject()->className();
            EXPECT_FALSE(at.intersects(zoom)) << control->metaObject()->className();
            for (const QRect& other : controls)
                EXPECT_FALSE(at.intersects(other));
            controls.push_back(at);
        }
        EXPECT_EQ(controls.size(), 9U) << "the two captions, six buttons and the explanation's button";
        const std::vector<std::string> faults = painted_overlap::Faults(m_pView.get());
        EXPECT_TRUE(faults.empty()) << painted_overlap::Joined(faults);
    }
}

// The line never takes the chart below the height at which its axes read
// whole. At each size the view gets in the window (the basic panel's and
// the advanced panel's at 1280 x 706, 1280 x 800 and 1366 x 768, at 1920
// x 1080, and beside the measurement results), with the axes' labels and
// titles in 8, 10 and 12 points, wherever the chart's every tick label and
// title is read whole from the painted view with no line, it still is with
// each of the line's words shown (the two notices of a trace not taken,
// the reminder, longer words), and the words are read whole, or cut with
// the whole words in the tooltip the pointer resting on them shows; in the
// chart's own 10 points at every size. The line's row took what its words
// needed: the reminder's hid every other value label of a 208-pixel view's
// chart, and two lines of longer words cut the labels and the time axis'
// title to "...".
TEST_F(TICViewTest, TheLineLeavesTheChartItsAxes)
{
    const QSize sizes[] = {{1154, 208}, {829, 208}, {1154, 235}, {1154, 236}, {1240, 226}, {1794, 320}};
    const QString reminder =
        "Local ROI has been changed.Please click on 'Calculate' to obtain the latest results.";
    const QStringList notices = {"The trace was too small to take.", "The trace encloses no pixel.",
                                 "The trace encloses no pixel centre, so it is no region: draw it round the pixels "
                                 "to measure, then press Calculate again."};
    // The chart's white texts over the dark ground the window gives it.
    m_pView->GetChartView()->setBackgroundBrush(QColor(30, 30, 30));
    // Values labelled 0.00, 2.55, 5.09, 7.64 and 10.18.
    m_pView->GetChart()->SetAxisRange(0, 10.1823, 1);
    int judged = 0, inTheBar = 0, inTheRow = 0, smaller = 0, lastResortInItsOwnSize = 0;
    for (const int points : {8, 10, 12})
        for (const QSize& size : sizes)
        {
            const std::string when = std::to_string(size.width()) + "x" + std::to_string(size.height()) + ", " +
                                     std::to_string(points) + " pt";
            SCOPED_TRACE(when);
            for (QtCharts::QValueAxis* axis : {m_pView->GetChart()->GetAxisX(), m_pView->GetChart()->GetAxisY()})
            {
                QFont font = axis->labelsFont();
                font.setPointSize(points);
                axis->setLabelsFont(font);
                font.setBold(true);
                axis->setTitleFont(font);
            }
            m_pView->slotShowRemindInfo(false);
            m_pView->slotShowNotice(QString());
            m_pView->resize(size);
            QApplication::processEvents();
            ASSERT_EQ(m_pView->size(), size);
            if (!painted_chart::ReadAxes(*m_pView->GetChartView()).faults.empty())
                continue;
            ++judged;
            const auto expectReadable = [&](const URemindInfoWidget* line, const QString& words) {
                SCOPED_TRACE(words.toStdString());
                ASSERT_NE(line, nullptr);
                ASSERT_TRUE(line->isVisible());
                const painted_chart::Reading axes = painted_chart::ReadAxes(*m_pView->GetChartView());
                if (!axes.faults.empty())
                {
                    // Only a view with room for a line of the least size
                    // neither beside the chart's least height nor right of
                    // the tool bar's controls gives the line the chart's
                    // labels: one such line in the row.
                    lastResortInItsOwnSize += points == 10 ? 1 : 0;
                    EXPECT_GE(m_pView->ToolBarControlsRight() + 40, m_pView->width())
                        << painted_overlap::Joined(axes.faults);
                    EXPECT_EQ(line->PointSize(), URemindInfoWidget::kLeastPointSize);
                    EXPECT_TRUE(m_pView->GetLineRow()->isVisible());
                    EXPECT_EQ(m_pView->GetLineRow()->height(), line->LineHeight(URemindInfoWidget::kLeastPointSize));
                }
                const painted_overlap::Reading reading = painted_overlap::ReadWindow(m_pView.get());
                const std::vector<std::string> faults = painted_overlap::Faults(painted_chart::WithAxes(reading, axes));
                EXPECT_TRUE(faults.empty()) << painted_overlap::Joined(faults);
                ExpectLineClearOfTheToolBar(*line);
                const painted_overlap::PaintedText* painted = painted_overlap::Find(reading, line->GetLabel());
                ASSERT_NE(painted, nullptr);
                EXPECT_FALSE(painted->glyphs.empty());
                inTheBar += m_pView->GetLineRow()->isVisible() ? 0 : 1;
                inTheRow += m_pView->GetLineRow()->isVisible() ? 1 : 0;
                smaller += line->PointSize() < URemindInfoWidget::kPointSize ? 1 : 0;
                if (!line->IsCut())
                {
                    const QString shown = line->GetLabel()->textFormat() == Qt::RichText
                                              ? QTextDocumentFragment::fromHtml(line->GetLabel()->text()).toPlainText()
                                              : line->GetLabel()->text();
                    EXPECT_EQ(shown, words);
                    return;
                }
                EXPECT_EQ(line->toolTip(), words);
                QHelpEvent rest(QEvent::ToolTip, line->rect().center(), line->mapToGlobal(line->rect().center()));
                QApplication::sendEvent(const_cast<URemindInfoWidget*>(line), &rest);
                EXPECT_TRUE(QToolTip::isVisible());
                EXPECT_EQ(QToolTip::text(), words);
                QToolTip::hideText();
            };
            for (const QString& words : notices)
            {
                m_pView->slotShowNotice(words);
                QApplication::processEvents();
                expectReadable(m_pView->GetNoticeWidget(), words);
            }
            m_pView->slotShowNotice(QString());
            m_pView->slotOnStartFitting();
            QApplication::processEvents();
            expectReadable(m_pView->GetRemindWidget(), reminder);
            // The view made narrower and wider again: the line follows.
            m_pView->resize(size.width() - 200, size.height());
            QApplication::processEvents();
            m_pView->resize(size);
            QApplication::processEvents();
            expectReadable(m_pView->GetRemindWidget(), reminder);
        }
    // Each way of giving the line room was seen: the tool bar's row, its
    // own row, and a font made smaller than the line's own.
    EXPECT_GE(judged, 12);
    EXPECT_GT(inTheBar, 0);
    EXPECT_GT(inTheRow, 0);
    EXPECT_GT(smaller, 0);
    EXPECT_EQ(lastResortInItsOwnSize, 0) << "the chart's own labels given to the line at a size of the window";
}

TEST_F(TICViewTest, PickedTimesMoveThePlayerAndTheChartFollowsIt)
{
    m_pView->slotChangePts(QPointF(3.26, 7));
    EXPECT_EQ(Player()->currentFrameNumber(), 33);
    EXPECT_NEAR(m_pView->GetCurTime(), 3.3, 1e-5) << "the player's report sets the time";
    EXPECT_NEAR(m_pView->GetChart()->GetCurrentTime(), 3.3, 1e-5);
    m_pView->slotChangePts(QPointF(-4, 0));
    EXPECT_EQ(Player()->currentFrameNumber(), 0);
    m_pView->slotFrameChanged(25, 0, false);
    EXPECT_NEAR(m_pView->GetCurTime(), 2.5, 1e-5);
    At(40);
    m_pView->SyncToCurrentFrame();
    EXPECT_NEAR(m_pView->GetChart()->GetCurrentTime(), 4.0, 1e-5);
    EXPECT_FALSE(m_pView->AddCurve(3, {}, false));
    EXPECT_EQ(m_pView->GetChart()->GetRawSeries(3), nullptr);
}

TEST_F(TICViewTest, TheFirstWholeImageResultMovesThePlayerToThreeQuartersOfThePeak)
{
    UVaveWholeTICStudy* study = (*m_pExam)->GetWholeTicStudy();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    int32_t n = 0;
    const float* values = study->GetTIC(n);
    ASSERT_EQ(n, 101);
    double peak = 0;
    int peakFrame = 0;
    for (int i = 0; i < n; ++i)
        if (values[i] > peak)
        {
            peak = values[i];
            peakFrame = i;
        }
    At(1);
    m_pView->ShowWholeTic(false);
    QtCharts::QLineSeries* curve = m_pView->GetChart()->GetRawSeries(0);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->count(), n);
    for (int i = 0; i < n; i += 10)
        EXPECT_EQ(curve->at(i), QPointF(i / 10.0, values[i])) << i;
    EXPECT_EQ(Player()->currentFrameNumber(), static_cast<int>(10 * (peakFrame / 10.0 * 3 * 0.25)));
    At(2);
    m_pView->ShowWholeTic(false);
    EXPECT_EQ(Player()->currentFrameNumber(), 2) << "later results leave the player";
}

// A recalculation registers the view until its result has been plotted.
TEST_F(TICViewTest, ARecalculationObservesUntilItsResultIsPlotted)
{
    auto* observers = UResultChangeObserverList::GetInstance();
    m_pView->ShowWholeTic(true);
    const auto& listed = observers->GetObservers();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), m_pView.get()), 1);
    EXPECT_EQ((*m_pExam)->GetExpectedPasses(), 1);
    (*m_pExam)->GetWholeTicStudy()->WaitForCalc();
    m_pView->OnResultChanged();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), m_pView.get()), 0);
    EXPECT_EQ((*m_pExam)->GetFinishedPasses(), 1);
    ASSERT_NE(m_pView->GetChart()->GetRawSeries(0), nullptr);
    EXPECT_EQ(m_pView->GetChart()->GetRawSeries(0)->count(), 101);
    UProgressDlgManager::ReleaseInstance();
}

TEST_F(TICViewTest, ButtonsSitAtTheirCornersAndTheWheelIsConsumed)
{
    m_pView->resize(1000, 260);
    QApplication::processEvents();
    const int w = m_pView->width();
    const int h = m_pView->height();
    ASSERT_EQ(h, 260);
    EXPECT_EQ(m_pView->GetXScaleMinusButton()->geometry(), QRect(w - 90, 210, 30, 30));
    EXPECT_EQ(m_pView->GetXScalePlusButton()->geometry(), QRect(w - 50, 210, 30, 30));
    EXPECT_EQ(m_pView->GetZoomButton()->geometry(), QRect(w - 15, 5, 10, 10));
    QSignalSpy zoom(m_pView.get(), &UVaveTICView::resizeClicked);
    m_pView->GetZoomButton()->click();
    EXPECT_EQ(zoom.count(), 1);

    const int level = m_pView->GetChart()->GetXScale();
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(0, 120), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_TRUE(QApplication::sendEvent(m_pView->GetChartView(), &wheel)) << "the view consumes it";
    EXPECT_EQ(m_pView->GetChart()->GetXScale(), level);
    m_pView->slotXScalePlus();
    EXPECT_EQ(m_pView->GetChart()->GetXScale(), level + 1);
}

// The right-button menu lists "Delete all" and each local region; a choice
// is passed on unchanged, and the menu is gone afterwards.
TEST_F(TICViewTest, TheDeleteMenuPassesTheChosenEntryOn)
{
    (*m_pExam)->AddLocalStudy(QRectF(1, 1, 5, 5), 0, 4);
    (*m_pExam)->AddLocalStudy(QRectF(1, 1, 5, 5), 0, 9);
    std::vector<QAction*> chosen;
    QObject::connect(m_pView.get(), &UVaveTICView::sigDeleteLocalRoiTrigered,
                     [&chosen](QAction* action) { chosen.push_back(action); });
    QStringList entries;
    QAction* picked = nullptr;
    QTimer::singleShot(0, [&entries, &picked] {
        QMenu* pickedIn = nullptr;
        for (const vave_test::SubMenuEntry& entry : vave_test::OpenPopupSubMenuEntries())
        {
            entries << entry.text.trimmed();
            if (entries.last().endsWith("9"))
            {
                picked = entry.action;
                pickedIn = entry.menu;
            }
        }
        if (picked != nullptr)
            emit pickedIn->triggered(picked);
        vave_test::CloseOpenPopup();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10));
    QApplication::sendEvent(m_pView.get(), &event);
    ASSERT_EQ(entries.size(), 3) << entries.join(";").toStdString();
    EXPECT_EQ(entries.first(), "Delete all");
    EXPECT_TRUE(entries.at(1).endsWith("4"));
    EXPECT_EQ(chosen, std::vector<QAction*>{picked});
    EXPECT_TRUE(m_pView->findChildren<QMenu*>().isEmpty());

    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), m_pView->GetExplainButton()->mapToGlobal(QPoint(2, 2)));
    EXPECT_TRUE(QApplication::sendEvent(m_pView->GetExplainButton(), &tip)) << "the view shows the explanation";
    EXPECT_EQ(m_pView->GetExplainButton()->toolTip().count('\n'), 4);
}

TEST_F(TICViewTest, CurveDataIsWrittenAfreshWithCrLfAndReadsBackWithCsv)
{
    StudyWithCurve(3, {1.5F, 20.0F, 0.000125F, 1234567.0F});
    StudyWithCurve(1, {});
    const std::string path = m_Temp.Path() + "/CurveData_x.csv";
    {
        std::ofstream longer(path);
        longer << std::string(4000, 'x') << "\n";
    }
    ASSERT_TRUE(m_pView->WriteCurveData(QString::fromStdString(path)));
    std::string output;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c", kVaveCsvReader, path}, output), 0) << output;
    EXPECT_EQ(output, "crlf\n"
                      "ROI 1|\n"
                      "ROI 3|1.5|20|0.000125|1.23457e+06|\n");

    EXPECT_TRUE(m_pView->ExportCurveData(QString::fromStdString(m_Temp.Path())));
    EXPECT_FALSE(m_pView->ExportCurveData(QString::fromStdString(m_Temp.Path() + "/missing")));
}

TEST_F(TICViewTest, TheChartPictureHasTheChartViewsSize)
{
    ASSERT_TRUE(m_pView->ExportTICPlot(QString::fromStdString(m_Temp.Path())));
    const QImage picture(QString::fromStdString(m_Temp.Path() + "/TICPlot.jpg"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), m_pView->GetChartView()->size());
    EXPECT_FALSE(m_pView->ExportTICPlot(QString::fromStdString(m_Temp.Path() + "/missing")));
}
} // namespace
