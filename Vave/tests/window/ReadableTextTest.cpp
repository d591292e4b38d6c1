// Every text of the main window can be read at every size the launcher
// gives it (1920 x 1080, 1366 x 768, 1280 x 800 and 1280 x 706), shown at
// that size from the start or resized to it from 1920 x 1080 and back, with
// the pictures the build draws and the suite's font, on a private X server.
// What is painted is the judge (PaintedOverlap.h): no glyph of a text lies
// in another text's box, in a picture's box or across another button.
//
// The curve view's line: a global trace of radius 10 released on the basic
// panel says "The trace was too small to take.", a local one on the
// advanced panel too, an edit there puts up the reminder, and longer words
// take the line as well; each stands clear of the tool bar's buttons, the
// whole words readable (in the line, or in its tooltip where it is cut).
// The boxes over the window: Calculate before the whole-loop curve is
// there answers that it is not calculated yet, and a loop whose side
// cannot be told asks for it.

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "PaintedChartAxes.h"
#include "PaintedOverlap.h"
#include "RunProgram.h"
#include "TracedOutlineSupport.h"
#include "UGeneralCommandPanel.h"
#include "UGraphicsRoiScene.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu2.h"
#include "URemindInfoWidget.h"
#include "USetVAVEPositionUI.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveMeasResultView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChartView.h"
#include "UViewConfirmDlg.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolTip>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace readable_text
{
using window_test::WindowSize;
const QSize kLargest = window_test::kLargestWindow;

// How the window came to its size.
enum class Reached
{
    Started,
    Resized
};
const Reached kReached[] = {Reached::Started, Reached::Resized};

constexpr int kLoopColumns = 432, kLoopRows = 216;
const window_test::ArchivedLoopTest::LoopRegion kTissue{4, 4, 214, 214, 0.025};
const window_test::ArchivedLoopTest::LoopRegion kContrast{218, 4, 428, 214, 0.025};

const QString kTooSmall = QStringLiteral("The trace was too small to take.");
const QString kNoPixel = QStringLiteral("The trace encloses no pixel.");
// The reminder's words, the longest the line shows now.
const QString kReminderWords =
    QStringLiteral("Local ROI has been changed.Please click on 'Calculate' to obtain the latest results.");
// Longer words than any the line says now, as a later notice about a
// region may be.
const QString kLongerNotice =
    QStringLiteral("The trace encloses no pixel centre, so it is no region: draw it round the pixels to measure, "
                   "then press Calculate again.");
// Far more words than the line's row holds at any of the sizes.
const QString kFarTooLong = (kLongerNotice + " ").repeated(12).trimmed();

class ReadableTextTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        const std::string ui = m_Temp.Path() + "/ui/";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_UI_IMAGE_SCRIPT, ui}), 0);
        // The panels' settings with the build's pictures and the suite's
        // shipped font; every fresh start of the program reads them.
        std::ofstream(m_Temp.Path() + "/envconfig.ini", std::ios::app)
            << "STANDARD_FONT=DejaVu Sans\nUI_PATH=" << ui << "\n";
        m_strLoop = MakeSideBySideLoop("readable", kLoopColumns, kLoopRows, kTissue, kContrast, false);
    }
    void TearDown() override
    {
        m_pHand.reset();
        m_pWindow.reset();
        ArchivedLoopTest::TearDown();
    }

    // The loop opened afresh on the basic panel, the window shown at `size`
    // from the start or at the largest size and resized to `size`.
    void Open(const WindowSize& size, Reached reached)
    {
        m_pHand.reset();
        ASSERT_NO_FATAL_FAILURE(
            OpenInWindow(m_strLoop, m_strLoop, false, reached == Reached::Started ? size.size : kLargest));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        if (reached == Reached::Resized)
            ResizeTo(size.size);
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), [this](int) {
            Tick();
            QApplication::processEvents();
        });
        m_pHand->JumpTo(QPoint(5, 5));
    }
    void ResizeTo(const QSize& size)
    {
        m_pWindow->resize(size);
        Settle();
        ASSERT_EQ(m_pWindow->size(), size);
    }
    void Settle()
    {
        for (int round = 0; round < 20; ++round)
        {
            Tick();
            QApplication::processEvents();
        }
    }
    UVaveBasicWidget* Basic() const { return m_pWindow->GetBasicWidget(); }
    UVaveAdvancedWidget* Advanced() const { return m_pWindow->GetAdvancedWidget(); }
    traced_outline::Picture Shown(UVaveDcmPlayerView* player) const { return {m_pWindow.get(), player->m_pImageView}; }
    void ClickOn(QPushButton* button)
    {
        m_pHand->MoveTo(button->mapTo(m_pWindow.get(), button->rect().center()), 8);
        m_pHand->Click();
    }
    // A circle of radius 10 traced by hand on the contrast image of the
    // panel's player and released: too small to take.
    void TraceTooSmall(UVaveDcmPlayerView* player)
    {
        traced_outline::TraceBy(*m_pHand, Shown(player), 1, traced_outline::SmallCircle(), [] { return false; });
        m_pHand->MoveTo(QPoint(5, 5), 8);
        Settle();
    }
    // "Trace" chosen for the global region on the basic panel.
    void ChooseGlobalTrace()
    {
        Basic()->GetRoiTypeButton()->GetMenu()->actions().at(2)->trigger();
        ASSERT_EQ(Basic()->GetPlayerView()->GetRoiScene()->m_nRoiType, 2);
    }
    // A global rectangle dragged over the contrast image and calculated,
    // which shows the advanced panel; "Trace" chosen for local regions.
    void AnalyseGlobal()
    {
        const traced_outline::Picture basic = Shown(Basic()->GetPlayerView());
        m_pHand->MoveTo(basic.OnImage(1, {4.5, 4.5}), 6);
        m_pHand->Press();
        m_pHand->MoveTo(basic.OnImage(1, {100.5, 100.5}), 8);
        m_pHand->MoveTo(basic.OnImage(1, {205.5, 205.5}), 8);
        m_pHand->Release();
        ASSERT_EQ(Basic()->GetPlayerView()->GetRoiRecords().size(), 1U);
        ClickOn(Basic()->GetCalcButton());
        ASSERT_TRUE(RunUntil([this] {
            return m_pWindow->GetCentreName() == "Advanced" && Exam()->GetGlobalStudy() != nullptr &&
                   !Exam()->GetGlobalStudy()->IsCalculating() && QApplication::activeModalWidget() == nullptr;
        }));
        Advanced()->GetRoiTypeButton()->GetMenu()->actions().at(2)->trigger();
        ASSERT_EQ(Advanced()->GetLocalRoiType(), 2);
        m_pHand->MoveTo(QPoint(5, 5), 8);
        Settle();
    }

    // The label of the curve view's line, shown.
    static const QLabel* LineLabel(const URemindInfoWidget* line)
    {
        return line != nullptr && line->isVisible() ? line->GetLabel() : nullptr;
    }
    // The line shows `words` readably: no fault in the window, its words
    // painted in the line, read whole from its glyphs where they are
    // shown whole, or cut with the whole words in its tooltip.
    void ExpectLineReadable(const URemindInfoWidget* line, const QString& words, const std::string& when)
    {
        SCOPED_TRACE(when);
        const QLabel* label = LineLabel(line);
        ASSERT_NE(label, nullptr) << "the line is not shown";
        const UVaveTICView* view = qobject_cast<const UVaveTICView*>(line->parentWidget());
        ASSERT_NE(view, nullptr);
        const painted_overlap::Reading reading = painted_overlap::ReadWindow(m_pWindow.get());
        // The chart's axes beside the line: every tick label and title
        // whole, and no text of the window over another.
        const painted_chart::Reading axes = painted_chart::ReadAxes(*view->GetChartView());
        EXPECT_TRUE(axes.faults.empty()) << painted_overlap::Joined(axes.faults);
        const std::vector<std::string> faults = painted_overlap::Faults(painted_chart::WithAxes(reading, axes));
        EXPECT_TRUE(faults.empty()) << painted_overlap::Joined(faults);
        ExpectColumnRead(reading);
        const painted_overlap::PaintedText* painted = painted_overlap::Find(reading, label);
        ASSERT_NE(painted, nullptr) << "the line's words are not read";
        ASSERT_FALSE(painted->glyphs.empty()) << "the line paints nothing";
        EXPECT_TRUE(painted_overlap::PlaceInWindow(view).contains(painted->box)) << "the words leave the curve view";
        if (!line->IsCut())
        {
            EXPECT_EQ(PlainWords(*label), words);
            return;
        }
        // Cut: the pointer resting on the line shows the whole words.
        EXPECT_EQ(line->toolTip(), words) << "the whole words are not in the tooltip";
        const QPoint on = line->mapTo(m_pWindow.get(), line->rect().center());
        m_pHand->MoveTo(on, 8);
        QWidget* under = m_pWindow->childAt(on);
        ASSERT_TRUE(under == line || line->isAncestorOf(under)) << "the pointer does not reach the line";
        QHelpEvent rest(QEvent::ToolTip, under->mapFrom(m_pWindow.get(), on), m_pWindow->mapToGlobal(on));
        QApplication::sendEvent(under, &rest);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), words);
        QToolTip::hideText();
        m_pHand->MoveTo(QPoint(5, 5), 8);
    }
    // The curve view's axes with no line shown: every tick label and
    // title whole.
    static void ExpectAxesReadable(UVaveTICView* view, const std::string& when)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(LineLabel(view->GetNoticeWidget()), nullptr);
        ASSERT_EQ(LineLabel(view->GetRemindWidget()), nullptr);
        const painted_chart::Reading axes = painted_chart::ReadAxes(*view->GetChartView());
        EXPECT_TRUE(axes.faults.empty()) << painted_overlap::Joined(axes.faults);
    }
    // A straight stroke of 50 pixels, by hand, over the contrast image of
    // the panel's player: its outline encloses no pixel.
    void StrokeNoPixel(UVaveDcmPlayerView* player)
    {
        const std::vector<QPointF> shown =
            traced_outline::StrokeBy(*m_pHand, Shown(player), 1, traced_outline::NoPixelTraceTable().front().points);
        ASSERT_TRUE(traced_outline::TraceOnOneLine(shown)) << "the hand left the line";
        m_pHand->MoveTo(QPoint(5, 5), 8);
        Settle();
    }
    // The command column of the panel shown was read: each of its buttons
    // paints a picture and its caption.
    void ExpectColumnRead(const painted_overlap::Reading& reading) const
    {
        const UVaveCentreWidgetBase* panel = m_pWindow->GetCentreName() == "Basic"
                                                 ? static_cast<const UVaveCentreWidgetBase*>(Basic())
                                                 : static_cast<const UVaveCentreWidgetBase*>(Advanced());
        const UGeneralCommandPanel* column = panel->GetCommandPanel();
        for (QPushButton* button :
             column->widget()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        {
            int pictures = 0, captions = 0;
            for (const painted_overlap::Picture& picture : reading.pictures)
                pictures += picture.widget == button ? 1 : 0;
            for (const painted_overlap::PaintedText& text : reading.texts)
                captions += (text.widget == button || button->isAncestorOf(text.widget)) && !text.glyphs.empty();
            EXPECT_GE(pictures, 1) << button->text().toStdString() << ": no picture read";
            EXPECT_GE(captions, 1) << button->text().toStdString() << ": no caption read";
        }
    }
    // The window resized from `size` to the largest and back: the line
    // shown follows, readable at each.
    void ExpectLineFollowsResizes(const std::function<const URemindInfoWidget*()>& line, const QString& words,
                                  const QSize& size)
    {
        ASSERT_NO_FATAL_FAILURE(ResizeTo(kLargest));
        ExpectLineReadable(line(), words, "back at 1920x1080");
        ASSERT_NO_FATAL_FAILURE(ResizeTo(size));
        ExpectLineReadable(line(), words, "at the size again");
    }
    // The words a label shows, its markup taken away.
    static QString PlainWords(const QLabel& label)
    {
        const bool rich = label.textFormat() == Qt::RichText ||
                          (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
        return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
    }
    // The curve view's button of that caption.
    static QPushButton* ToolBarButton(const UVaveTICView& view, const QString& caption)
    {
        for (QPushButton* button : view.findChildren<QPushButton*>())
            if (button->text() == caption)
                return button;
        return nullptr;
    }
    // No text of the box over another, and each of `texts` read from it.
    static void ExpectBoxReadable(QWidget* box, const QStringList& texts) { window_test::ExpectBoxPaints(box, texts); }

    std::string m_strLoop;
    std::unique_ptr<HandMouse> m_pHand;
};

std::string Named(const WindowSize& size, Reached reached)
{
    return std::string(reached == Reached::Started ? "started at " : "resized from 1920x1080 to ") + size.name;
}
} // namespace readable_text

