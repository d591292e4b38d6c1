// Measurements of the program across a change of frame, and the distance
// picked on the curve chart, driven as the user drives them: the frame
// player's jump, the function panel's buttons, the rulers drawn with the
// mouse on the framework screen over the contrast image and two clicks on
// the chart. A ruler belongs to the frame it was drawn on: when the loop
// shows another frame, the view's rulers go and with them their results and
// curves; a ruler drawn on the new frame measures the new frame.

#include "QaRulerSupport.h"
#include "USRVaveChart.h"
#include "USRVaveChartView.h"
#include "USRVaveCurveResultView.h"
#include "USRVaveQAResultExportDlg.h"

#include <QCheckBox>
#include <QSettings>
#include <QTest>

namespace {
namespace fs = std::filesystem;
using namespace qa_ruler_test;

struct FrameAndChartMeasuring : QaRulerExam {
    std::vector<std::string> DefinitionFiles() const override
    {
        return {"qa-ruler-items.sql", "qa-manual-distance-items.sql"};
    }

    // Quality analysis entered, and the curve chart beside the QA image.
    void EnterQualityAnalysis()
    {
        ASSERT_NO_FATAL_FAILURE(EnterQA());
        curveView = qaWidget->findChild<USRVaveCurveResultView*>();
        ASSERT_NE(curveView, nullptr);
        chartView = curveView->findChild<USRVaveChartView*>();
        ASSERT_NE(chartView, nullptr);
    }
    // The user picks a frame on the player bar.
    void JumpTo(int frame)
    {
        run->window->GetCenterWidget()->GetPlayerWidget()->JumpToFrame(frame, 0);
        PumpUntil([] { return false; }, 300);
        ASSERT_EQ(Frame(), frame);
    }
    // A vessel distance line across the first vessel, and its three rows.
    void DrawVesselDistanceLine()
    {
        ASSERT_NE(Start("Distance"), nullptr);
        ASSERT_NO_FATAL_FAILURE(DrawAcross(0, 0));
        ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 3; }, 10000)) << TableText(*table);
    }
    // The legend box of the chart's first line.
    QCheckBox* FirstLegendBox() const
    {
        for (QCheckBox* box : curveView->findChildren<QCheckBox*>())
            if (box->text() == "Line 1")
                return box;
        return nullptr;
    }

    USRVaveCurveResultView* curveView = nullptr;
    USRVaveChartView* chartView = nullptr;
};

// The half-maximum crossings of a normalised curve around its peak, in
// samples, interpolated between the samples that straddle 0.5.
std::pair<double, double> HalfMaximumCrossings(const std::vector<float>& curve, int peak)
{
    int left = peak, right = peak;
    while (left > 0 && curve[std::size_t(left - 1)] >= 0.5f)
        --left;
    while (right + 1 < int(curve.size()) && curve[std::size_t(right + 1)] >= 0.5f)
        ++right;
    const auto cross = [&](int inside, int outside) {
        if (outside < 0 || outside >= int(curve.size()))
            return double(inside);
        const double a = curve[std::size_t(inside)], b = curve[std::size_t(outside)];
        return inside + (outside - inside) * (a - 0.5) / (a - b);
    };
    return {cross(left, left - 1), cross(right, right + 1)};
}
} // namespace

