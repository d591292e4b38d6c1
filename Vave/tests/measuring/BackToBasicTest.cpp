// Going back from the advanced panel to the basic one through the image's
// own menu, in the window as the program builds it, the mouse driven as a
// hand drives it: the global region drawn on the basic panel and
// calculated, a local region drawn and calculated on the advanced panel
// beside a measurement, then a right click on the image, "Back", and the
// box's "Yes": the basic panel is shown with no global region (painted or
// kept), the advanced panel's regions, curves and sheet rows are gone, the
// whole-loop curve and the measurement stay, and the cycle runs again,
// three times. With "No" nothing changes: the advanced panel still shows
// its outline, region, curves, sheet and maps. The other entries of both
// panels' menus run from the same right click. On a loop of two images
// side by side and on one of a single image.

#include "MeasuringProgram.h"

#include "UGraphicsRoiScene.h"
#include "URoiView.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveParamImageView.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace vave_measuring_test;

// The steps a hand takes in windows that open one inside the handling of
// another (a context menu, its sub-menu, the box an entry asks): each
// waits for its window on a timer of its own, since the step before does
// not return before the later window has closed.
class PopupSteps
{
public:
    using Find = std::function<QWidget*()>;
    using Act = std::function<void(QWidget*)>;

    void Add(Find find, Act act)
    {
        const size_t index = m_vecTimers.size();
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(5);
        QObject::connect(timer.get(), &QTimer::timeout, [this, index, find = std::move(find), act = std::move(act)] {
            if (m_nNext != index)
                return;
            QWidget* window = find();
            if (window == nullptr || !window->isVisible())
                return;
            ++m_nNext;
            m_vecTimers[index]->stop();
            act(window);
        });
        timer->start();
        m_vecTimers.push_back(std::move(timer));
    }
    size_t Done() const { return m_nNext; }

private:
    std::vector<std::unique_ptr<QTimer>> m_vecTimers;
    size_t m_nNext = 0;
};

QWidget* OpenPopupMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
QWidget* OpenModalBox()
{
    return QApplication::activeModalWidget();
}

// The hand comes onto a pop-up or a box and clicks at the point.
void ClickWithin(QWidget* window, QPoint at)
{
    HandMouse hand(window, RunFor);
    hand.JumpTo(QPoint(2, 2));
    hand.MoveTo(at, 6);
    hand.Click();
}

// The entry of the menu whose text (a label's for the coloured entries)
// starts with the text given.
QAction* MenuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
    {
        QString shown = action->text().trimmed();
        if (const auto* widget = qobject_cast<QWidgetAction*>(action))
            if (const auto* label = qobject_cast<QLabel*>(widget->defaultWidget()))
                shown = label->text().trimmed();
        if (shown.startsWith(text))
            return action;
    }
    return nullptr;
}

// A box's button of that caption.
QAbstractButton* BoxButton(QWidget* box, const QString& caption)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->text() == caption && button->isVisible())
            return button;
    return nullptr;
}

// The pixels of the green the regions' outlines are drawn in (the global
// region drawn on the basic panel, its outline on the advanced one); the
// loop's own pixels are grey.
int GreenPixels(const QImage& image)
{
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            green += qGreen(pixel) > 200 && qRed(pixel) < 90 && qBlue(pixel) < 90 ? 1 : 0;
        }
    return green;
}
// How many pixels of two grabs of one size differ visibly.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += PixelsDiffer(a.pixel(x, y), b.pixel(x, y)) ? 1 : 0;
    return differing;
}

struct BackLoop
{
    const char* name;
    int columns;
    std::vector<std::string> regions;
};
const std::string kBackDelta = "," + std::to_string(kPhysicalDelta) + "," + std::to_string(kPhysicalDelta);
const BackLoop kBackLoops[] = {
    {"TwoImages", kColumns, {"2,2,142,118" + kBackDelta, "152,2,292,118" + kBackDelta}},
    {"OneImage", 150, {"2,2,142,118" + kBackDelta}},
};

class BackToBasicTest : public MeasuringProgramTest, public ::testing::WithParamInterface<BackLoop>
{
protected:
    LoopLayout Loop() const override { return {kRows, GetParam().columns, GetParam().regions}; }

    UVaveBasicWidget* BasicPanel() const { return m_pWindow->GetBasicWidget(); }
    UVaveAdvancedWidget* AdvancedPanel() const { return m_pWindow->GetAdvancedWidget(); }
    UImageViewWithZufScreen* BasicImage() const { return BasicPanel()->GetPlayerView()->m_pImageView; }
    UImageViewWithZufScreen* AdvancedImage() const { return AdvancedPanel()->GetPlayerView()->m_pImageView; }
    QPoint At(const UImageViewWithZufScreen* image, QPoint pixel) const { return m_pHand->ImagePoint(image, pixel); }
    static QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Whether the window shows the widget: its part of the window's
    // pixels is the widget's own picture.
    bool ShownInWindow(QWidget* widget) const
    {
        const QImage window = Grab(m_pWindow.get());
        const QRect place(widget->mapTo(m_pWindow.get(), QPoint(0, 0)), widget->size());
        const QImage own = Grab(widget);
        return widget->isVisible() && DifferingPixels(window.copy(place), own) <= own.width() * own.height() / 100;
    }

