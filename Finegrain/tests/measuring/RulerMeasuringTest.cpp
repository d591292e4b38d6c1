// Vessels measured with the measurement package's own rulers in the
// program, on a private X server: the synthetic exam imported and opened as
// the launcher opens it, quality analysis entered, the measurement items
// started from the vessel function panel, and the rulers drawn with the
// mouse on the framework screen over the contrast image (a line is a click
// on its start, a move and a click on its end). The results the package
// lists and the curves it publishes are checked against the exam's truth.

#include "AppConfigSupport.h"
#include "FinegrainQtApp.h"
#include "QaShapes.h"
#include "QaTestSupport.h"
#include "SRCLauncherSupport.h"
#include "ScopedLargeBufPools.h"
#include "SqliteFileTestSupport.h"
#include "SrcExamFixture.h"
#include "SrcProgramRun.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UArchiveToolForDcm.h"
#include "UCursor.h"
#include "UDcmLibraryGuard.h"
#include "UExamFilesInfo.h"
#include "UImageViewWithZufScreen.h"
#include "ULocalClient.h"
#include "UMeasAurelMSCQACurveNotice.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasAurelMSCQAMsgProcessor.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UResultViewModel.h"
#include "USRCAnalysisManager.h"
#include "USRVaveCenterWidget.h"
#include "USRVaveMultiFuncWidget.h"
#include "USRVavePlayerWidget.h"
#include "USRVaveQAFuncPanel.h"
#include "USRVavePushButtonAdv.h"
#include "USRVaveQAImgViewWidget.h"
#include "USRVaveQAPanel.h"
#include "USRVaveQAWidget.h"
#include "USRVaveWindow.h"
#include "UVelmoraMachine.h"
#include "UVelmoraSRCApp.h"
#include "UVelmoraSRCApplication.h"
#include "UViewForZufScreen.h"
#include "URect.h"
#include "UZufMsgLoopTrigger.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using src_launcher_test::BoxAnswer;
using src_launcher_test::ModalBoxAnswers;
using src_launcher_test::TestLauncher;
using namespace src_program_test;

const ::testing::Environment* const kMeasuringEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

struct RulerMeasuring : SrcProgramExam {
    void AddSettings(std::ostream&& settings) override { settings << "MeasDefinitionDB=" << (dir / "measdef.db") << "\n"; }
    void SetUp() override
    {
        SrcProgramExam::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(WriteDefinitions());
    }
    void TearDown() override
    {
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
        SrcProgramExam::TearDown();
    }
    // The definition database the settings name: the measurement package's
    // graph fixture with the quality-analysis ops the panel starts.
    void WriteDefinitions()
    {
        const std::string graph = ReadWholeFile(MEAS_DEFINITION_FIXTURE);
        const std::string rows = ReadWholeFile(std::string(TEST_DATA_DIR) + "/qa-ruler-items.sql");
        ASSERT_FALSE(graph.empty());
        ASSERT_FALSE(rows.empty());
        const CliResult made = RunSqliteCli(dir / "measdef.db", "BEGIN;\n" + graph + rows + "COMMIT;\n");
        ASSERT_EQ(made.status, 0) << made.output;
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
    }
    std::string Query(const std::string& sql) const
    {
        const CliResult result = RunSqliteCli(dir / "db/PatientArchive.db", sql);
        EXPECT_EQ(result.status, 0) << sql << "\n" << result.output;
        return result.output;
    }
    // The "WID" message of the window: the key as given, the window's X11
    // id, the key as a number.
    void ExpectWid(const ProgramRun& run, const QString& before)
    {
        ASSERT_TRUE(
            src_launcher_test::PumpUntil([&] { return launcher->Received().mid(before.size()).contains("WID"); }));
        EXPECT_EQ(launcher->Received().mid(before.size()),
                  QString("007,%1,7,WID").arg(static_cast<qint32>(run.window->winId())));
    }

    // The truth of the analysis plane at a pixel of a frame.
    double PlaneTruth(int frame, const UPoint& p) const
    {
        if (p.GetX() < 0 || p.GetY() < 0 || p.GetX() >= truth["srWidth"].get<int>() ||
            p.GetY() >= truth["srHeight"].get<int>())
            return 0.0;
        double value = 0.0;
        for (const auto& v : truth["vessels"]) {
            const double d = (p.GetX() - v["centre"].get<double>()) / v["width"].get<double>();
            value += v["peak"].get<double>() * std::exp(-0.5 * d * d);
        }
        return value * truth["frameScale"][std::size_t(frame)].get<double>();
    }
    // The density the truth gives the pixels: the per cent at or above the
    // threshold, to one decimal as the analysis gives it.
    float DensityTruth(int frame, const std::vector<UPoint>& pixels) const
    {
        int counted = 0;
        for (const UPoint& p : pixels)
            counted += PlaneTruth(frame, p) >= kDensityThreshold;
        return PluginDensity(counted, int(pixels.size()));
    }
    // A vessel's full width at half maximum in micrometres.
    double WidthTruthUm(const nlohmann::json& vessel) const
    {
        const VMFixture vm = Memory();
        return 2.0 * std::sqrt(2.0 * std::log(2.0)) * vessel["width"].get<double>() * double(vm.sampGap) /
               double(vm.zoomAfterDSC) * 1000.0;
    }


