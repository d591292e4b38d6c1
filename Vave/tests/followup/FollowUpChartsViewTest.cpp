// The paged charts view of the follow-up window: which chart stands on
// which page and place, the page buttons, the layout switch, the outlined
// active chart and the requests it passes on.

#include "FollowUpTestSupport.h"

#include "UVaveFUChartController.h"
#include "UVaveFUChartsView.h"
#include "UVaveFUCommonChart.h"
#include "UVaveFUCommonChartWidget.h"
#include "UVaveFUManager.h"
#include "UVaveFUTICChart.h"
#include "UVaveFUTICChartController.h"
#include "UVaveFUTICChartWidget.h"
#include "VaveButtonStyles.h"
#include "ZuzudadoDOParamImgType.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using vave_followup_test::DayStamp;
using vave_followup_test::HandRoi;
using vave_followup_test::ScopedUiPath;
using vave_followup_test::WriteHandPair;

namespace
{
// A chart's place: page, row and column.
using Place = std::tuple<int, int, int>;

class FollowUpChartsViewTest : public vave_followup_test::ComparisonTest
{
protected:
    void SetUp() override
    {
        ComparisonTest::SetUp();
        std::map<int32_t, float> values;
        for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18})
            values[type] = float(type);
        std::vector<float> curve = {1, 3, 2};
        ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1),
                                  {{1, values, curve, curve}, {2, values, curve, curve}}));
        Load({"a.joint"});
    }
    // Controllers of the types, as a reopened comparison brings them.
    static void Chart(const std::vector<int32_t>& types)
    {
        for (int32_t type : types)
            Manager()->CreateController(type);
    }
    // Where each chart stands.
    static std::map<int, Place> Places(const UVaveFUChartsView& view)
    {
        std::map<int, Place> places;
        for (auto it = view.GetCharts().begin(); it != view.GetCharts().end(); ++it)
        {
            QWidget* chart = it.value();
            const int page = view.GetPages().indexOf(chart->parentWidget());
            if (page < 0)
                continue;
            auto* grid = static_cast<QGridLayout*>(chart->parentWidget()->layout());
            int row = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(chart), &row, &column, &rows, &columns);
            places[it.key()] = Place(page, row, column);
        }
        return places;
    }
    static bool ButtonsShown(const UVaveFUChartsView& view)
    {
        EXPECT_EQ(view.GetNextPageButton()->isHidden(), view.GetPreviousPageButton()->isHidden());
        return !view.GetNextPageButton()->isHidden();
    }
    static bool Outlined(QWidget* chart) { return chart->styleSheet().contains("rgb(0, 255, 0)"); }
    static void Click(QWidget* chart)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(static_cast<QtCharts::QChartView*>(chart)->viewport(), &press);
    }
};
} // namespace

// Six charts: four a page (the curve chart top left, then the parameter
// order) and one a page (six pages); three charts on one page; no chart, no
// page.
TEST_F(FollowUpChartsViewTest, PagesOfTheCharts)
{
    struct Case
    {
        std::vector<int32_t> types;
        bool onePerPage;
        int pages;
        std::map<int, Place> places;
    };
    const Case cases[] = {
        {{19, 1, 2, 3, 4, 5}, false, 2,
         {{19, {0, 0, 0}}, {1, {0, 0, 1}}, {2, {0, 1, 0}}, {3, {0, 1, 1}}, {4, {1, 0, 0}}, {5, {1, 0, 1}}}},
        {{5, 4, 3, 2, 1, 19}, true, 6,
         {{19, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {2, 0, 0}}, {3, {3, 0, 0}}, {4, {4, 0, 0}}, {5, {5, 0, 0}}}},
        {{18, 17, 1}, false, 1, {{1, {0, 0, 0}}, {17, {0, 0, 1}}, {18, {0, 1, 0}}}},
        {{}, false, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.types.size());
        UVaveFUManager::ResetForTesting();
        Load({"a.joint"});
        Chart(c.types);
        UVaveFUChartsView view(nullptr);
        if (c.onePerPage)
            view.slotSwitchClicked();
        view.RebuildPages(true);
        EXPECT_EQ(view.GetPageCount(), c.pages);
        EXPECT_EQ(view.GetPages().size(), c.pages);
        EXPECT_EQ(Places(view), c.places);
        EXPECT_EQ(view.GetCharts().size(), int(c.types.size()));
        EXPECT_EQ(ButtonsShown(view), c.pages >= 2);
        if (c.pages == 1)
        {
            auto* grid = static_cast<QGridLayout*>(view.GetPages().front()->layout());
            EXPECT_EQ(grid->itemAtPosition(1, 1), nullptr);
        }
    }
}

