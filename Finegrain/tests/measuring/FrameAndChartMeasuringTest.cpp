// Measurements of the program across a change of frame, and the distance
// picked on the curve chart, driven as the user drives them: the frame
// player's jump, the function panel's buttons, the rulers drawn with the
// mouse on the framework screen over the contrast image and two clicks on
// the chart. A ruler belongs to the frame it was drawn on: when the loop
// shows another frame, the view's rulers go and with them their results and
// curves; a ruler drawn on the new frame measures the new frame.

#include "QaRulerSupport.h"
#include "UMeasResultGroup.h"
#include "UMeasResultItem.h"
#include "USRVaveChart.h"
#include "USRVaveChartView.h"
#include "USRVaveCurveResultView.h"
#include "USRVaveQAResultExportDlg.h"

#include <QCheckBox>
#include <QSettings>
#include <QTest>

namespace qr = qa_ruler_test;

namespace {
namespace fs = std::filesystem;
using src_program_test::ProgramRun;
using src_program_test::PumpFor;

// What the package publishes: each result group (5421) by its group and
// item and how many results it holds, and each curve notice (26358) of the
// chart channel.
class FrameChartPublications : public UObject {
public:
    struct Group {
        int group, item;
        std::size_t results;
        std::string text;
    };
    struct Curve {
        int kind, channel;
        bool valid;
        std::vector<float> profile;
        std::vector<std::vector<float>> fits;
        int maxIndex;
    };
    FrameChartPublications() : UObject(nullptr, 0)
    {
        SubscribeMessage(5421);
        SubscribeMessage(26358);
    }
    ~FrameChartPublications() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message == 5421) {
            const auto* group = reinterpret_cast<const UMeasResultGroup*>(static_cast<std::intptr_t>(msg->LParam));
            if (group == nullptr)
                return;
            // Each result as its item, unit and validity, for the messages.
            std::string text;
            for (const UMeasResultItem& item : group->m_vecItem)
                text += std::to_string(item.GetItemId()) + ":" + std::to_string(item.m_nUnit) + ":" +
                        (item.m_bValid ? "valid " : "invalid ");
            groups.push_back({group->m_nGroupId, group->m_nMeasId, group->m_vecItem.size(), text});
            return;
        }
        const auto* notice =
            reinterpret_cast<const UMeasAurelMSCQACurveNotice*>(static_cast<std::intptr_t>(msg->LParam));
        if ((msg->WParam & 0xFFFF) != 9 || notice == nullptr || notice->pData == nullptr)
            return;
        const UMeasAurelMSCQACurveSrcData& data = *notice->pData;
        curves.push_back({notice->kind, data.m_nChannel, data.m_bValid, data.m_vecProfile, data.m_vecFitCurves,
                          data.m_nMaxIndex});
    }
    std::vector<Group> groups;
    std::vector<Curve> curves;
};

struct FrameAndChartMeasuring : qr::QaRulerExam {
    std::vector<std::string> DefinitionFiles() const override
    {
        return {"qa-ruler-items.sql", "qa-manual-distance-items.sql"};
    }

