// Vessels measured with the measurement package's own rulers in the
// program, on a private X server: the synthetic exam imported and opened as
// the launcher opens it, quality analysis entered, the measurement items
// started from the vessel function panel, and the rulers drawn with the
// mouse on the framework screen over the contrast image (a line is a click
// on its start, a move and a click on its end). The results the package
// lists and the curves it publishes are checked against the exam's truth.
// The exam is drawn at eight times the script's lengths: the package's own
// result window, which opens over the image's top left corner with the first
// result, must leave room for the next ruler, as it does on the scanner's
// images.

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
#include "UEllipseDrawer.h"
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
#include "UMeasView.h"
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
#include "URuler.h"
#include "URulerEllipse.h"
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
constexpr int kScale = 8;

// A width as the package gives it, against the truth: within 2 % or 2 µm.
double WidthTolerance(double um)
{
    return std::max(0.02 * um, 2.0);
}

struct RulerMeasuring : SrcProgramExam {
    void AddSettings(std::ostream&& settings) override { settings << "MeasDefinitionDB=" << (dir / "measdef.db") << "\n"; }
    int ExamScale() const override { return kScale; }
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
    // The pointer leaves the framework screen past its left edge, as it
    // does on its way to the function panel: the screen lets it go when the
    // framework cursor would leave the image, and Qt tells the screen it
    // left.
    void LeaveScreen(UViewForZufScreen* screen)
    {
        // Moves to the left until one would take the framework cursor off
        // the image and so leaves it where it was.
        for (int i = 0; i < 400; ++i) {
            const QPoint was = FrameworkCursor();
            pointer += QPoint(-8, 0);
            Send(screen, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
            if (FrameworkCursor() == was)
                break;
        }
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(screen, &leave);
        PumpFor([] { return false; }, 60);
    }
    // The pointer comes back: Qt tells the screen it entered, and the
    // screen takes the pointer again from where it comes in.
    void EnterScreen(UViewForZufScreen* screen)
    {
        QEnterEvent enter(QPointF(0, pointer.y()), QPointF(screen->mapToGlobal(QPoint(0, pointer.y()))),
                          QPointF(screen->mapToGlobal(QPoint(0, pointer.y()))));
        QApplication::sendEvent(screen, &enter);
        PumpFor([] { return false; }, 60);
    }
    // An ellipse: a line for its first axis, then a click at the end of
    // half its second.
    void DrawEllipse(UViewForZufScreen* screen, QPoint from, QPoint to, QPoint side)
    {
        ASSERT_NO_FATAL_FAILURE(DrawLine(screen, from, to));
        ASSERT_TRUE(MovePointerTo(screen, side)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click(screen);
    }

    // The program run with the synthetic exam, quality analysis entered as
    // the window's button enters it, and the QA panel, the framework screen
    // and the QA image's place on it.
    void EnterQA(ProgramRun& run)
    {
        ASSERT_TRUE(run.created);
        ASSERT_TRUE(run.opened);
        run.Button(1)->click();
        ASSERT_TRUE(src_launcher_test::PumpUntil([&] {
            return dynamic_cast<UVelmoraSRCApplication*>(
                       g_pVelmoraSRCApp->GetVelmoraMachine()->GetVelmoraApplication()) != nullptr;
        }));
        qaPanel = run.window->GetMultiFuncWidget()->GetQAPanel();
        ASSERT_NE(qaPanel, nullptr);
        USRVaveQAWidget* qaWidget = run.window->GetCenterWidget()->GetQAWidget();
        ASSERT_NE(qaWidget, nullptr);
        UImageViewWithZufScreen* view = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
        ASSERT_NE(view, nullptr);
        screen = view->GetScreenView();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->isActive());
        // The package's screen points are the plane's plus the image's
        // corner.
        qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
        qaImage = qa->GetAurelMSCQAImgId();
        ASSERT_FALSE(qaImage.IsNull());
        bound = UMeasImgInterfaceMng::GetInstance()->GetImgInterface()->GetImgBoundRect(qaImage);
        table = qaPanel->GetModel();
        ASSERT_NE(table, nullptr);
    }
    QPoint Screen(double x, double y) const
    {
        return QPoint(int(std::lround(x)) + bound.Left(), int(std::lround(y)) + bound.Top());
    }
    // Presses a button of the function panel as the user does and waits
    // for its item to start.
    QPushButton* Start(const QString& caption)
    {
        QPushButton* button = ButtonOf(qaPanel->GetFuncPanel(), caption);
        EXPECT_NE(button, nullptr) << caption.toStdString();
        if (button == nullptr)
            return nullptr;
        button->click();
        PumpFor([] { return false; }, 300);
        EXPECT_TRUE(button->isChecked()) << caption.toStdString();
        return button;
    }
    // The region's shape for the density items: an ellipse.
    void ChooseEllipseRegion()
    {
        qaPanel->GetFuncPanel()->GetROIButton()->SetCurValue("Ellipse");
        qaPanel->GetFuncPanel()->slotOnVDROIChanged(1);
        PumpFor([] { return false; }, 300);
    }
    // A line across a vessel (by its index in the truth), reaching 3.6
    // widths either side of its centre (the fit wants the profile's tails).
    double VesselLeft(int vessel) const
    {
        const auto& v = truth["vessels"][std::size_t(vessel)];
        return std::floor(v["centre"].get<double>() - 3.6 * v["width"].get<double>());
    }
    double VesselRight(int vessel) const
    {
        const auto& v = truth["vessels"][std::size_t(vessel)];
        return std::ceil(v["centre"].get<double>() + 3.6 * v["width"].get<double>());
    }

    QPoint pointer;
    USRVaveQAPanel* qaPanel = nullptr;
    UViewForZufScreen* screen = nullptr;
    UMeasAurelMSCQAImgInterface* qa = nullptr;
    UGUID qaImage;
    URect bound;
    const QAbstractItemModel* table = nullptr;
};

} // namespace