    // The framework cursor, in screen pixels.
    static QPoint FrameworkCursor()
    {
        UAbstractScreen* screen = RudevUrudev::GetScreen();
        UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
        return cursor != nullptr ? QPoint(cursor->GetPosiX(), cursor->GetPosiY()) : QPoint(-1, -1);
    }
    void Send(UViewForZufScreen* screen, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* viewport = screen->viewport();
        QMouseEvent event(type, pointer, viewport->mapToGlobal(pointer), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        PumpFor([] { return false; }, 60);
    }
    // Moves the pointer over the framework screen until the framework
    // cursor, which follows the pointer's moves, is on the pixel.
    bool MovePointerTo(UViewForZufScreen* screen, QPoint target)
    {
        for (int i = 0; i < 40 && FrameworkCursor() != target; ++i) {
            const QPoint now = FrameworkCursor();
            const QPointF wanted = screen->mapFromScene(QPointF(target)) - screen->mapFromScene(QPointF(now));
            QPoint step(int(std::lround(wanted.x())), int(std::lround(wanted.y())));
            if (step.isNull())
                step = QPoint(target.x() > now.x() ? 1 : target.x() < now.x() ? -1 : 0,
                              target.y() > now.y() ? 1 : target.y() < now.y() ? -1 : 0);
            pointer += step;
            Send(screen, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        }
        return FrameworkCursor() == target;
    }
    void Click(UViewForZufScreen* screen)
    {
        Send(screen, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        Send(screen, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
    // A line: the pointer enters the screen, clicks on the start, moves and
    // clicks on the end.
    void DrawLine(UViewForZufScreen* screen, QPoint from, QPoint to)
    {
        pointer = screen->mapFromScene(QPointF(from));
        Send(screen, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        pointer += QPoint(3, 0);
        Send(screen, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(MovePointerTo(screen, from)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click(screen);
        ASSERT_TRUE(MovePointerTo(screen, to)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click(screen);
    }
    QPoint pointer;
};

// Every cell of the table, one row a line, cells separated by "|".
std::string TableText(const QAbstractItemModel& model)
{
    std::string text;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            text += model.data(model.index(row, column)).toString().toStdString() + "|";
        text += "\n";
    }
    return text;
}

QPushButton* ButtonOf(QWidget* panel, const QString& text)
{
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The micrometres a value cell of the row shows ("294um"), or -1 when its
// unit is another.
double CellUm(const QAbstractItemModel& table, int row)
{
    const QString text = table.data(table.index(row, 2)).toString();
    if (!text.endsWith("um"))
        return -1;
    bool number = false;
    const double value = text.chopped(2).toDouble(&number);
    return number ? value : -1;
}

// The width, in samples, of the part of a normalised profile at or above
// half its peak around the peak's sample.
int HalfMaximumSamples(const std::vector<float>& profile, int peak)
{
    int left = peak, right = peak;
    while (left > 0 && profile[std::size_t(left - 1)] >= 0.5f)
        --left;
    while (right + 1 < int(profile.size()) && profile[std::size_t(right + 1)] >= 0.5f)
        ++right;
    return right - left + 1;
}

// The package's publications of result groups (5421) and curve data (26358).
class Publications : public UObject {
public:
    Publications() : UObject(nullptr, 0)
    {
        SubscribeMessage(5421);
        SubscribeMessage(26358);
    }
    ~Publications() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message == 5421) {
            ++groups;
            return;
        }
        const auto* notice = reinterpret_cast<const UMeasAurelMSCQACurveNotice*>(static_cast<std::intptr_t>(msg->LParam));
        if (msg->WParam == 9 && notice != nullptr && notice->kind == UMeasAurelMSCQACurveNotice::kNewCurve &&
            notice->pData != nullptr)
            curves.push_back(*notice->pData);
    }
    int groups = 0;
    std::vector<UMeasAurelMSCQACurveSrcData> curves;
};
} // namespace

// Vessel distance: the function panel starts it, and a line drawn across a
// known vessel gives the vessel's width as the line's result and publishes
// the line's profile, whose peak and half-maximum width are the vessel's.
TEST_F(RulerMeasuring, DISABLED_AVesselDistanceLineGivesTheWidthAndCurveOfTheVessel)
{
    Import();
    ASSERT_FALSE(HasFatalFailure());
    ProgramRun run({"007", "0", QString::number(series), QString::fromStdString(examPath)});
    ASSERT_TRUE(run.created);
    ASSERT_TRUE(run.opened);
    run.Button(1)->click();
    ASSERT_TRUE(src_launcher_test::PumpUntil([&] {
        return dynamic_cast<UVelmoraSRCApplication*>(g_pVelmoraSRCApp->GetVelmoraMachine()->GetVelmoraApplication()) !=
               nullptr;
    }));
    USRVaveQAPanel* qaPanel = run.window->GetMultiFuncWidget()->GetQAPanel();
    ASSERT_NE(qaPanel, nullptr);
    USRVaveQAWidget* qaWidget = run.window->GetCenterWidget()->GetQAWidget();
    ASSERT_NE(qaWidget, nullptr);
    UImageViewWithZufScreen* view = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
    ASSERT_NE(view, nullptr);
    UViewForZufScreen* screen = view->GetScreenView();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isActive());

    // The package's screen points are the plane's plus the image's corner.
    UMeasAurelMSCQAImgInterface* qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    UMeasImgInterface* image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID qaImage = qa->GetAurelMSCQAImgId();
    ASSERT_FALSE(qaImage.IsNull());
    const URect bound = image->GetImgBoundRect(qaImage);
    const auto Screen = [&](int x, int y) { return QPoint(x + bound.Left(), y + bound.Top()); };
    const double umPerPixel = double(qa->GetImgDistanceScale(qaImage)) * 1000.0;
    const int row = truth["srHeight"].get<int>() / 2;
    const QAbstractItemModel& table = *qaPanel->GetModel();

    Publications seen;
    QPushButton* distance = ButtonOf(qaPanel->GetFuncPanel(), "Distance");
    ASSERT_NE(distance, nullptr);
    distance->click();
    PumpFor([] { return false; }, 300);
    ASSERT_TRUE(distance->isChecked());
    ASSERT_EQ(table.rowCount(), 0) << TableText(table);

    // A line across the first vessel, reaching 3.6 widths either side of
    // its centre (the fit wants the profile's tails).
    const auto& vessel = truth["vessels"][0];
    const double fwhm = WidthTruthUm(vessel);
    const int centre = int(std::lround(vessel["centre"].get<double>()));
    const int half = int(std::ceil(3.6 * vessel["width"].get<double>()));
    ASSERT_NO_FATAL_FAILURE(DrawLine(screen, Screen(centre - half, row), Screen(centre + half, row)));
    ASSERT_TRUE(PumpFor([&] { return table.rowCount() == 3; }, 10000)) << TableText(table);
    EXPECT_GT(seen.groups, 0);
    // The line's rows: its largest, smallest and mean width; the largest is
    // the vessel's.
    EXPECT_EQ(table.data(table.index(0, 1)).toString(), "Max") << TableText(table);
    EXPECT_EQ(table.data(table.index(1, 1)).toString(), "Min") << TableText(table);
    EXPECT_EQ(table.data(table.index(2, 1)).toString(), "Mean") << TableText(table);
    EXPECT_NEAR(CellUm(table, 0), fwhm, std::max(0.02 * fwhm, 2.0)) << TableText(table);
    // The ended line ends its item: the button lets go.
    EXPECT_FALSE(distance->isChecked());

    // The line's curve, on the first chart channel, with one fit: its peak
    // lies at the vessel's centre (within one pixel's samples of the line,
    // which is 2 * half pixels long) and its half-maximum width is the
    // vessel's.
    ASSERT_EQ(seen.curves.size(), 1u);
    const UMeasAurelMSCQACurveSrcData& curve = seen.curves.back();
    EXPECT_TRUE(curve.m_bValid);
    EXPECT_EQ(curve.m_nChannel, 0);
    EXPECT_EQ(curve.m_vecFitCurves.size(), 1u);
    ASSERT_GT(curve.m_vecProfile.size(), 2u);
    const int samples = int(curve.m_vecProfile.size());
    const double samplesPerPixel = double(samples - 1) / (2.0 * half);
    ASSERT_GE(curve.m_nMaxIndex, 0);
    ASSERT_LT(curve.m_nMaxIndex, samples);
    EXPECT_NEAR(curve.m_nMaxIndex, (vessel["centre"].get<double>() - (centre - half)) * samplesPerPixel,
                samplesPerPixel);
    EXPECT_FLOAT_EQ(*std::max_element(curve.m_vecProfile.begin(), curve.m_vecProfile.end()), 1.0f);
    EXPECT_FLOAT_EQ(curve.m_vecProfile[std::size_t(curve.m_nMaxIndex)], 1.0f);
    const double curveFwhm = HalfMaximumSamples(curve.m_vecProfile, curve.m_nMaxIndex) / samplesPerPixel * umPerPixel;
    EXPECT_NEAR(curveFwhm, fwhm, std::max(0.02 * fwhm, 2.0));
}

// Vessel density: "VD" starts it, and an ellipse drawn on the wide vessel
// (two clicks for the first axis, a third for half the second) gives the
// density the truth gives the ellipse's pixels.
TEST_F(RulerMeasuring, DISABLED_AVesselDensityEllipseGivesTheDensityOfItsPixels)
{
    Import();
    ASSERT_FALSE(HasFatalFailure());
    ProgramRun run({"007", "0", QString::number(series), QString::fromStdString(examPath)});
    ASSERT_TRUE(run.created);
    ASSERT_TRUE(run.opened);
    run.Button(1)->click();
    ASSERT_TRUE(src_launcher_test::PumpUntil([&] {
        return dynamic_cast<UVelmoraSRCApplication*>(g_pVelmoraSRCApp->GetVelmoraMachine()->GetVelmoraApplication()) !=
               nullptr;
    }));
    USRVaveQAPanel* qaPanel = run.window->GetMultiFuncWidget()->GetQAPanel();
    ASSERT_NE(qaPanel, nullptr);
    UImageViewWithZufScreen* view =
        run.window->GetCenterWidget()->GetQAWidget()->GetImgView()->findChild<UImageViewWithZufScreen*>();
    ASSERT_NE(view, nullptr);
    UViewForZufScreen* screen = view->GetScreenView();
    ASSERT_NE(screen, nullptr);
    UMeasAurelMSCQAImgInterface* qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    const UGUID qaImage = qa->GetAurelMSCQAImgId();
    const URect bound = UMeasImgInterfaceMng::GetInstance()->GetImgInterface()->GetImgBoundRect(qaImage);
    const auto Screen = [&](int x, int y) { return QPoint(x + bound.Left(), y + bound.Top()); };
    const QAbstractItemModel& table = *qaPanel->GetModel();

    QPushButton* density = ButtonOf(qaPanel->GetFuncPanel(), "VD");
    ASSERT_NE(density, nullptr);
    density->click();
    PumpFor([] { return false; }, 300);
    ASSERT_TRUE(density->isChecked());
    // The region's shape: an ellipse.
    qaPanel->GetFuncPanel()->GetROIButton()->SetCurValue("Ellipse");
    qaPanel->GetFuncPanel()->slotOnVDROIChanged(1);
    PumpFor([] { return false; }, 300);
    ASSERT_NO_FATAL_FAILURE(DrawLine(screen, Screen(15, 11), Screen(29, 11)));
    ASSERT_TRUE(MovePointerTo(screen, Screen(22, 4)));
    Click(screen);
    ASSERT_TRUE(PumpFor([&] { return table.rowCount() > 0; }, 10000)) << TableText(table);
    ASSERT_EQ(table.rowCount(), 1) << TableText(table);
    EXPECT_EQ(table.data(table.index(0, 1)).toString(), "VD") << TableText(table);
    const QString text = table.data(table.index(0, 2)).toString();
    ASSERT_TRUE(text.endsWith("%")) << text.toStdString();
    bool number = false;
    const double value = text.chopped(1).toDouble(&number);
    ASSERT_TRUE(number) << text.toStdString();
    const float expected =
        DensityTruth(USRCAnalysisManager::GetInstance()->GetCurFrameIndex(),
                     EllipsePixels({UPoint(15, 11), UPoint(22, 4), UPoint(22, 18), UPoint(29, 11)}));
    EXPECT_GT(expected, 0.0f);
    EXPECT_LT(expected, 100.0f);
    EXPECT_NEAR(value, expected, 0.005) << text.toStdString();
}

// A run of the program leaves the process's storage service unable to file
// a second exam, so each case runs in a program of its own.
TEST(RulerMeasuringCases, PassEachInAFreshProcess)
{
    for (const char* name : {"DISABLED_AVesselDistanceLineGivesTheWidthAndCurveOfTheVessel",
                             "DISABLED_AVesselDensityEllipseGivesTheDensityOfItsPixels"}) {
        SCOPED_TRACE(name);
        std::string output;
        const int status = RunProgram({QCoreApplication::applicationFilePath().toStdString(),
                                       "--gtest_also_run_disabled_tests",
                                       std::string("--gtest_filter=RulerMeasuring.") + name},
                                      output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    }
}