    // The program opened on the exam with quality analysis entered, and what
    // the cases drive in it.
    void EnterQualityAnalysis()
    {
        Import();
        ASSERT_FALSE(HasFatalFailure());
        run = std::make_unique<ProgramRun>(
            QStringList{"007", "0", QString::number(series), QString::fromStdString(examPath)});
        ASSERT_TRUE(run->created);
        ASSERT_TRUE(run->opened);
        run->Button(1)->click();
        ASSERT_TRUE(src_launcher_test::PumpUntil([&] {
            return dynamic_cast<UVelmoraSRCApplication*>(
                       g_pVelmoraSRCApp->GetVelmoraMachine()->GetVelmoraApplication()) != nullptr;
        }));
        panel = run->window->GetMultiFuncWidget()->GetQAPanel();
        ASSERT_NE(panel, nullptr);
        USRVaveQAWidget* widget = run->window->GetCenterWidget()->GetQAWidget();
        ASSERT_NE(widget, nullptr);
        UImageViewWithZufScreen* view = widget->GetImgView()->findChild<UImageViewWithZufScreen*>();
        ASSERT_NE(view, nullptr);
        screen = view->GetScreenView();
        ASSERT_NE(screen, nullptr);
        curveView = widget->findChild<USRVaveCurveResultView*>();
        ASSERT_NE(curveView, nullptr);
        chartView = curveView->findChild<USRVaveChartView*>();
        ASSERT_NE(chartView, nullptr);
        UMeasAurelMSCQAImgInterface* qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
        qaImage = qa->GetAurelMSCQAImgId();
        ASSERT_FALSE(qaImage.IsNull());
        bound = UMeasImgInterfaceMng::GetInstance()->GetImgInterface()->GetImgBoundRect(qaImage);
        umPerPixel = double(qa->GetImgDistanceScale(qaImage)) * 1000.0;
    }
    void TearDown() override
    {
        run.reset();
        qr::QaRulerExam::TearDown();
    }
    // The package's screen points are the plane's plus the image's corner.
    QPoint Screen(int x, int y) const { return QPoint(x + bound.Left(), y + bound.Top()); }
    const QAbstractItemModel& Table() const { return *panel->GetModel(); }
    int Frame() const { return USRCAnalysisManager::GetInstance()->GetCurFrameIndex(); }
    // The user picks a frame on the player bar.
    void JumpTo(int frame)
    {
        run->window->GetCenterWidget()->GetPlayerWidget()->JumpToFrame(frame, 0);
        PumpFor([] { return false; }, 300);
        ASSERT_EQ(Frame(), frame);
    }

    // The region of the density cases: an ellipse on the wide vessel (two
    // clicks for the first axis, a third for half the second).
    std::vector<UPoint> DensityEllipse() const
    {
        return EllipsePixels({UPoint(15, 11), UPoint(22, 4), UPoint(22, 18), UPoint(29, 11)});
    }
    void DrawDensityEllipse()
    {
        QPushButton* density = qr::ButtonOf(panel->GetFuncPanel(), "VD");
        ASSERT_NE(density, nullptr);
        density->click();
        PumpFor([] { return false; }, 300);
        ASSERT_TRUE(density->isChecked());
        panel->GetFuncPanel()->GetROIButton()->SetCurValue("Ellipse");
        panel->GetFuncPanel()->slotOnVDROIChanged(1);
        PumpFor([] { return false; }, 300);
        ASSERT_NO_FATAL_FAILURE(DrawLine(screen, Screen(15, 11), Screen(29, 11)));
        ASSERT_TRUE(MovePointerTo(screen, Screen(22, 4)));
        Click(screen);
        ASSERT_TRUE(PumpFor([&] { return Table().rowCount() > 0; }, 10000)) << qr::TableText(Table());
    }
    // The per cent the table's density row shows.
    double ListedDensity() const
    {
        EXPECT_EQ(Table().rowCount(), 1) << qr::TableText(Table());
        EXPECT_EQ(Table().data(Table().index(0, 1)).toString(), "VD") << qr::TableText(Table());
        const QString text = Table().data(Table().index(0, 2)).toString();
        bool number = false;
        const double value = text.endsWith("%") ? text.chopped(1).toDouble(&number) : -1.0;
        EXPECT_TRUE(number) << text.toStdString();
        return value;
    }
    // A vessel distance line across the first vessel, 3.6 widths either side
    // of its centre, on the image's middle row.
    void DrawVesselDistanceLine()
    {
        QPushButton* distance = qr::ButtonOf(panel->GetFuncPanel(), "Distance");
        ASSERT_NE(distance, nullptr);
        distance->click();
        PumpFor([] { return false; }, 300);
        ASSERT_TRUE(distance->isChecked());
        const auto& vessel = truth["vessels"][0];
        const int centre = int(std::lround(vessel["centre"].get<double>()));
        lineHalf = int(std::ceil(3.6 * vessel["width"].get<double>()));
        const int row = truth["srHeight"].get<int>() / 2;
        ASSERT_NO_FATAL_FAILURE(DrawLine(screen, Screen(centre - lineHalf, row), Screen(centre + lineHalf, row)));
        ASSERT_TRUE(PumpFor([&] { return Table().rowCount() == 3; }, 10000)) << qr::TableText(Table());
    }
    // The legend box of the chart's first line.
    QCheckBox* FirstLegendBox() const
    {
        for (QCheckBox* box : curveView->findChildren<QCheckBox*>())
            if (box->text() == "Line 1")
                return box;
        return nullptr;
    }

