// The contrast program's analysis from first to last, as a user and the
// launcher run it, on a private X server: a two-second loop of a known
// bolus opened as the program opens an exam item; the launcher's
// "FinishOpenPage"; a global rectangle drawn and calculated on the basic
// panel and three local regions on the advanced one, with Qt's test
// library; "Destroy" answered by saving from the close prompt; then a
// second run that opens the saved ".CER" item and shows its results. The
// restored curves and the sheet's sixteen values per region are the numpy
// reference's, run on pydicom's pixels of the loop.

#include "PanelTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ArchivedLoopSupport.h"
#include "RegionCurveSupport.h"
#include "ScopedParamOrder.h"
#include "ScopedVaveArchive.h"
#include "UPatientArchives.h"
#include "UPushButtonWithMenu2.h"
#include "URoiView.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveWholeTICStudy.h"
#include "UVaveWindow.h"
#include "UViewMenu.h"
#include "VaveLauncherSupport.h"
#include "VavePrivateInfoSupport.h"
#include "VaveProgramStart.h"
#include "ZuzudadoDOParamImgType.h"

#include <QAction>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;
using vave_launcher_test::TestLauncher;

namespace
{
// One local region as it was drawn: its shape, its corners in the local
// scene, and what the first run computed over it.
struct DrawnRegion
{
    int shape;
    QPointF from, to;
    std::vector<UPoint> pixels;
};

// What the reference gives for one region.
struct RegionReference
{
    std::vector<double> curve;
    vave_region_test::ReferenceFit fit;
};

// A region drawn with the mouse in a region view, at scene points: Qt's
// test library presses and releases; the drag between is the moves a
// held button sends. The corners become the scene points of the pixels the
// pointer was on, inside the scene, as the view reports them.
void DragInView(QGraphicsView* view, QPointF& from, QPointF& to)
{
    QWidget* viewport = view->viewport();
    QApplication::processEvents();
    auto move = [&](QPointF scenePoint) {
        const QPoint at = view->mapFromScene(scenePoint);
        QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, view->mapFromScene(from));
    move(from);
    move((from + to) / 2);
    move(to);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, view->mapFromScene(to));
    const QRectF bounds = view->scene()->sceneRect();
    auto reported = [&](QPointF scenePoint) {
        const QPointF at = view->mapToScene(view->mapFromScene(scenePoint));
        return QPointF(std::clamp(at.x(), bounds.left(), bounds.right()),
                       std::clamp(at.y(), bounds.top(), bounds.bottom()));
    };
    from = reported(from);
    to = reported(to);
}