    // A drag with the left button from one picture pixel to another.
    void DrawOn(const UImageViewWithZufScreen* image, QPoint from, QPoint to)
    {
        m_pHand->MoveTo(At(image, from), 8);
        m_pHand->Press();
        m_pHand->MoveTo(At(image, to), 10);
        m_pHand->Release();
    }
    // The calculations' progress run on the test's clock until the
    // condition holds and no progress or box is open.
    bool SettleUntil(const std::function<bool()>& condition)
    {
        return RunUntil([&] {
            vave_analysis_test::AwaitCalculations(Exam());
            Tick();
            return condition() && QApplication::activeModalWidget() == nullptr;
        });
    }

    // The global region drawn on the basic panel, painted in green.
    void DrawGlobalRegion()
    {
        ASSERT_EQ(m_pWindow->GetCentreName(), "Basic");
        ASSERT_EQ(GreenPixels(Grab(BasicImage())), 0);
        ASSERT_NO_FATAL_FAILURE(DrawOn(BasicImage(), m_GlobalFrom, m_GlobalTo));
        ASSERT_EQ(BasicPanel()->GetPlayerView()->GetRoiRecords().size(), 1U);
        ASSERT_TRUE(RunUntil([this] { return GreenPixels(Grab(BasicImage())) > 100; }));
    }
    // Calculated: the advanced panel comes, built afresh for the region
    // (its outline painted, no local region, curve or sheet row).
    void WaitForAdvanced()
    {
        ASSERT_TRUE(SettleUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));
        ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
        ASSERT_TRUE(ShownInWindow(AdvancedPanel()));
        EXPECT_TRUE(AdvancedPanel()->GetPlayerView()->GetRoiRecords().empty());
        EXPECT_EQ(AdvancedPanel()->GetTICView()->GetChart()->GetRawSeries(1), nullptr);
        EXPECT_TRUE(AdvancedPanel()->GetSheetView()->isRowHidden(0));
        EXPECT_GT(GreenPixels(Grab(AdvancedImage())), 100);
    }
    void CalculateGlobalRegion()
    {
        ASSERT_NO_FATAL_FAILURE(DrawGlobalRegion());
        ClickOn(BasicPanel()->GetCalcButton());
        ASSERT_NO_FATAL_FAILURE(WaitForAdvanced());
    }
    // A local region inside the global one (the next free index).
    void DrawLocalRegion(int inset)
    {
        const size_t before = Exam()->GetLocalStudyCount();
        ASSERT_NO_FATAL_FAILURE(
            DrawOn(AdvancedImage(), m_GlobalFrom + QPoint(inset, inset), m_GlobalTo - QPoint(inset, inset)));
        ASSERT_EQ(Exam()->GetLocalStudyCount(), before + 1);
    }
    // Calculated: its curves and its row of the sheet.
    void CalculateLocalRegion()
    {
        ASSERT_NO_FATAL_FAILURE(DrawLocalRegion(6));
        ClickOn(AdvancedPanel()->GetCalcButton());
        ASSERT_TRUE(SettleUntil([this] {
            const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(1);
            return study != nullptr && study->IsCalculated() &&
                   AdvancedPanel()->GetTICView()->GetChart()->GetRawSeries(1) != nullptr;
        }));
        EXPECT_FALSE(AdvancedPanel()->GetSheetView()->isRowHidden(0));
    }
    // One more distance measured below the global region on the advanced
    // panel.
    void MeasureDistance()
    {
        const MeasuringPanel panel = Advanced(*m_pWindow);
        ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
        const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
        const size_t before = Values(table, kMm).size();
        m_pHand->PlaceAt(At(panel.image, {10, 100}), HandMouse::Pace::Slow);
        m_pHand->PlaceAt(At(panel.image, {110, 100}), HandMouse::Pace::Slow);
        ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).size() == before + 1; })) << TableText(table);
        ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
    }
    size_t Distances() const { return Values(*m_pWindow->GetMeasResultView()->GetModel(), kMm).size(); }

    // A right click on the image at the picture pixel, the menu's entry
    // chosen (in its sub-menu when `subEntry` is given) and the box that
    // asks answered with the button given (none: no box expected). How
    // many of the steps were taken.
    size_t RightClickMenu(const UImageViewWithZufScreen* image, QPoint pixel, const QString& entry,
                          const QString& subEntry = QString(), const QString& boxButton = QString())
    {
        PopupSteps steps;
        m_pHand->MoveTo(At(image, pixel), 8);
        const QPoint pressedAt = m_pWindow->mapToGlobal(m_pHand->Position());
        steps.Add(OpenPopupMenu, [entry, subEntry, pressedAt](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            // The hand lets go of the button that opened the menu, over
            // it, then goes to the entry.
            QTest::mouseRelease(menu->windowHandle(), Qt::RightButton, Qt::NoModifier, menu->mapFromGlobal(pressedAt));
            RunFor(16);
            QAction* action = MenuEntry(menu, entry);
            ASSERT_NE(action, nullptr) << entry.toStdString();
            const QPoint at = menu->actionGeometry(action).center();
            if (subEntry.isEmpty())
            {
                ClickWithin(menu, at);
                return;
            }
            // The sub-menu opens under the pointer resting on its entry.
            HandMouse hand(menu, RunFor);
            hand.JumpTo(QPoint(2, 2));
            hand.MoveTo(at, 6);
            QMenu* sub = action->menu();
            ASSERT_NE(sub, nullptr);
            ASSERT_TRUE(RunUntil([sub] { return sub->isVisible(); }));
            QAction* item = MenuEntry(sub, subEntry);
            ASSERT_NE(item, nullptr) << subEntry.toStdString();
            ClickWithin(sub, sub->actionGeometry(item).center());
        });
        if (!boxButton.isEmpty())
            steps.Add(OpenModalBox, [boxButton](QWidget* box) {
                QAbstractButton* button = BoxButton(box, boxButton);
                ASSERT_NE(button, nullptr) << boxButton.toStdString();
                ClickWithin(box, button->mapTo(box, button->rect().center()));
            });
        m_pHand->Press(Qt::RightButton);
        // No menu came: the button is let go where it was pressed.
        if (steps.Done() == 0)
            m_pHand->Release(Qt::RightButton);
        // The menu and the box are gone when their steps have run.
        RunUntil([] {
            return QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr;
        });
        return steps.Done();
    }
    // "Back" chosen on the advanced panel's image, in the global region
    // beside the local one, and the box answered.
    size_t Back(const QString& answer)
    {
        return RightClickMenu(AdvancedImage(), m_GlobalFrom + QPoint(2, 2), "Back", QString(), answer);
    }
    // The basic panel shown after "Back" and "Yes": no global region
    // (drawn, kept or studied), the advanced panel's regions, studies,
    // curves and sheet rows gone; the whole-loop curve stays.
    void ExpectBackOnBasic()
    {
        ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Basic"; }));
        EXPECT_TRUE(ShownInWindow(BasicPanel()));
        EXPECT_FALSE(AdvancedPanel()->isVisible());
        EXPECT_TRUE(BasicPanel()->GetPlayerView()->GetRoiRecords().empty());
        EXPECT_EQ(GreenPixels(Grab(BasicImage())), 0);
        EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);
        EXPECT_NE(BasicPanel()->GetTICView()->GetChart()->GetRawSeries(0), nullptr);
        EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
        EXPECT_TRUE(AdvancedPanel()->GetPlayerView()->GetRoiRecords().empty());
        EXPECT_EQ(AdvancedPanel()->GetTICView()->GetChart()->GetRawSeries(1), nullptr);
        EXPECT_EQ(AdvancedPanel()->GetTICView()->GetChart()->GetFitSeries(1), nullptr);
        EXPECT_TRUE(AdvancedPanel()->GetSheetView()->isRowHidden(0));
    }

    // The global region, in picture pixels of the (left) image.
    QPoint m_GlobalFrom{20, 20};
    QPoint m_GlobalTo{80, 80};
};