namespace {
// The number a value cell of the row shows before its unit ("294um",
// "55.80%"), or NaN when the cell ends in another unit.
double CellValue(const QAbstractItemModel& table, int row, const QString& unit)
{
    const QString text = table.data(table.index(row, 2)).toString();
    if (!text.endsWith(unit))
        return std::nan("");
    bool number = false;
    const double value = text.chopped(unit.size()).toDouble(&number);
    return number ? value : std::nan("");
}

// The first row from `first` on whose name cell reads `name`; -1 when none.
int RowNamed(const QAbstractItemModel& table, const QString& name, int first = 0)
{
    for (int row = first; row < table.rowCount(); ++row)
        if (table.data(table.index(row, 1)).toString() == name)
            return row;
    return -1;
}

// The four axis ends of an ellipse, as the package hands a region on.
std::vector<UPoint> AxisEnds(const UEllipse& e)
{
    return {e.GetA().GetStart(), e.GetA().GetEnd(), e.GetB().GetStart(), e.GetB().GetEnd()};
}

// The last ellipse ruler the package made.
URulerEllipse* LatestEllipseRuler()
{
    URulerEllipse* latest = nullptr;
    for (URuler* ruler : UMeasView::GetRulerList())
        if (auto* ellipse = dynamic_cast<URulerEllipse*>(ruler))
            latest = ellipse;
    return latest;
}
} // namespace

