// The curve result view: legend boxes following the lines that get or lose
// curves, boxes hiding and showing a line, the commands forwarded to the
// chart view, the buttons' pictures from the UI folder, and null records.

#include "KernelTestSupport.h"
#include "ScopedEnvConfig.h"
#include "UMeasAurelMSCQACurveSrcData.h"
#include "USRVaveChart.h"
#include "USRVaveChartView.h"
#include "USRVaveCurveResultView.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplineSeries>

#include <gtest/gtest.h>

#include <cstdint>

using namespace QtCharts;

namespace {

class TestResultView : public USRVaveCurveResultView {
public:
    using USRVaveCurveResultView::USRVaveCurveResultView;
    const QVector<QCheckBox*>& Boxes() const { return m_vecCheckBoxes; }
};


// The measurement package's curve notification: the curve data pointer in
// the second 8-byte field.
struct CurveNotice {
    std::int64_t first = 0;
    UMeasAurelMSCQACurveSrcData* data = nullptr;
};

UMeasAurelMSCQACurveSrcData* ResultCurve(int roi)
{
    auto* d = new UMeasAurelMSCQACurveSrcData;
    for (int i = 0; i < 50; ++i)
        d->m_vecProfile.push_back(float(i % 10) / 10.0f);
    d->m_vecFitCurves = {d->m_vecProfile};
    d->m_nChannel = roi;
    d->m_nMaxCurve = 0;
    d->m_nMaxIndex = 9;
    d->m_nMinCurve = 0;
    d->m_nMinIndex = 10;
    d->m_bValid = true;
    return d;
}

std::vector<bool> BoxesChecked(const TestResultView& view)
{
    std::vector<bool> out;
    for (QCheckBox* box : view.Boxes())
        out.push_back(box->isChecked());
    return out;
}

std::vector<bool> BoxesEnabled(const TestResultView& view)
{
    std::vector<bool> out;
    for (QCheckBox* box : view.Boxes())
        out.push_back(box->isEnabled());
    return out;
}

std::vector<QSplineSeries*> ResultSeriesOf(USRVaveChart* chart, int roi)
{
    std::vector<QSplineSeries*> out;
    for (QAbstractSeries* s : chart->series())
        if (auto* spline = qobject_cast<QSplineSeries*>(s); spline && spline->color() == QColor(kSRVaveRoiColours[roi]))
            out.push_back(spline);
    return out;
}

struct ResultView : MainTaskTest {
    // The charts hand the items of removed series to the event loop to
    // delete; no loop runs after a test.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainTaskTest::TearDown();
    }
};