// A region drawn on one frame is that frame's: when the user shows another
// frame its row leaves the table (the package publishes the emptied group),
// and going back to the first frame brings nothing back.
TEST_F(FrameAndChartMeasuring, ADensityRegionLeavesWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(EnterQualityAnalysis());
    ASSERT_EQ(Frame(), 0);
    Publications seen;
    ASSERT_NO_FATAL_FAILURE(DrawDensityEllipse());
    EXPECT_NEAR(ListedDensity(), DensityTruth(0, DensityEllipse()), 0.005);
    ASSERT_FALSE(seen.groups.empty());
    const Publications::Group measured = seen.groups.back();
    EXPECT_EQ(measured.item, 132925);
    EXPECT_EQ(measured.results, 1u);

    seen.groups.clear();
    // The frame step reaches the package as the QA image's frame change; the
    // QA measurement goes on with the processor it had.
    UObject* const processor = UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId);
    ASSERT_NE(processor, nullptr);
    src_program_test::FramePublications frameChanges;
    ASSERT_NO_FATAL_FAILURE(JumpTo(2));
    EXPECT_EQ(frameChanges.images, std::vector<UGUID>{qaImage});
    EXPECT_EQ(UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId), processor);
    EXPECT_EQ(table->rowCount(), 0) << TableText(*table);
    // The region's controller went: its own lines leave the result window.
    ASSERT_FALSE(seen.groups.empty());
    EXPECT_EQ(seen.groups.front().group, measured.group);
    EXPECT_EQ(seen.groups.front().item, 132925);
    for (const auto& group : seen.groups) {
        EXPECT_EQ(group.group, measured.group);
        EXPECT_EQ(group.results, 0u);
    }

    seen.groups.clear();
    ASSERT_NO_FATAL_FAILURE(JumpTo(0));
    EXPECT_EQ(table->rowCount(), 0) << TableText(*table);
    EXPECT_TRUE(seen.groups.empty());
    EXPECT_EQ(UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId), processor);
}

// The same region drawn after the user moved to another frame gives that
// frame's density, which differs from the first frame's.
TEST_F(FrameAndChartMeasuring, ADensityRegionDrawnOnAnotherFrameMeasuresThatFrame)
{
    ASSERT_NO_FATAL_FAILURE(EnterQualityAnalysis());
    ASSERT_NO_FATAL_FAILURE(JumpTo(2));
    const float frame2 = DensityTruth(2, DensityEllipse());
    ASSERT_GT(std::fabs(frame2 - DensityTruth(0, DensityEllipse())), 1.0f);
    ASSERT_NO_FATAL_FAILURE(DrawDensityEllipse());
    EXPECT_NEAR(ListedDensity(), frame2, 0.005);
}

// A vessel distance line goes with its frame too: its rows leave, its chart
// channel is reset, the chart's legend lets the line go and the curve
// measurement has nothing left to measure.
TEST_F(FrameAndChartMeasuring, AVesselDistanceLineAndItsCurveLeaveWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(EnterQualityAnalysis());
    Publications seen;
    ASSERT_NO_FATAL_FAILURE(DrawVesselDistanceLine());
    ASSERT_EQ(seen.curves.size(), 1u);
    EXPECT_EQ(seen.curves[0].kind, UMeasAurelMSCQACurveNotice::kNewCurve);
    EXPECT_TRUE(seen.curves[0].data.m_bValid);
    QCheckBox* legend = FirstLegendBox();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isEnabled());
    EXPECT_TRUE(legend->isChecked());
    QPushButton* measure = ButtonOf(qaPanel->GetFuncPanel(), "Curve Measure");
    ASSERT_NE(measure, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return measure->isEnabled(); }, 2000));

    seen.curves.clear();
    ASSERT_NO_FATAL_FAILURE(JumpTo(3));
    EXPECT_EQ(table->rowCount(), 0) << TableText(*table);
    ASSERT_EQ(seen.curves.size(), 1u);
    EXPECT_NE(seen.curves[0].kind, UMeasAurelMSCQACurveNotice::kNewCurve);
    EXPECT_EQ(seen.curves[0].data.m_nChannel, 0);
    EXPECT_FALSE(seen.curves[0].data.m_bValid);
    EXPECT_TRUE(seen.curves[0].data.m_vecProfile.empty());
    EXPECT_FALSE(legend->isEnabled());
    EXPECT_FALSE(legend->isChecked());
    // No curve is left to measure on.
    EXPECT_TRUE(PumpUntil([&] { return !measure->isEnabled(); }, 2000));
}