    std::unique_ptr<ProgramRun> run;
    USRVaveQAPanel* panel = nullptr;
    UViewForZufScreen* screen = nullptr;
    USRVaveCurveResultView* curveView = nullptr;
    USRVaveChartView* chartView = nullptr;
    UGUID qaImage;
    URect bound;
    double umPerPixel = 0.0;
    int lineHalf = 0;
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
TEST_F(FrameAndChartMeasuring, DISABLED_ADensityRegionLeavesWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(EnterQualityAnalysis());
    ASSERT_EQ(Frame(), 0);
    FrameChartPublications seen;
    ASSERT_NO_FATAL_FAILURE(DrawDensityEllipse());
    EXPECT_NEAR(ListedDensity(), DensityTruth(0, DensityEllipse()), 0.005);
    ASSERT_FALSE(seen.groups.empty());
    const FrameChartPublications::Group measured = seen.groups.back();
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
    EXPECT_EQ(Table().rowCount(), 0) << qr::TableText(Table());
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
    EXPECT_EQ(Table().rowCount(), 0) << qr::TableText(Table());
    EXPECT_TRUE(seen.groups.empty());
    EXPECT_EQ(UObject::GetDestObj(UMeasAurelMSCQAMsgProcessor::s_nObjectId), processor);
}

// The same region drawn after the user moved to another frame gives that
// frame's density, which differs from the first frame's.
TEST_F(FrameAndChartMeasuring, DISABLED_ADensityRegionDrawnOnAnotherFrameMeasuresThatFrame)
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
TEST_F(FrameAndChartMeasuring, DISABLED_AVesselDistanceLineAndItsCurveLeaveWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(EnterQualityAnalysis());
    FrameChartPublications seen;
    ASSERT_NO_FATAL_FAILURE(DrawVesselDistanceLine());
    ASSERT_EQ(seen.curves.size(), 1u);
    EXPECT_EQ(seen.curves[0].kind, UMeasAurelMSCQACurveNotice::kNewCurve);
    EXPECT_TRUE(seen.curves[0].valid);
    QCheckBox* legend = FirstLegendBox();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isEnabled());
    EXPECT_TRUE(legend->isChecked());
    QPushButton* measure = qr::ButtonOf(panel->GetFuncPanel(), "Curve Measure");
    ASSERT_NE(measure, nullptr);
    EXPECT_TRUE(PumpFor([&] { return measure->isEnabled(); }, 2000));

    seen.curves.clear();
    ASSERT_NO_FATAL_FAILURE(JumpTo(3));
    EXPECT_EQ(Table().rowCount(), 0) << qr::TableText(Table());
    ASSERT_EQ(seen.curves.size(), 1u);
    EXPECT_NE(seen.curves[0].kind, UMeasAurelMSCQACurveNotice::kNewCurve);
    EXPECT_EQ(seen.curves[0].channel, 0);
    EXPECT_FALSE(seen.curves[0].valid);
    EXPECT_TRUE(seen.curves[0].profile.empty());
    EXPECT_FALSE(legend->isEnabled());
    EXPECT_FALSE(legend->isChecked());
    // No curve is left to measure on.
    EXPECT_TRUE(PumpFor([&] { return !measure->isEnabled(); }, 2000));
}