TEST_F(ResultView, LegendBoxesFollowTheLines)
{
    ScopedEnvConfig config("UI_PATH=C:\\ui\\images\n");
    TestResultView view;
    view.resize(900, 400);
    view.show();
    QApplication::processEvents();
    ASSERT_EQ(view.Boxes().size(), 8);
    for (int i = 0; i < 8; ++i) {
        QCheckBox* box = view.Boxes()[i];
        EXPECT_EQ(box->text(), QString("Line %1").arg(i + 1));
        EXPECT_EQ(box->property("id").toInt(), i);
        EXPECT_TRUE(box->styleSheet().contains(QString("color:%1;").arg(kSRVaveRoiColours[i])));
        EXPECT_TRUE(box->styleSheet().contains("image:url(C:/ui/images/CheckBox_selected_Normal.png);"));
        EXPECT_TRUE(box->styleSheet().contains("image:url(C:/ui/images/CheckBox_Unselected_Normal.png);"));
    }
    EXPECT_EQ(BoxesEnabled(view), std::vector<bool>(8, false));
    auto* zoomIn = view.findChild<QPushButton*>("slotXScalePlus");
    ASSERT_NE(zoomIn, nullptr);
    EXPECT_EQ(zoomIn->size(), QSize(26, 26));
    EXPECT_TRUE(zoomIn->styleSheet().contains("url('C:/ui/imagesPlayer_Button_Plus_Pressed.png')"));
    EXPECT_TRUE(zoomIn->styleSheet().contains("border-radius:13px;"));

    std::vector<bool> data;
    QObject::connect(&view, &USRVaveCurveResultView::sigHasMeasCurveData, [&data](bool has) { data.push_back(has); });
    CurveNotice notice{0, ResultCurve(2)};
    view.UpdateCurveResultView(&notice);
    std::vector<bool> only2(8, false);
    only2[2] = true;
    EXPECT_EQ(BoxesChecked(view), only2);
    EXPECT_EQ(BoxesEnabled(view), only2);
    EXPECT_EQ(view.Boxes()[2]->text(), "Line 3");
    EXPECT_EQ(data.back(), true);

    // The box hides and shows the line's curves and marks.
    USRVaveChart* chart = view.GetChartView()->GetChart();
    view.Boxes()[2]->click();
    for (QSplineSeries* s : ResultSeriesOf(chart, 2))
        EXPECT_FALSE(s->isVisible());
    view.Boxes()[2]->click();
    ASSERT_EQ(ResultSeriesOf(chart, 2).size(), 2u);
    for (QSplineSeries* s : ResultSeriesOf(chart, 2))
        EXPECT_TRUE(s->isVisible());
    // ... within the raw and fitted switches.
    view.ShowRawCurve(false);
    view.Boxes()[2]->click();
    view.Boxes()[2]->click();
    EXPECT_FALSE(ResultSeriesOf(chart, 2)[0]->isVisible());
    EXPECT_TRUE(ResultSeriesOf(chart, 2)[1]->isVisible());
    view.ShowRawCurve(true);
    view.ShowFittedCurve(false);
    EXPECT_FALSE(ResultSeriesOf(chart, 2)[1]->isVisible());
    view.ShowFittedCurve(true);

    // A zoom redraws and every line is shown and checked again.
    view.Boxes()[2]->click();
    ASSERT_FALSE(view.Boxes()[2]->isChecked());
    zoomIn->click();
    EXPECT_TRUE(view.Boxes()[2]->isChecked());
    for (QSplineSeries* s : ResultSeriesOf(chart, 2))
        EXPECT_TRUE(s->isVisible());

    // Indices outside the table are ignored; a deleted line disables its box.
    view.slotChangeLegendRoiCheckState(8, true, false);
    view.slotChangeLegendRoiCheckState(-1, true, false);
    EXPECT_EQ(BoxesChecked(view), only2);
    UMeasAurelMSCQACurveSrcData gone;
    gone.m_nChannel = 2;
    CurveNotice deleted{0, &gone};
    view.UpdateCurveResultView(&deleted);
    EXPECT_EQ(BoxesChecked(view), std::vector<bool>(8, false));
    EXPECT_EQ(BoxesEnabled(view), std::vector<bool>(8, false));
    EXPECT_EQ(data.back(), false);
    // A null record does nothing.
    view.UpdateCurveResultView(nullptr);
    EXPECT_TRUE(chart->series().isEmpty());
}

TEST_F(ResultView, TheCurveMeasureButtonSwitchesTheMeasurement)
{
    TestResultView view;
    view.resize(900, 400);
    view.show();
    QApplication::processEvents();
    USRVaveChartView* chartView = view.GetChartView();
    CurveNotice notice{0, ResultCurve(0)};
    view.UpdateCurveResultView(&notice);
    const QRectF plot = chartView->GetChart()->plotArea();
    const QPoint at(int(plot.center().x()), int(plot.center().y()));
    const std::size_t before = chartView->scene()->items().size();
    const auto press = [&] {
        QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chartView->viewport(), &event);
    };
    press();
    EXPECT_EQ(chartView->scene()->items().size(), before); // off: nothing
    view.OnCurveMeasBtnClicked(true);
    press();
    EXPECT_EQ(chartView->scene()->items().size(), before + 2); // the start cross
    view.OnCurveMeasBtnClicked(false);
    EXPECT_EQ(chartView->scene()->items().size(), before);
}

} // namespace