// The distance the user picks on the chart between the half-maximum points
// of the line's fitted curve becomes the line's manual distance: a row of
// its own in the table, in micrometres, holding the picked range truncated,
// which is the vessel's width.
TEST_F(FrameAndChartMeasuring, TheCurveDistancePickedOnTheChartIsListedAsAManualDistance)
{
    ASSERT_NO_FATAL_FAILURE(EnterQualityAnalysis());
    Publications seen;
    ASSERT_NO_FATAL_FAILURE(DrawVesselDistanceLine());
    ASSERT_EQ(seen.curves.size(), 1u);
    const UMeasAurelMSCQACurveSrcData& curve = seen.curves[0].data;
    ASSERT_EQ(curve.m_vecFitCurves.size(), 1u);
    ASSERT_GT(curve.m_vecProfile.size(), 2u);
    const std::vector<float>& fit = curve.m_vecFitCurves[0];
    int peak = int(std::max_element(fit.begin(), fit.end()) - fit.begin());
    const auto [from, to] = HalfMaximumCrossings(fit, peak);
    // The chart's axis counts the curve's samples.
    const double samplesPerPixel = double(curve.m_vecProfile.size() - 1) / (VesselRight(0) - VesselLeft(0));
    const double fwhm = WidthTruthUm(truth["vessels"][0]);

    // "Curve Measure" is usable once the chart holds a curve.
    QPushButton* measure = ButtonOf(qaPanel->GetFuncPanel(), "Curve Measure");
    ASSERT_NE(measure, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return measure->isEnabled(); }, 2000));
    QTest::mouseClick(measure, Qt::LeftButton);
    PumpUntil([] { return false; }, 100);
    ASSERT_TRUE(measure->isChecked());

    // The two clicks on the chart, at the height of half the maximum.
    QtCharts::QChart* chart = chartView->chart();
    ASSERT_NE(chart, nullptr);
    const auto Pixel = [&](double x) {
        const QPointF scene = chart->mapToPosition(QPointF(x, 0.5));
        return chartView->mapFromScene(scene);
    };
    const QPoint start = Pixel(from), end = Pixel(to);
    ASSERT_TRUE(chart->plotArea().contains(start)) << start.x() << "," << start.y();
    ASSERT_TRUE(chart->plotArea().contains(end)) << end.x() << "," << end.y();
    ASSERT_GT(end.x() - start.x(), 10);
    QWidget* viewport = chartView->viewport();
    // Qt's test move goes through the X server's pointer, which arrives when
    // it arrives; the move the chart follows is sent as the event itself.
    const auto MoveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    const std::size_t before = seen.groups.size();
    MoveTo(start);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start);
    MoveTo(QPoint((start.x() + end.x()) / 2, start.y() + 7));
    MoveTo(end);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 4; }, 5000)) << TableText(*table);

    // What the chart measured: the range between the clicked points in axis
    // units, truncated.
    const int picked = int(std::fabs(chart->mapToValue(chartView->mapToScene(end)).x() -
                                     chart->mapToValue(chartView->mapToScene(start)).x()));
    // The clicks land on whole pixels: the range is the crossings' within
    // one pixel's worth of axis at each end, and one more for truncation.
    const double axisPerPixel = (chart->mapToValue(QPointF(chart->plotArea().right(), 0)).x() -
                                 chart->mapToValue(QPointF(chart->plotArea().left(), 0)).x()) /
                                chart->plotArea().width();
    EXPECT_NEAR(picked, to - from, 2.0 * axisPerPixel + 1.0);
    // The curve's half-maximum width is the vessel's.
    EXPECT_NEAR((to - from) / samplesPerPixel * umPerPixel, fwhm, std::max(0.02 * fwhm, 2.0));

    // The manual distance's group holds its one result, and its row lists
    // the picked range in micrometres.
    bool manual = false;
    for (std::size_t i = before; i < seen.groups.size(); ++i)
        manual = manual || (seen.groups[i].item == 132924 && seen.groups[i].results == 1u);
    EXPECT_TRUE(manual);
    const auto DistRow = [&] { return RowNamed(*table, "Dist"); };
    ASSERT_GE(DistRow(), 0) << TableText(*table);
    // The table takes the groups through the GUI thread's queue: the row
    // comes with the controller and its value with the result after it.
    PumpUntil([&] { return CellValue(*table, DistRow(), "um") == double(picked); }, 3000);
    EXPECT_EQ(CellValue(*table, DistRow(), "um"), double(picked)) << TableText(*table) << seen.GroupsText();
    // The line's own rows stay.
    EXPECT_EQ(table->data(table->index(0, 1)).toString(), "Max") << TableText(*table);

    // The export the user asks for with "Export" and the measurement data
    // ticked: the spreadsheet's manual distance block holds the picked
    // range on the distance's channel, and the line's block its widths.
    const fs::path target = dir / "export";
    fs::create_directories(target);
    ExportResultsInto(target);
    {
        src_launcher_test::ModalBoxAnswers answers({{1}, {1}});
        run->Button(3)->click();
        // The dialog and the window's completion box.
        EXPECT_EQ(answers.Answered(), 2) << answers.Texts().join("|").toStdString();
        EXPECT_TRUE(answers.Texts().contains("Export completed.")) << answers.Texts().join("|").toStdString();
    }
    std::vector<fs::path> sheets;
    for (const auto& entry : fs::recursive_directory_iterator(target))
        if (entry.path().filename().string().rfind("SR_VAVE_QA_", 0) == 0)
            sheets.push_back(entry.path());
    ASSERT_EQ(sheets.size(), 1u);
    std::istringstream sheet(ReadWholeFile(sheets[0].string()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(sheet, line);)
        lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
    // The sheet starts with the byte-order mark, then its first block.
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines[0].rfind("\xEF\xBB\xBF", 0), 0u) << lines[0];
    lines[0].erase(0, 3);
    const auto title = std::find(lines.begin(), lines.end(), "Distance(Manual#01)");
    ASSERT_NE(title, lines.end()) << ReadWholeFile(sheets[0].string());
    ASSERT_GE(lines.end() - title, 3);
    EXPECT_EQ(title[1].rfind(",Dist(", 0), 0u) << title[1];
    const std::string channel = table->data(table->index(DistRow(), 0)).toString().toStdString();
    EXPECT_EQ(title[2], channel + "," + std::to_string(picked)) << ReadWholeFile(sheets[0].string());

    // The line's block: its channel, then its smallest, largest and mean
    // width, each the value the table lists to the table's last digit.
    const auto line = std::find(lines.begin(), lines.end(), "Distance(Auto)");
    ASSERT_NE(line, lines.end()) << ReadWholeFile(sheets[0].string());
    ASSERT_GE(lines.end() - line, 4);
    EXPECT_EQ(line[1], ",min_diam(um),max_diam(um),ave_diam(um)");
    const QStringList fields = QString::fromStdString(line[2]).split(',');
    ASSERT_EQ(fields.size(), 4) << line[2];
    const int maxRow = RowNamed(*table, "Max");
    ASSERT_GE(maxRow, 0) << TableText(*table);
    EXPECT_EQ(fields[0], table->data(table->index(maxRow, 0)).toString()) << line[2] << "\n" << TableText(*table);
    const auto Exported = [&](const QString& name, int column) {
        const int row = RowNamed(*table, name);
        EXPECT_GE(row, 0) << name.toStdString() << "\n" << TableText(*table);
        if (row < 0)
            return;
        const QString shown = table->data(table->index(row, 2)).toString().chopped(2);
        const int decimals = shown.contains('.') ? int(shown.size() - shown.indexOf('.') - 1) : 0;
        bool number = false;
        const double value = fields[column].toDouble(&number);
        EXPECT_TRUE(number) << line[2];
        EXPECT_NEAR(value, CellValue(*table, row, "um"), std::pow(10.0, -decimals)) << name.toStdString() << ": "
                                                                                       << line[2] << "\n"
                                                                                       << TableText(*table);
    };
    Exported("Min", 1);
    Exported("Max", 2);
    Exported("Mean", 3);
    EXPECT_NEAR(fields[2].toDouble(), fwhm, WidthTolerance(fwhm)) << line[2];
    // A block ends with an empty line.
    EXPECT_TRUE(line[3].empty()) << line[3];
}