// Vessel distance: the function panel starts it, and a line drawn across a
// known vessel gives the vessel's width as the line's result and publishes
// the line's profile, whose peak and half-maximum width are the vessel's.
TEST_F(RulerMeasuring, DISABLED_AVesselDistanceLineGivesTheWidthAndCurveOfTheVessel)
{
    Import();
    ASSERT_FALSE(HasFatalFailure());
    ProgramRun run({"007", "0", QString::number(series), QString::fromStdString(examPath)});
    ASSERT_NO_FATAL_FAILURE(EnterQA(run));
    const double umPerPixel = double(qa->GetImgDistanceScale(qaImage)) * 1000.0;
    const int row = truth["srHeight"].get<int>() / 2;

    Publications seen;
    QPushButton* distance = Start("Distance");
    ASSERT_NE(distance, nullptr);
    ASSERT_EQ(table->rowCount(), 0) << TableText(*table);

    const auto& vessel = truth["vessels"][0];
    const double fwhm = WidthTruthUm(vessel);
    const double left = VesselLeft(0), right = VesselRight(0);
    ASSERT_NO_FATAL_FAILURE(DrawLine(screen, Screen(left, row), Screen(right, row)));
    ASSERT_TRUE(PumpFor([&] { return table->rowCount() == 3; }, 10000)) << TableText(*table);
    EXPECT_GT(seen.groups, 0);
    // The line's rows: its largest, smallest and mean width; the largest is
    // the vessel's, and with one vessel the other two are 0.
    EXPECT_EQ(table->data(table->index(0, 1)).toString(), "Max") << TableText(*table);
    EXPECT_EQ(table->data(table->index(1, 1)).toString(), "Min") << TableText(*table);
    EXPECT_EQ(table->data(table->index(2, 1)).toString(), "Mean") << TableText(*table);
    EXPECT_NEAR(CellValue(*table, 0, "um"), fwhm, WidthTolerance(fwhm)) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 1, "um"), 0.0) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 2, "um"), 0.0) << TableText(*table);
    // The ended line ends its item: the button lets go.
    EXPECT_FALSE(distance->isChecked());

    // The line's curve, on the first chart channel, with one fit: its peak
    // lies at the vessel's centre (within one pixel's samples of the line)
    // and its half-maximum width is the vessel's.
    ASSERT_EQ(seen.curves.size(), 1u);
    const UMeasAurelMSCQACurveSrcData& curve = seen.curves.back();
    EXPECT_TRUE(curve.m_bValid);
    EXPECT_EQ(curve.m_nChannel, 0);
    EXPECT_EQ(curve.m_vecFitCurves.size(), 1u);
    ASSERT_GT(curve.m_vecProfile.size(), 2u);
    const int samples = int(curve.m_vecProfile.size());
    const double samplesPerPixel = double(samples - 1) / (right - left);
    ASSERT_GE(curve.m_nMaxIndex, 0);
    ASSERT_LT(curve.m_nMaxIndex, samples);
    EXPECT_NEAR(curve.m_nMaxIndex, (vessel["centre"].get<double>() - left) * samplesPerPixel, samplesPerPixel);
    EXPECT_FLOAT_EQ(*std::max_element(curve.m_vecProfile.begin(), curve.m_vecProfile.end()), 1.0f);
    EXPECT_FLOAT_EQ(curve.m_vecProfile[std::size_t(curve.m_nMaxIndex)], 1.0f);
    const double curveFwhm = HalfMaximumSamples(curve.m_vecProfile, curve.m_nMaxIndex) / samplesPerPixel * umPerPixel;
    EXPECT_NEAR(curveFwhm, fwhm, WidthTolerance(fwhm));
}

// Two vessel distances in one run, as a user measures one vessel after
// another: a line across both vessels gives the wider one's width as its
// largest, the narrower one's as its smallest and their mean; "Distance"
// pressed again and a line across the second vessel alone gives that
// vessel's width in a group of its own, with its own curve, while the first
// group stays as it was.
TEST_F(RulerMeasuring, DISABLED_TwoVesselDistancesInOneRunGiveBothVesselsAndTheSecond)
{
    Import();
    ASSERT_FALSE(HasFatalFailure());
    ProgramRun run({"007", "0", QString::number(series), QString::fromStdString(examPath)});
    ASSERT_NO_FATAL_FAILURE(EnterQA(run));
    const int row = truth["srHeight"].get<int>() / 2;
    const double narrow = WidthTruthUm(truth["vessels"][0]);
    const double wide = WidthTruthUm(truth["vessels"][1]);
    ASSERT_GT(wide, narrow * 1.2);

    Publications seen;
    QPushButton* distance = Start("Distance");
    ASSERT_NE(distance, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawLine(screen, Screen(VesselLeft(0), row), Screen(VesselRight(1), row)));
    ASSERT_TRUE(PumpFor([&] { return table->rowCount() == 3; }, 10000)) << TableText(*table);
    EXPECT_FALSE(distance->isChecked());
    const auto firstGroup = [&] {
        EXPECT_EQ(table->data(table->index(0, 1)).toString(), "Max") << TableText(*table);
        EXPECT_NEAR(CellValue(*table, 0, "um"), wide, WidthTolerance(wide)) << TableText(*table);
        EXPECT_EQ(table->data(table->index(1, 1)).toString(), "Min") << TableText(*table);
        EXPECT_NEAR(CellValue(*table, 1, "um"), narrow, WidthTolerance(narrow)) << TableText(*table);
        EXPECT_EQ(table->data(table->index(2, 1)).toString(), "Mean") << TableText(*table);
        const double mean = (wide + narrow) / 2.0;
        EXPECT_NEAR(CellValue(*table, 2, "um"), mean, WidthTolerance(mean)) << TableText(*table);
    };
    firstGroup();
    ASSERT_EQ(seen.curves.size(), 1u);
    EXPECT_EQ(seen.curves[0].m_vecFitCurves.size(), 2u);
    EXPECT_EQ(seen.curves[0].m_nChannel, 0);

    // The second measurement as the user makes it: the pointer leaves the
    // image for the button, comes back and draws the line where the
    // package's result window leaves the image free.
    ASSERT_NO_FATAL_FAILURE(LeaveScreen(screen));
    // The framework cursor stays at the image's edge, where the pointer
    // left.
    EXPECT_LT(FrameworkCursor().x(), 8);
    distance = Start("Distance");
    ASSERT_NE(distance, nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterScreen(screen));
    ASSERT_NO_FATAL_FAILURE(DrawLine(screen, Screen(VesselLeft(1), row), Screen(VesselRight(1), row)));
    ASSERT_TRUE(PumpFor([&] { return table->rowCount() == 6; }, 10000)) << TableText(*table);
    EXPECT_FALSE(distance->isChecked());
    firstGroup();
    EXPECT_EQ(table->data(table->index(3, 1)).toString(), "Max") << TableText(*table);
    EXPECT_NEAR(CellValue(*table, 3, "um"), wide, WidthTolerance(wide)) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 4, "um"), 0.0) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 5, "um"), 0.0) << TableText(*table);
    // Each line has a channel of its own, and so a curve of its own.
    ASSERT_EQ(seen.curves.size(), 2u);
    EXPECT_TRUE(seen.curves[1].m_bValid);
    EXPECT_EQ(seen.curves[1].m_vecFitCurves.size(), 1u);
    EXPECT_NE(seen.curves[1].m_nChannel, seen.curves[0].m_nChannel);
}