class EndToEndTest : public panel_test::PanelTest
{
protected:
    // Thirty-two frames in two seconds.
    const char* LoopFrameRate() const override { return "16"; }

    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(m_Archive.IsOpen());
        // The archive's items end in ".DCM"; a result item names its loop so.
        std::filesystem::rename(m_Temp.Path() + "/loop.dcm", m_Temp.Path() + "/loop.DCM");
        m_nExamId = FileLoopExam(m_Archive, "loop.DCM");
        ASSERT_GE(m_nExamId, 0);
    }
    void TearDown() override
    {
        m_pWindow.reset();
        PanelTest::TearDown();
    }

    std::string Loop() const { return m_Temp.Path() + "/loop.DCM"; }
    std::string Result() const { return m_Temp.Path() + "/loop-RESULT_1.CER"; }

    // Opens the item as the program's start does, with a fresh engine, and
    // shows the window to the test's launcher until it has its page.
    void Run(const std::string& item)
    {
        m_pWindow.reset();
        StartFresh();
        ASSERT_NO_FATAL_FAILURE(vave_launcher_test::StartAsLauncherGives(m_Launcher, m_pWindow, item, m_nExamId, 32));
    }
    // Runs the main loop's period until the condition holds; a bound only a
    // broken window reaches.
    bool TickUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 5000 && !condition(); ++i)
        {
            for (int index = 1; index <= 12; ++index)
                if (UVaveLocalROIStudy* study = Exam()->FindLocalStudy(index))
                    study->WaitForCalc();
            Tick(20);
            QCoreApplication::processEvents();
        }
        return condition();
    }

    // The reference's inputs, taken while the first run's exam is open:
    // pydicom's frames of both image regions side by side, the exam's
    // conversion and the tracked offsets of each frame.
    void PrepareReference()
    {
        const std::string folder = m_Temp.Path();
        const std::string frames =
            vave_test::ExpectedRgbFrames(Loop(), folder + "/frames.raw", {"2,2,42,40", "52,2,92,40"});
        ASSERT_EQ(frames.size(), size_t(32) * Exam()->GetFrameWidth() * Exam()->GetFrameHeight() * 3);
        ContrastImageInfo info = Exam()->GetWholeTicStudy()->MakeImageInfo();
        info.nFrameHeight = Exam()->GetFrameHeight();
        m_fRate = info.fFrameRate;
        m_fThreshold = (*m_pEngine)->GetTicArrivalThreshold();
        const std::string json = folder + "/private.json";
        vave_analysis_test::WritePrivateJson(json, info.PrivateInfo);
        m_FrameArgs = vave_analysis_test::ReferenceFrameArgs(json, info.nConversionMode, folder + "/frames.raw", info);
        m_strOffsets = folder + "/offsets.txt";
        std::ofstream out(m_strOffsets);
        for (int32_t f = 0; f < 32; ++f)
        {
            int16_t dx = 0, dy = 0;
            UVaveAnalyseProcMng::GetInstance()->GetTrackOffset(0, f, dx, dy);
            out << dx << " " << dy << "\n";
        }
    }
    RegionReference ReferenceOf(const DrawnRegion& region)
    {
        RegionReference out;
        const std::string pixelFile = m_Temp.Path() + "/pixels.txt";
        {
            std::ofstream pixels(pixelFile);
            for (const UPoint& p : region.pixels)
                pixels << p.GetX() << " " << p.GetY() << "\n";
        }
        std::vector<std::string> args = m_FrameArgs;
        args.insert(args.begin(), "roi-tic");
        args.insert(args.end(), {"--pixels", pixelFile, "--offsets", m_strOffsets});
        out.curve = vave_analysis_test::Reference(args);
        std::vector<float> curve(out.curve.begin(), out.curve.end());
        const std::string curveFile = m_Temp.Path() + "/curve.txt";
        vave_region_test::WriteCurve(curveFile, curve);
        const std::vector<std::vector<double>> fitted = vave_region_test::ReferenceBatch(
            m_Temp.Path(),
            {vave_region_test::FitCommand(curveFile, m_fRate, m_fThreshold, 0, int32_t(curve.size()) - 1)});
        if (fitted.size() == 1)
            out.fit = vave_region_test::ParseReferenceFit(fitted[0]);
        return out;
    }
    // The region's area in square units of the loop's pixel size (0.1).
    static float DrawnArea(const DrawnRegion& region)
    {
        const float p = 0.1F;
        const double w = std::fabs(region.to.x() - region.from.x());
        const double h = std::fabs(region.to.y() - region.from.y());
        if (region.shape == 1)
            return float(w * p) * 3.1415925F * float(h * p) * 0.25F;
        return float(h * p) * float(w * p);
    }

    ScopedParamOrder m_ParamOrder;
    TestLauncher m_Launcher;
    TempFolder m_ArchiveFolder;
    UPatientArchives m_Archive{m_ArchiveFolder.Path().c_str(), true, nullptr};
    ScopedVaveArchive m_ScopedArchive{&m_Archive};
    int m_nExamId = 0;
    std::unique_ptr<UVaveWindow> m_pWindow;
    std::vector<std::string> m_FrameArgs;
    std::string m_strOffsets;
    float m_fRate = 0;
    float m_fThreshold = 0;
};