using readable_text::ReadableTextTest;

// The basic panel at each size, as the window got there: a global trace of
// radius 10 released, and the notice "The trace was too small to take."
// stands in the curve view's line clear of "Start Fitting" and "End
// Fitting", as do the longest words the line shows now (the reminder's)
// and longer ones; back at 1920 x 1080, too. In a window resized from 1920
// x 1080 to 1280 x 706 the notice's letters crossed both Fitting buttons.
TEST_F(ReadableTextTest, TheBasicPanelsNoticeStandsClearOfTheFittingButtons)
{
    for (const window_test::WindowSize& size : window_test::kWindowSizes)
        for (const readable_text::Reached reached : readable_text::kReached)
        {
            const std::string when = readable_text::Named(size, reached);
            SCOPED_TRACE(when);
            ASSERT_NO_FATAL_FAILURE(Open(size, reached));
            ASSERT_NO_FATAL_FAILURE(ChooseGlobalTrace());
            UVaveTICView* view = Basic()->GetTICView();
            ExpectAxesReadable(view, "before any line");
            TraceTooSmall(Basic()->GetPlayerView());
            ASSERT_TRUE(Basic()->GetPlayerView()->GetRoiRecords().empty()) << "the small trace was taken";
            ExpectLineReadable(view->GetNoticeWidget(), readable_text::kTooSmall, "the trace notice");
            ASSERT_NO_FATAL_FAILURE(StrokeNoPixel(Basic()->GetPlayerView()));
            ASSERT_TRUE(Basic()->GetPlayerView()->GetRoiRecords().empty()) << "the stroke was taken";
            ExpectLineReadable(view->GetNoticeWidget(), readable_text::kNoPixel, "the stroke's notice");
            for (const QString& words : {readable_text::kReminderWords, readable_text::kLongerNotice})
            {
                view->slotShowNotice(words);
                Settle();
                ExpectLineReadable(view->GetNoticeWidget(), words, "longer words");
            }
            view->slotShowNotice(readable_text::kTooSmall);
            Settle();
            if (reached == readable_text::Reached::Resized)
            {
                ASSERT_NO_FATAL_FAILURE(
                    ExpectLineFollowsResizes([view] { return view->GetNoticeWidget(); }, readable_text::kTooSmall,
                                             size.size));
            }
        }
}