// The styles, the layout switch's images and the buttons' places.
TEST_F(FollowUpChartsViewTest, ButtonsAndLayoutSwitch)
{
    const ScopedUiPath ui("D:\\ui\\");
    Chart({1, 2, 3, 4, 5});
    UVaveFUChartsView view(nullptr);
    view.RebuildPages(true);
    EXPECT_EQ(view.styleSheet(), "UVaveFUChartsView{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}");
    EXPECT_EQ(view.GetLayoutSwitch()->styleSheet(),
              VaveRoundImageButtonStyle.arg("D:/ui/Button_Zoom_Normal.png", "D:/ui/Button_Zoom_Normal.png"));
    EXPECT_EQ(view.GetNextPageButton()->styleSheet(),
              VaveRoundBorderImageButtonStyle.arg("D:/ui/List_SlideTips_Right2_Normal.png",
                                                  "D:/ui/List_SlideTips_Right2_Invalid.png"));
    EXPECT_EQ(view.GetPreviousPageButton()->styleSheet(),
              VaveRoundBorderImageButtonStyle.arg("D:/ui/List_SlideTips_Left_Normal.png",
                                                  "D:/ui/List_SlideTips_Left_Invalid.png"));
    EXPECT_TRUE(VaveRoundImageButtonStyle.contains("\tborder-radius:15;\n"));

    view.GetLayoutSwitch()->click();
    EXPECT_EQ(view.GetChartsPerPage(), 1);
    EXPECT_EQ(view.GetPageCount(), 5);
    EXPECT_EQ(view.GetLayoutSwitch()->styleSheet(),
              VaveRoundImageButtonStyle.arg("D:/ui/Zoom4_Button_Normal.png", "D:/ui/Zoom4_Button_Normal.png"));
    view.GetLayoutSwitch()->click();
    EXPECT_EQ(view.GetChartsPerPage(), 4);
    EXPECT_EQ(view.GetPageCount(), 2);

    view.resize(801, 601);
    QResizeEvent resize(QSize(801, 601), QSize(100, 100));
    QApplication::sendEvent(&view, &resize);
    EXPECT_EQ(view.GetLayoutSwitch()->geometry(), QRect(766, 5, 30, 30));
    EXPECT_EQ(view.GetNextPageButton()->geometry(), QRect(766, 305, 30, 30));
    EXPECT_EQ(view.GetPreviousPageButton()->geometry(), QRect(5, 305, 30, 30));
}

// Page turning wraps both ways; without pages it does nothing.
TEST_F(FollowUpChartsViewTest, PageTurning)
{
    Chart({1, 2, 3, 4, 5, 6, 7, 8, 9});
    UVaveFUChartsView view(nullptr);
    view.RebuildPages(true);
    ASSERT_EQ(view.GetPageCount(), 3);
    // The chart made last is the active one, on the last page.
    EXPECT_EQ(Manager()->GetActiveController(), Manager()->FindController(9));
    EXPECT_EQ(view.GetCurrentPage(), 2);
    view.GetNextPageButton()->click();
    EXPECT_EQ(view.GetCurrentPage(), 0);
    view.GetPreviousPageButton()->click();
    EXPECT_EQ(view.GetCurrentPage(), 2);
    view.GetPreviousPageButton()->click();
    EXPECT_EQ(view.GetCurrentPage(), 1);
    view.GetNextPageButton()->click();
    EXPECT_EQ(view.GetCurrentPage(), 2);

    UVaveFUManager::ResetForTesting();
    Load({"a.joint"});
    UVaveFUChartsView empty(nullptr);
    empty.RebuildPages(true);
    empty.GetNextPageButton()->click();
    empty.GetPreviousPageButton()->click();
    EXPECT_EQ(empty.GetCurrentPage(), -1);
}

// Clicking the fifth chart turns to page 1 and outlines it alone; the
// property panel's signal comes with it.
TEST_F(FollowUpChartsViewTest, ClickedChartIsShownAndOutlined)
{
    Chart({19, 1, 2, 3, 4, 5});
    UVaveFUChartsView view(nullptr);
    int updates = 0;
    QObject::connect(&view, &UVaveFUChartsView::sigUpdateActivedController, [&updates] { ++updates; });
    view.RebuildPages(true);
    updates = 0;
    Click(view.GetCharts().value(4));
    EXPECT_EQ(view.GetCurrentPage(), 1);
    EXPECT_EQ(Manager()->GetActiveController(), Manager()->FindController(4));
    EXPECT_EQ(updates, 1);
    for (auto it = view.GetCharts().begin(); it != view.GetCharts().end(); ++it)
        EXPECT_EQ(Outlined(it.value()), it.key() == 4) << it.key();

    Click(view.GetCharts().value(19));
    EXPECT_EQ(view.GetCurrentPage(), 0);
    EXPECT_TRUE(Outlined(view.GetCharts().value(19)));
    EXPECT_FALSE(Outlined(view.GetCharts().value(4)));
}