// The distance the user picks on the chart between the half-maximum points
// of the line's fitted curve becomes the line's manual distance: a row of
// its own in the table, in micrometres, holding the picked range truncated,
// which is the vessel's width.
TEST_F(FrameAndChartMeasuring, DISABLED_TheCurveDistancePickedOnTheChartIsListedAsAManualDistance)
{
    ASSERT_NO_FATAL_FAILURE(EnterQualityAnalysis());
    FrameChartPublications seen;
    ASSERT_NO_FATAL_FAILURE(DrawVesselDistanceLine());
    ASSERT_EQ(seen.curves.size(), 1u);
    const FrameChartPublications::Curve& curve = seen.curves[0];
    ASSERT_EQ(curve.fits.size(), 1u);
    ASSERT_GT(curve.profile.size(), 2u);
    const std::vector<float>& fit = curve.fits[0];
    int peak = int(std::max_element(fit.begin(), fit.end()) - fit.begin());
    const auto [from, to] = HalfMaximumCrossings(fit, peak);
    // The chart's axis counts the curve's samples.
    const double samplesPerPixel = double(curve.profile.size() - 1) / (2.0 * lineHalf);
    const double fwhm = WidthTruthUm(truth["vessels"][0]);

    // "Curve Measure" is usable once the chart holds a curve.
    QPushButton* measure = qr::ButtonOf(panel->GetFuncPanel(), "Curve Measure");
    ASSERT_NE(measure, nullptr);
    ASSERT_TRUE(PumpFor([&] { return measure->isEnabled(); }, 2000));
    QTest::mouseClick(measure, Qt::LeftButton);
    PumpFor([] { return false; }, 100);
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
    ASSERT_TRUE(PumpFor([&] { return Table().rowCount() == 4; }, 5000)) << qr::TableText(Table());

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
    const auto DistRow = [&] {
        for (int r = 0; r < Table().rowCount(); ++r)
            if (Table().data(Table().index(r, 1)).toString() == "Dist")
                return r;
        return -1;
    };
    ASSERT_GE(DistRow(), 0) << qr::TableText(Table());
    // The table takes the groups through the GUI thread's queue: the row
    // comes with the controller and its value with the result after it.
    PumpFor([&] { return qr::CellUm(Table(), DistRow()) == double(picked); }, 3000);
    std::string published;
    for (const auto& group : seen.groups)
        published += std::to_string(group.group) + "/" + std::to_string(group.item) + ": " + group.text + "\n";
    EXPECT_EQ(qr::CellUm(Table(), DistRow()), double(picked)) << qr::TableText(Table()) << published;
    // The line's own rows stay.
    EXPECT_EQ(Table().data(Table().index(0, 1)).toString(), "Max") << qr::TableText(Table());

    // The export the user asks for with "Export" and the measurement data
    // ticked: the spreadsheet's manual distance block holds the picked
    // range on the distance's channel.
    const fs::path target = dir / "export";
    fs::create_directories(target);
    {
        QSettings settings(USRVaveQAResultExportDlg::SettingFilePath(), QSettings::IniFormat);
        settings.setValue("Export/Path", QString::fromStdString(target.string()));
        settings.setValue("Export/ExportScreenShot", false);
        settings.setValue("Export/ExportMeasResult", true);
    }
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
    const auto title = std::find(lines.begin(), lines.end(), "Distance(Manual#01)");
    ASSERT_NE(title, lines.end()) << ReadWholeFile(sheets[0].string());
    ASSERT_GE(lines.end() - title, 3);
    EXPECT_EQ(title[1].rfind(",Dist(", 0), 0u) << title[1];
    const std::string channel = Table().data(Table().index(DistRow(), 0)).toString().toStdString();
    EXPECT_EQ(title[2], channel + "," + std::to_string(picked)) << ReadWholeFile(sheets[0].string());
}

// A run of the program leaves the process's storage service unable to file
// a second exam, so each case runs in a program of its own.
TEST(FrameAndChartMeasuringCases, PassEachInAFreshProcess)
{
    for (const char* name : {"DISABLED_ADensityRegionLeavesWithItsFrame",
                             "DISABLED_ADensityRegionDrawnOnAnotherFrameMeasuresThatFrame",
                             "DISABLED_AVesselDistanceLineAndItsCurveLeaveWithItsFrame",
                             "DISABLED_TheCurveDistancePickedOnTheChartIsListedAsAManualDistance"}) {
        SCOPED_TRACE(name);
        std::string output;
        const int status = RunProgram(
            {QCoreApplication::applicationFilePath().toStdString(), "--gtest_also_run_disabled_tests",
             std::string("--gtest_filter=FrameAndChartMeasuring.") + name},
            output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    }
}