// The advanced panel at each size: a local trace of radius 10 released, an
// edit that puts the results out of date (Start Fitting pressed by hand),
// the reminder then, longer words and words far too long for the line,
// each clear of the tool bar's buttons and of the zoom button, the words
// cut only where even the line's own row cannot hold them, whole in the
// tooltip the pointer resting on the line shows.
TEST_F(ReadableTextTest, TheAdvancedPanelsLineStandsClearOfItsToolBar)
{
    for (const window_test::WindowSize& size : window_test::kWindowSizes)
        for (const readable_text::Reached reached : readable_text::kReached)
        {
            const std::string when = readable_text::Named(size, reached);
            SCOPED_TRACE(when);
            ASSERT_NO_FATAL_FAILURE(Open(size, reached));
            ASSERT_NO_FATAL_FAILURE(AnalyseGlobal());
            UVaveTICView* view = Advanced()->GetTICView();
            ASSERT_TRUE(view->GetZoomButton()->isVisible());
            ExpectAxesReadable(view, "before any line");
            TraceTooSmall(Advanced()->GetPlayerView());
            ASSERT_EQ(Exam()->GetLocalStudyCount(), 0U) << "the small trace was taken";
            ExpectLineReadable(view->GetNoticeWidget(), readable_text::kTooSmall, "the trace notice");
            ASSERT_NO_FATAL_FAILURE(StrokeNoPixel(Advanced()->GetPlayerView()));
            ASSERT_EQ(Exam()->GetLocalStudyCount(), 0U) << "the stroke was taken";
            ExpectLineReadable(view->GetNoticeWidget(), readable_text::kNoPixel, "the stroke's notice");

            ClickOn(ToolBarButton(*view, "Start Fitting"));
            m_pHand->MoveTo(QPoint(5, 5), 8);
            Settle();
            ASSERT_EQ(view->GetNoticeWidget(), nullptr) << "the reminder does not take the line";
            ExpectLineReadable(view->GetRemindWidget(), readable_text::kReminderWords, "the reminder");
            EXPECT_FALSE(view->GetRemindWidget()->IsCut());
            for (const QString& words : {readable_text::kLongerNotice, readable_text::kFarTooLong})
            {
                view->slotShowNotice(words);
                Settle();
                ExpectLineReadable(view->GetNoticeWidget(), words, "longer words");
            }
            EXPECT_TRUE(view->GetNoticeWidget()->IsCut()) << "words far too long for the line shown whole";
            EXPECT_FALSE(view->GetRemindWidget()->isVisible()) << "the reminder shows under the words";
            view->slotShowNotice(QString());
            Settle();
            ExpectLineReadable(view->GetRemindWidget(), readable_text::kReminderWords, "the reminder again");
            // The measurement results beside the curve view, as measuring
            // shows them: the narrowest view, whose tool bar's row has no
            // room right of its controls.
            UVaveMeasResultView* results = m_pWindow->GetMeasResultView();
            ASSERT_TRUE(Advanced()->isAncestorOf(results));
            results->show();
            Settle();
            ExpectLineReadable(view->GetRemindWidget(), readable_text::kReminderWords,
                               "the reminder beside the measurement results");
            for (const QString& words : {readable_text::kTooSmall, readable_text::kNoPixel})
            {
                view->slotShowNotice(words);
                Settle();
                ExpectLineReadable(view->GetNoticeWidget(), words, "a notice beside the measurement results");
            }
            view->slotShowNotice(QString());
            results->hide();
            Settle();
            if (reached == readable_text::Reached::Resized)
            {
                ASSERT_NO_FATAL_FAILURE(
                    ExpectLineFollowsResizes([view] { return view->GetRemindWidget(); },
                                             readable_text::kReminderWords, size.size));
            }
        }
}