TEST_P(BackToBasicTest, YesShowsTheBasicPanelWithoutTheAnalysisAndTheCycleRunsAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    for (size_t cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_NO_FATAL_FAILURE(CalculateGlobalRegion());
        ASSERT_NO_FATAL_FAILURE(CalculateLocalRegion());
        ASSERT_NO_FATAL_FAILURE(MeasureDistance());
        ASSERT_EQ(Back("Yes"), 2U);
        ASSERT_NO_FATAL_FAILURE(ExpectBackOnBasic());
        // The measurements are no analysis result: they stay listed.
        EXPECT_EQ(Distances(), cycle + 1);
    }
}

TEST_P(BackToBasicTest, NoLeavesTheAdvancedPanelAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(CalculateGlobalRegion());
    ASSERT_NO_FATAL_FAILURE(CalculateLocalRegion());
    ASSERT_NO_FATAL_FAILURE(MeasureDistance());
    UVaveAdvancedWidget* advanced = AdvancedPanel();
    const QImage maps = Grab(advanced->GetParamImageView());
    const QImage curves = Grab(advanced->GetTICView());
    const QImage sheet = Grab(advanced->GetSheetView());
    const int outline = GreenPixels(Grab(AdvancedImage()));
    for (int time = 0; time < 2; ++time)
    {
        SCOPED_TRACE("No " + std::to_string(time + 1));
        ASSERT_EQ(Back("No"), 2U);
        EXPECT_EQ(m_pWindow->GetCentreName(), "Advanced");
        EXPECT_TRUE(ShownInWindow(advanced));
        ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
        ASSERT_NE(Exam()->FindLocalStudy(1), nullptr);
        EXPECT_TRUE(Exam()->FindLocalStudy(1)->IsCalculated());
        EXPECT_EQ(advanced->GetPlayerView()->GetRoiRecords().size(), 1U);
        EXPECT_EQ(advanced->GetPlayerView()->GetRoiViews().size(), GetParam().regions.size());
        EXPECT_NE(advanced->GetTICView()->GetChart()->GetRawSeries(1), nullptr);
        EXPECT_FALSE(advanced->GetSheetView()->isRowHidden(0));
        EXPECT_EQ(GreenPixels(Grab(AdvancedImage())), outline);
        EXPECT_EQ(DifferingPixels(Grab(advanced->GetParamImageView()), maps), 0);
        EXPECT_EQ(DifferingPixels(Grab(advanced->GetTICView()), curves), 0);
        EXPECT_EQ(DifferingPixels(Grab(advanced->GetSheetView()), sheet), 0);
        EXPECT_EQ(Distances(), 1U);
    }

    // "Yes" afterwards still goes back, and the next calculation comes.
    ASSERT_EQ(Back("Yes"), 2U);
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnBasic());
    ASSERT_NO_FATAL_FAILURE(CalculateGlobalRegion());
}