// A parameter moved up swaps two charts; a parameter added or removed
// enters or leaves the pages; the exams' change makes every chart anew.
TEST_F(FollowUpChartsViewTest, OrderAdditionsAndRemovals)
{
    Chart({1, 2, 3});
    UVaveFUChartsView view(nullptr);
    view.RebuildPages(true);
    Manager()->MoveParamUp(3);
    view.slotChangeChartsViewOrder();
    EXPECT_EQ(Places(view), (std::map<int, Place>{{1, {0, 0, 0}}, {3, {0, 0, 1}}, {2, {0, 1, 0}}}));

    Manager()->CreateController(7);
    view.slotAddCommonChartView(ZuzudadoDOParamImgType(7));
    EXPECT_EQ(Places(view).at(7), Place(0, 1, 1));
    EXPECT_TRUE(Outlined(view.GetCharts().value(7)));
    Manager()->DeleteController(3);
    view.slotDelCommonChartView(ZuzudadoDOParamImgType(3));
    EXPECT_EQ(Places(view), (std::map<int, Place>{{1, {0, 0, 0}}, {2, {0, 0, 1}}, {7, {0, 1, 0}}}));

    // The charts are made again: a new one may take the address of the one
    // it replaces, not its mark.
    view.GetCharts().value(1)->setObjectName("replaced");
    Manager()->SetFileChecked(Exam("a.joint"), false);
    view.slotUpdateChartsView();
    ASSERT_NE(view.GetCharts().value(1), nullptr);
    EXPECT_NE(view.GetCharts().value(1)->objectName(), "replaced");
    EXPECT_TRUE(static_cast<UVaveFUCommonChartWidget*>(view.GetCharts().value(1))->GetChart()->GetComparedFiles().empty());
}

// The curve switches: on adds the curve chart first and gives it the
// switches; both off removes it and its controller, and the parameter
// charts move up one place.
TEST_F(FollowUpChartsViewTest, CurveSwitches)
{
    Chart({1, 2, 3, 4});
    UVaveFUChartsView view(nullptr);
    view.RebuildPages(true);
    auto* tic = static_cast<UVaveFUTICChartController*>(Manager()->CreateController(19));
    view.SetTicFitShown(true, false);
    ASSERT_TRUE(view.GetCharts().contains(19));
    EXPECT_EQ(Places(view).at(19), Place(0, 0, 0));
    EXPECT_EQ(Places(view).at(4), Place(1, 0, 0));
    EXPECT_TRUE(tic->IsTICChecked());
    EXPECT_FALSE(tic->IsFITChecked());
    auto* widget = static_cast<UVaveFUTICChartWidget*>(view.GetCharts().value(19));
    EXPECT_EQ(widget->GetChart()->title(), "ROI-1-TIC");
    view.SetTicFitShown(true, true);
    EXPECT_EQ(view.GetCharts().value(19), widget);
    EXPECT_EQ(widget->GetChart()->title(), "ROI-1-TIC-FIT");

    view.SetTicFitShown(false, false);
    EXPECT_FALSE(view.GetCharts().contains(19));
    EXPECT_EQ(Manager()->FindController(19), nullptr);
    EXPECT_EQ(Places(view), (std::map<int, Place>{{1, {0, 0, 0}}, {2, {0, 0, 1}}, {3, {0, 1, 0}}, {4, {0, 1, 1}}}));
    EXPECT_EQ(view.GetPageCount(), 1);
}

// Region requests go to the active chart: a parameter chart shows or hides
// the region, the curve chart shows that region; without an active
// controller nothing happens.
TEST_F(FollowUpChartsViewTest, RegionRequestsReachTheActiveChart)
{
    Chart({19, 1});
    UVaveFUChartsView view(nullptr);
    view.SetTicFitShown(true, true);
    view.RebuildPages(true);
    auto* common = static_cast<UVaveFUCommonChartWidget*>(view.GetCharts().value(1));
    auto* curves = static_cast<UVaveFUTICChartWidget*>(view.GetCharts().value(19));
    Manager()->SetActiveController(Manager()->FindController(1));
    view.slotChangeRoiShowState(2, false);
    EXPECT_FALSE(common->GetChart()->GetRoiSeries().value(2)->isVisible());
    EXPECT_EQ(curves->GetChart()->GetCurrentRoi(), 1);

    Manager()->SetActiveController(Manager()->FindController(19));
    view.slotChangeRoiShowState(2, true);
    EXPECT_EQ(curves->GetChart()->GetCurrentRoi(), 2);
    EXPECT_FALSE(common->GetChart()->GetRoiSeries().value(2)->isVisible());

    Manager()->SetActiveController(nullptr);
    view.slotChangeRoiShowState(1, true);
    EXPECT_EQ(curves->GetChart()->GetCurrentRoi(), 2);
}