// The boxes over the window at each size: Calculate pressed by hand on
// either panel before the launcher opened the exam's page, and again once
// it did but before the whole-loop curve is there, answers why it must
// wait; a loop whose side cannot be told asks for it. Each box shows its
// message, its title and its buttons clear of one another and of its
// picture.
TEST_F(ReadableTextTest, TheBoxesOverTheWindowShowTheirTextsClearOfEachOther)
{
    for (const window_test::WindowSize& size : window_test::kWindowSizes)
        for (const readable_text::Reached reached : readable_text::kReached)
        {
            const std::string when = readable_text::Named(size, reached);
            SCOPED_TRACE(when);
            // As the launcher starts the program, its page not opened yet.
            m_pHand.reset();
            m_pWindow.reset();
            StartFresh();
            Exam()->SetExamPath(QString::fromStdString(m_strLoop));
            Exam()->SetPageOpened(false);
            Exam()->OpenExam({m_strLoop});
            m_pWindow = std::make_unique<UVaveWindow>(
                QStringList{"Vave", "KEY", "0", "1", QString::fromStdString(m_strLoop)}, nullptr);
            m_pWindow->resize(reached == readable_text::Reached::Started ? size.size : readable_text::kLargest);
            m_pWindow->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
            if (reached == readable_text::Reached::Resized)
            {
                ASSERT_NO_FATAL_FAILURE(ResizeTo(size.size));
            }
            m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), HandMouse::RunQtEvents);
            m_pHand->JumpTo(QPoint(5, 5));

            struct Refusal
            {
                const char* state;
                bool pageOpened;
                QString why;
            };
            const Refusal refusals[] = {
                {"before the page", false,
                 "The launcher has not opened the exam's page yet, so its frames are not loaded and Velmora can't "
                 "calculate."},
                {"before the whole-loop curve", true,
                 "The whole-loop curve is not calculated yet, so Velmora can't calculate."},
            };
            for (const Refusal& refusal : refusals)
            {
                Exam()->SetPageOpened(refusal.pageOpened);
                for (const char* panel : {"Basic", "Advanced"})
                {
                    SCOPED_TRACE(std::string(panel) + " panel, " + refusal.state);
                    m_pWindow->SetCentreWidget(panel, false);
                    Settle();
                    QPushButton* calculate = std::string(panel) == "Basic" ? Basic()->GetCalcButton()
                                                                             : Advanced()->GetCalcButton();
                    int looked = 0;
                    program_launcher_test::ModalBoxAnswers answers(
                        std::vector<program_launcher_test::BoxAnswer>{{1}},
                        [&](QWidget* box, const program_launcher_test::BoxAnswer&) {
                            ++looked;
                            ExpectBoxReadable(box, {refusal.why, "Warning", "OK"});
                            return false;
                        });
                    ClickOn(calculate);
                    EXPECT_EQ(answers.Answered(), 1);
                    EXPECT_EQ(looked, 1);
                    m_pHand->MoveTo(QPoint(5, 5), 8);
                }
            }

            // The side asked: no side kept beside the loop, and an exam
            // without image regions, whose frames cannot tell it.
            std::filesystem::remove(m_Temp.Path() + "/readable/L/BasicInfo.txt");
            Exam()->ResetForTesting();
            int asked = 0;
            program_launcher_test::ModalBoxAnswers answers(
                std::vector<program_launcher_test::BoxAnswer>{{1}},
                [&](QWidget* box, const program_launcher_test::BoxAnswer&) {
                    auto* dialog = qobject_cast<USetVAVEPositionUI*>(box);
                    if (dialog == nullptr)
                        return false;
                    ++asked;
                    const auto* question = dialog->GetContentWidget()->findChild<QTextEdit*>();
                    ExpectBoxReadable(box, {question->toPlainText(), "Switch", "OK"});
                    return false;
                });
            bool waiting = true;
            m_pWindow->ReadPositionFromBasicInfo(QString::fromStdString(m_strLoop), waiting);
            EXPECT_EQ(asked, 1);
        }
}