TEST_F(EndToEndTest, AnalysedSavedClosedAndRestoredEqualsTheReference)
{
    // ---- The first run: draw, calculate, save from the close prompt. ----
    ASSERT_NO_FATAL_FAILURE(Run(Loop()));
    EXPECT_EQ(m_pWindow->GetCentreName(), "Basic");
    // The page is shown: the whole-loop curve is calculated first.
    ASSERT_NE(Exam()->GetWholeTicStudy(), nullptr);
    Exam()->GetWholeTicStudy()->WaitForCalc();
    // The user draws once the progress has closed.
    ASSERT_TRUE(TickUntil([this] {
        return m_pWindow->GetBasicWidget()->GetTICView()->GetChart()->GetRawSeries(0) != nullptr &&
               QApplication::activeModalWidget() == nullptr;
    }));
    // The loop's own curve leaves nothing to save.
    EXPECT_FALSE(m_pWindow->IsRemindSave());

    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    QPointF globalFrom(2, 2), globalTo(38, 36);
    ASSERT_NO_FATAL_FAILURE(DragInView(basic->GetPlayerView()->GetRoiViews().front(), globalFrom, globalTo));
    ASSERT_EQ(basic->GetPlayerView()->GetRoiRecords().size(), 1U);
    QTest::mouseClick(basic->GetCalcButton(), Qt::LeftButton);
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    Exam()->GetGlobalStudy()->WaitForCalc();
    // A calculated global region moves the window to the advanced panel.
    ASSERT_TRUE(TickUntil([this] {
        return m_pWindow->GetCentreName() == "Advanced" && QApplication::activeModalWidget() == nullptr;
    }));

    UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
    QGraphicsView* local = advanced->GetPlayerView()->GetRoiViews().front();
    // The local regions are drawn inside the global one.
    EXPECT_EQ(local->scene()->sceneRect(), QRectF(2, 2, 36, 34));
    // Inside the global box (2, 2, 36, 34) around the loop's disc, each
    // side above the 30 pixels a region needs and each press outside the
    // regions drawn before: an ellipse (the local default), a rectangle
    // from the shape menu drawn up and left, another ellipse drawn down and
    // left.
    std::vector<DrawnRegion> drawn = {
        {1, {2.2, 2.2}, {34, 34}, {}}, {0, {37.8, 35.8}, {6, 5}, {}}, {1, {37.8, 2.1}, {5, 35.6}, {}}};
    for (DrawnRegion& region : drawn)
    {
        if (region.shape != advanced->GetLocalRoiType())
            advanced->GetRoiTypeButton()->GetMenu()->actions().at(region.shape)->trigger();
        ASSERT_EQ(advanced->GetLocalRoiType(), region.shape);
        ASSERT_NO_FATAL_FAILURE(DragInView(local, region.from, region.to));
    }
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 3U);
    QSignalSpy done(advanced->GetPlayerView(), &UVaveDcmPlayerView::sigUpdateCalcResultInAdvanced);
    QTest::mouseClick(advanced->GetCalcButton(), Qt::LeftButton);
    ASSERT_TRUE(TickUntil([&] { return done.count() > 0 && QApplication::activeModalWidget() == nullptr; }));
    for (int index = 1; index <= 3; ++index)
    {
        const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(index);
        ASSERT_NE(study, nullptr) << index;
        ASSERT_TRUE(study->IsCalculated()) << index;
        EXPECT_EQ(study->GetShapeType(), drawn[size_t(index - 1)].shape) << index;
        drawn[size_t(index - 1)].pixels = study->GetRoiPoints();
        ASSERT_FALSE(drawn[size_t(index - 1)].pixels.empty()) << index;
    }
    ASSERT_NO_FATAL_FAILURE(PrepareReference());
    ASSERT_TRUE(m_pWindow->IsRemindSave());

    // The launcher closes the tab: "Yes" to the prompt, a name, saved.
    {
        ModalBoxAnswers answers(std::vector<BoxAnswer>{{1}, {1, "Liver"}});
        const QString before = m_Launcher.Received();
        m_Launcher.Send("Destroy");
        const QString expected = before + QStringLiteral("SaveAs,KEY,%1,Liver,%2KEY,CAN_DESTROY")
                                              .arg(QString::fromStdString(Result()))
                                              .arg(m_nExamId);
        EXPECT_TRUE(m_Launcher.WaitFor(expected)) << m_Launcher.Received().mid(before.size()).toStdString();
        EXPECT_EQ(answers.Answered(), 2);
    }
    EXPECT_FALSE(m_pWindow->IsRemindSave());
    EXPECT_EQ(Sql(m_Archive.GetDBFilePath(),
                  "SELECT TAG_SeriesIndex, TAG_ResultName FROM ExamFilesTable WHERE TAG_FileName = "
                  "'loop-RESULT_1.CER';"),
              std::to_string(m_nExamId) + "|Liver\n");

    // ---- The second run: the result item restores the analysis. ----
    ASSERT_NO_FATAL_FAILURE(Run(Result()));
    EXPECT_EQ(m_pWindow->GetCentreName(), "Advanced");
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    ASSERT_EQ(Exam()->GetLocalStudyCount(), 3U);
    advanced = m_pWindow->GetAdvancedWidget();
    const UVaveTrendChart* chart = advanced->GetTICView()->GetChart();
    const UVaveSheetView* sheet = advanced->GetSheetView();
    ASSERT_EQ(sheet->GetParamNames().size(), VaveParamKeys.size());
    std::map<int32_t, int32_t> slotOfType;
    for (const vave_region_test::ParamSlot& slot : vave_region_test::StudyParamSlots())
        slotOfType[slot.type] = slot.at;

    for (int index = 1; index <= 3; ++index)
    {
        SCOPED_TRACE(testing::Message() << "region " << index);
        const DrawnRegion& region = drawn[size_t(index - 1)];
        const UVaveLocalROIStudy* study = Exam()->FindLocalStudy(index);
        ASSERT_NE(study, nullptr);
        EXPECT_EQ(study->GetRoiPoints().size(), region.pixels.size());
        const RegionReference reference = ReferenceOf(region);
        int32_t length = 0;
        const float* tic = study->GetTIC(length);
        ASSERT_EQ(size_t(length), reference.curve.size());
        ASSERT_EQ(size_t(length), reference.fit.fitted.size());
        const float* fitted = study->GetFittedTIC(length);

        // The curves as the chart shows them, over time in seconds.
        ASSERT_NE(chart->GetRawSeries(index), nullptr);
        ASSERT_NE(chart->GetFitSeries(index), nullptr);
        const QVector<QPointF> raw = chart->GetRawSeries(index)->pointsVector();
        const QVector<QPointF> fit = chart->GetFitSeries(index)->pointsVector();
        ASSERT_EQ(raw.size(), length);
        ASSERT_EQ(fit.size(), length);
        for (int32_t i = 0; i < length; ++i)
        {
            const double want = reference.curve[size_t(i)];
            const double wantFit = reference.fit.fitted[size_t(i)];
            EXPECT_NEAR(tic[i], want, 1e-5 * std::max(1.0, std::fabs(want))) << "frame " << i;
            EXPECT_NEAR(raw[i].y(), want, 1e-5 * std::max(1.0, std::fabs(want))) << "frame " << i;
            EXPECT_NEAR(fitted[i], wantFit, 1e-4 + 1e-5 * std::fabs(wantFit)) << "frame " << i;
            EXPECT_NEAR(fit[i].y(), wantFit, 1e-4 + 1e-5 * std::fabs(wantFit)) << "frame " << i;
            EXPECT_NEAR(raw[i].x(), i / double(m_fRate), 1e-9) << "frame " << i;
        }
        const vave_region_test::ParamsCompared compared =
            vave_region_test::ExpectParamsMatch(vave_region_test::StudyParamBlock(*study), reference.fit);
        EXPECT_GE(compared.derived, 8U);
        EXPECT_NEAR(study->GetParamValue(PARAM_IMG_AREA), DrawnArea(region), 1e-4 * DrawnArea(region));

        // The sheet's row: the region's sixteen values, two decimals, "NA"
        // where the reference found none. Values whose frames lie near a
        // tie of the reference are left out, as above.
        const int row = index - 1;
        ASSERT_FALSE(sheet->isRowHidden(row));
        ASSERT_NE(sheet->item(row, 1), nullptr);
        EXPECT_EQ(sheet->item(row, 1)->text(), QStringLiteral("ROI %1").arg(index));
        const vave_region_test::ReferenceFit& ref = reference.fit;
        const int32_t tied = (ref.tieA ? vave_region_test::kOnA : 0) | (ref.tieP ? vave_region_test::kOnP : 0) |
                             (ref.tieE ? vave_region_test::kOnE : 0) | (ref.tieJ ? vave_region_test::kOnJ : 0);
        std::map<int32_t, int32_t> framesOfSlot;
        for (const vave_region_test::ParamSpec& spec : vave_region_test::FitParamSpecs())
            framesOfSlot[spec.index] = spec.frames;
        size_t checked = 0;
        for (size_t column = 0; column < sheet->GetParamNames().size(); ++column)
        {
            const QString name = sheet->GetParamNames()[column];
            SCOPED_TRACE(name.toStdString());
            const auto type = VaveParamKeyTypes.find(name.toStdString());
            ASSERT_NE(type, VaveParamKeyTypes.end());
            double want = 0;
            if (type->second == PARAM_IMG_AREA)
            {
                want = DrawnArea(region);
            }
            else
            {
                ASSERT_EQ(slotOfType.count(type->second), 1U);
                const int32_t slot = slotOfType[type->second];
                if ((framesOfSlot[slot] & tied) != 0)
                    continue;
                want = ref.params[size_t(slot)];
            }
            const QTableWidgetItem* cell = sheet->item(row, int(column) + 2);
            ASSERT_NE(cell, nullptr);
            if (want < 0)
            {
                EXPECT_EQ(cell->text(), "NA");
            }
            else
            {
                bool number = false;
                const double shown = cell->text().toDouble(&number);
                EXPECT_TRUE(number) << cell->text().toStdString();
                EXPECT_NEAR(shown, want, 0.005 + 1e-4 * std::fabs(want)) << cell->text().toStdString();
            }
            ++checked;
        }
        EXPECT_GE(checked, 9U);
    }
}
} // namespace