// Vessel density: "VD" starts it, and an ellipse drawn on the wide vessel
// (two clicks for the first axis, a third for half the second) gives the
// density the truth gives the ellipse's pixels.
TEST_F(RulerMeasuring, DISABLED_AVesselDensityEllipseGivesTheDensityOfItsPixels)
{
    Import();
    ASSERT_FALSE(HasFatalFailure());
    ProgramRun run({"007", "0", QString::number(series), QString::fromStdString(examPath)});
    ASSERT_NO_FATAL_FAILURE(EnterQA(run));

    ASSERT_NE(Start("VD"), nullptr);
    ChooseEllipseRegion();
    const int k = kScale;
    ASSERT_NO_FATAL_FAILURE(DrawEllipse(screen, Screen(15 * k, 11 * k), Screen(29 * k, 11 * k), Screen(22 * k, 4 * k)));
    ASSERT_TRUE(PumpFor([&] { return table->rowCount() > 0; }, 10000)) << TableText(*table);
    ASSERT_EQ(table->rowCount(), 1) << TableText(*table);
    EXPECT_EQ(table->data(table->index(0, 1)).toString(), "VD") << TableText(*table);
    const float expected = DensityTruth(
        USRCAnalysisManager::GetInstance()->GetCurFrameIndex(),
        EllipsePixels({UPoint(15 * k, 11 * k), UPoint(22 * k, 4 * k), UPoint(22 * k, 18 * k), UPoint(29 * k, 11 * k)}));
    EXPECT_GT(expected, 0.0f);
    EXPECT_LT(expected, 100.0f);
    EXPECT_NEAR(CellValue(*table, 0, "%"), expected, 0.005) << TableText(*table);
}