TEST_P(BackToBasicTest, EveryEntryOfBothMenusRunsFromTheRightClick)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // Outside the global region, on the image.
    const QPoint beside(100, 100);

    // The basic menu's "Delete": the region goes, and drawing is allowed
    // again.
    ASSERT_NO_FATAL_FAILURE(DrawGlobalRegion());
    ASSERT_EQ(RightClickMenu(BasicImage(), beside, "Delete"), 1U);
    EXPECT_TRUE(BasicPanel()->GetPlayerView()->GetRoiRecords().empty());
    EXPECT_TRUE(RunUntil([this] { return GreenPixels(Grab(BasicImage())) == 0; }));
    EXPECT_EQ(m_pWindow->GetCentreName(), "Basic");

    // Its "Calculate": the advanced panel comes.
    ASSERT_NO_FATAL_FAILURE(DrawGlobalRegion());
    ASSERT_EQ(RightClickMenu(BasicImage(), beside, "Calculate"), 1U);
    ASSERT_NO_FATAL_FAILURE(WaitForAdvanced());

    // The advanced menu's "Delete", one local region, then all of them.
    ASSERT_NO_FATAL_FAILURE(DrawLocalRegion(4));
    ASSERT_NO_FATAL_FAILURE(DrawLocalRegion(8));
    ASSERT_NE(Exam()->FindLocalStudy(1), nullptr);
    ASSERT_NE(Exam()->FindLocalStudy(2), nullptr);
    const QPoint inGlobal = m_GlobalFrom + QPoint(2, 2);
    ASSERT_EQ(RightClickMenu(AdvancedImage(), inGlobal, "Delete", "Local ROI 1"), 1U);
    EXPECT_EQ(Exam()->FindLocalStudy(1), nullptr);
    EXPECT_NE(Exam()->FindLocalStudy(2), nullptr);
    ASSERT_EQ(AdvancedPanel()->GetPlayerView()->GetRoiRecords().size(), 1U);
    EXPECT_EQ(AdvancedPanel()->GetPlayerView()->GetRoiRecords().front().nRoiIndex, 2);
    ASSERT_NO_FATAL_FAILURE(DrawLocalRegion(6));
    ASSERT_EQ(RightClickMenu(AdvancedImage(), inGlobal, "Delete", "Delete all"), 1U);
    EXPECT_EQ(Exam()->GetLocalStudyCount(), 0U);
    EXPECT_TRUE(AdvancedPanel()->GetPlayerView()->GetRoiRecords().empty());
    EXPECT_EQ(m_pWindow->GetCentreName(), "Advanced");

    // And "Back" with "Yes" from there.
    ASSERT_EQ(Back("Yes"), 2U);
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnBasic());
}

INSTANTIATE_TEST_SUITE_P(Loops, BackToBasicTest, ::testing::ValuesIn(kBackLoops),
                         [](const ::testing::TestParamInfo<BackLoop>& info) { return info.param.name; });
} // namespace