// The nested ratio: "VD Ratio-Fix" with an ellipse on the wide vessel. The
// package sets a second ellipse of half the area inside it; the ring
// between the two (p) and the core (c) get the densities the truth gives
// their pixels, their areas, and the two ratios of the densities.
TEST_F(RulerMeasuring, DISABLED_ANestedRatioGivesTheRingAndCoreOfTheEllipse)
{
    Import();
    ASSERT_FALSE(HasFatalFailure());
    ProgramRun run({"007", "0", QString::number(series), QString::fromStdString(examPath)});
    ASSERT_NO_FATAL_FAILURE(EnterQA(run));
    const double mmPerPixel = double(qa->GetImgDistanceScale(qaImage));

    ASSERT_NE(Start("VD Ratio-Fix"), nullptr);
    ChooseEllipseRegion();
    // Wider than the vessel's part above the density threshold, so the ring
    // is thinner in vessel than the core.
    const double centre = truth["vessels"][1]["centre"].get<double>();
    const double sigma = truth["vessels"][1]["width"].get<double>();
    const double y = truth["srHeight"].get<int>() / 2;
    const UPoint a1(int16_t(std::lround(centre - 2.8 * sigma)), int16_t(y));
    const UPoint a2(int16_t(std::lround(centre + 2.8 * sigma)), int16_t(y));
    const UPoint b1(int16_t(std::lround(centre)), int16_t(std::lround(y - 2.0 * sigma)));
    ASSERT_NO_FATAL_FAILURE(DrawEllipse(screen, Screen(a1.GetX(), a1.GetY()), Screen(a2.GetX(), a2.GetY()),
                                        Screen(b1.GetX(), b1.GetY())));
    ASSERT_TRUE(PumpFor([&] { return table->rowCount() >= 6; }, 10000)) << TableText(*table);

    // The two regions as the package keeps them: the drawn ellipse, and one
    // about its centre with half its area.
    URulerEllipse* ruler = LatestEllipseRuler();
    ASSERT_NE(ruler, nullptr);
    auto* drawn = dynamic_cast<UEllipseDrawerBase*>(ruler->GetOutliner(0));
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(ruler->GetShellDrawer(), nullptr);
    UEllipse outer, inner;
    ASSERT_TRUE(drawn->GetEllipse(outer));
    ASSERT_TRUE(ruler->GetShellDrawer()->GetEllipse(inner));
    EXPECT_TRUE((outer.GetA().GetStart() == a1 && outer.GetA().GetEnd() == a2) ||
                (outer.GetA().GetStart() == a2 && outer.GetA().GetEnd() == a1));
    EXPECT_NEAR(outer.BLength(), 4.0 * sigma, 1.5);
    const auto Centre = [](const UEllipse& e) {
        return QPointF((e.GetA().GetStart().GetX() + e.GetA().GetEnd().GetX()) / 2.0,
                       (e.GetA().GetStart().GetY() + e.GetA().GetEnd().GetY()) / 2.0);
    };
    EXPECT_NEAR(Centre(inner).x(), Centre(outer).x(), 1.0);
    EXPECT_NEAR(Centre(inner).y(), Centre(outer).y(), 1.0);
    EXPECT_NEAR(double(inner.ALength()) * inner.BLength() / (double(outer.ALength()) * outer.BLength()), 0.5, 0.03);

    const std::vector<UPoint> core = EllipsePixels(AxisEnds(inner));
    const std::vector<UPoint> ring = Without(EllipsePixels(AxisEnds(outer)), core);
    ASSERT_FALSE(core.empty());
    ASSERT_FALSE(ring.empty());
    const int frame = USRCAnalysisManager::GetInstance()->GetCurFrameIndex();
    const float ringDensity = DensityTruth(frame, ring);
    const float coreDensity = DensityTruth(frame, core);
    ASSERT_GT(coreDensity, ringDensity + 5.0f);
    ASSERT_GT(ringDensity, 0.0f);

    // The areas from the axes, in square millimetres.
    const auto AreaMm2 = [&](const UEllipse& e) {
        return double(e.ALength()) * mmPerPixel * 3.14159265 * double(e.BLength()) * mmPerPixel * 0.25;
    };
    const double outerArea = AreaMm2(outer), coreArea = AreaMm2(inner);
    const auto Area = [&](int row) { return CellValue(*table, row, QString::fromUtf8("mm\u00b2")); };
    const int p = RowNamed(*table, "p-VD"), pArea = RowNamed(*table, "p-Area"), c = RowNamed(*table, "c-VD"),
              cArea = RowNamed(*table, "c-Area"), pc = RowNamed(*table, "VDR(p/c)"),
              cp = RowNamed(*table, "VDR(c/p)");
    ASSERT_TRUE(p >= 0 && pArea >= 0 && c >= 0 && cArea >= 0 && pc >= 0 && cp >= 0) << TableText(*table);
    EXPECT_NEAR(CellValue(*table, p, "%"), ringDensity, 0.005) << TableText(*table);
    EXPECT_NEAR(CellValue(*table, c, "%"), coreDensity, 0.005) << TableText(*table);
    EXPECT_NEAR(Area(pArea), outerArea - coreArea, 0.01 * outerArea) << TableText(*table);
    EXPECT_NEAR(Area(cArea), coreArea, 0.01 * coreArea) << TableText(*table);
    EXPECT_NEAR(table->data(table->index(pc, 2)).toDouble(), ringDensity / coreDensity, 0.006) << TableText(*table);
    EXPECT_NEAR(table->data(table->index(cp, 2)).toDouble(), coreDensity / ringDensity, 0.006) << TableText(*table);
}

// A run of the program leaves the process's storage service unable to file
// a second exam, so each case runs in a program of its own.
TEST(RulerMeasuringCases, PassEachInAFreshProcess)
{
    for (const char* name : {"DISABLED_AVesselDistanceLineGivesTheWidthAndCurveOfTheVessel",
                             "DISABLED_TwoVesselDistancesInOneRunGiveBothVesselsAndTheSecond",
                             "DISABLED_AVesselDensityEllipseGivesTheDensityOfItsPixels",
                             "DISABLED_ANestedRatioGivesTheRingAndCoreOfTheEllipse"}) {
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
