// Measuring on loops whose pixels are not square, in the program's window
// on a private X server, as a new user's definitions (the factory database)
// and the programs' layout file have it: the window at the sizes users give
// it, on both panels, with the hand's pace and plain clicks of HandMouse.
// On the measured image (the first region, at the picture's corner) lines
// across, down and slanting and ellipses at its left, middle and right are
// each listed within 1 % of the clicked geometry measured with both of the
// loop's deltas: Physical Delta X along a row, Physical Delta Y down a
// column. The ruler takes the pixels clicked and the image view shows it
// there. A loop whose Delta Y is missing or zero lists no distance.

#include "PanelTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ArchivedLoopSupport.h"
#include "BoundedWait.h"
#include "GrabbedPixels.h"
#include "HandMouse.h"
#include "RulerPointsText.h"
#include "ScopedParamOrder.h"
#include "ScopedVaveArchive.h"
#include "UImageViewWithZufScreen.h"
#include "ULocalClient.h"
#include "UMeasDependentGraph.h"
#include "UMsgManager.h"
#include "UPatientArchives.h"
#include "UPushButtonWithMenu2.h"
#include "UResultViewModel.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveMeasFuncPanel.h"
#include "UVaveMeasResultView.h"
#include "UVavePresetManager.h"
#include "UVaveWindow.h"
#include "UVelmoraVaveApp.h"
#include "UViewForZufScreen.h"
#include "UZufMsgLoopTrigger.h"
#include "VaveLauncherSupport.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const double kPixelTestPi = std::acos(-1.0);

// A loop's pixel size in centimetres, as its regions' deltas give it, and
// the window size it is measured at.
struct PixelCase
{
    const char* name;
    double deltaX;
    double deltaY;
    QSize window;
};

// The events of Qt, and with them the framework's loop, for about ms.
void Pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
// Until the condition holds; a bound only a broken program reaches.
bool PumpUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The numbers the result table lists with the unit, row by row.
std::vector<double> Listed(const QAbstractItemModel& table, const QString& unit)
{
    std::vector<double> numbers;
    for (int row = 0; row < table.rowCount(); ++row)
    {
        const QString cell = table.data(table.index(row, 2)).toString();
        bool number = false;
        const double value = cell.endsWith(unit) ? cell.chopped(unit.size()).toDouble(&number) : 0.0;
        if (number)
            numbers.push_back(value);
    }
    return numbers;
}
std::string Cells(const QAbstractItemModel& table)
{
    std::string text;
    for (int row = 0; row < table.rowCount(); ++row)
    {
        for (int column = 0; column < table.columnCount(); ++column)
            text += table.data(table.index(row, column)).toString().toStdString() + "|";
        text += "\n";
    }
    return text;
}

// One measurement as clicked: a line from its first point to its second,
// or an ellipse whose first axis runs from the first point to the second
// and whose third point lies on its second axis.
struct Shape
{
    std::string name;
    bool ellipse;
    std::vector<QPoint> points;
};

// The measured image is 140 x 116 pixels: three columns of shapes, each
// shape inside its column, from the image's left edge to its right. Each
// column has its own ellipse: first axis across, slanting (3 : 4, so that
// the second axis ends on whole pixels) and down.
std::vector<Shape> ShapesAcrossTheImage()
{
    std::vector<Shape> shapes;
    const struct
    {
        std::string place;
        int x;
        std::vector<QPoint> ellipse;
    } columns[] = {{"left", 8, {{8, 88}, {44, 88}, {26, 102}}},
                   {"middle", 52, {{57, 68}, {75, 92}, {54, 89}}},
                   {"right", 96, {{114, 70}, {114, 110}, {128, 90}}}};
    for (const auto& column : columns)
    {
        const int x = column.x;
        shapes.push_back({column.place + " across", false, {{x, 14}, {x + 34, 14}}});
        shapes.push_back({column.place + " down", false, {{x + 4, 22}, {x + 4, 62}}});
        shapes.push_back({column.place + " slanting", false, {{x + 10, 28}, {x + 34, 60}}});
        shapes.push_back({column.place + " ellipse", true, column.ellipse});
    }
    return shapes;
}

// The program over a loop of two images side by side whose regions have
// the deltas a test gives.
class PixelLoopTest : public panel_test::PanelTest
{
protected:
    void TearDown() override
    {
        EndProgram();
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
        PanelTest::TearDown();
    }

    // The loop of two images side by side with both regions' deltas, filed
    // in the archive; the factory definitions and the programs' layout file
    // named by the settings.
    void MakeLoop(const std::string& dx, const std::string& dy)
    {
        m_strLoop = m_Temp.Path() + "/pixels.DCM";
        ASSERT_TRUE(vave_test::MakeLoops({{m_strLoop,
                                           {"--rows", "120", "--columns", "300", "--frames", "32", "--frame-rate",
                                            "16", "--region", "2,2,142,118," + dx + "," + dy, "--region",
                                            "152,2,292,118," + dx + "," + dy}}}));
        ASSERT_TRUE(m_Archive.IsOpen());
        m_nExamId = FileLoopExam(m_Archive, "pixels.DCM");
        ASSERT_GE(m_nExamId, 0);
        const std::string db = m_Temp.Path() + "/measdef.db";
        std::filesystem::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, db,
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        std::ofstream(ini, std::ios::app) << "MeasDefinitionDB=" << db << "\nLayoutInfo=" << VELMORA_LAYOUT_FILE
                                          << "\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
    }

    // The program's start as the launcher makes it, settled once the
    // opening calculation's progress has closed.
    void StartProgram(QSize size)
    {
        ASSERT_TRUE(CreateVelmoraVaveApp(&m_Trigger));
        m_Trigger.SetZufMsgManager(g_pVelmoraVaveApp);
        m_Trigger.Run();
        m_bStarted = true;
        StartFresh();
        Exam()->SetExamPath(QString::fromStdString(m_strLoop));
        Exam()->SetPageOpened(false);
        Exam()->OpenExam({m_strLoop});
        ASSERT_EQ(Exam()->GetFrameCount(), 32);
        UVavePresetManager::GetInstance()->ApplySmoothLevel();
        Exam()->OpenResults();
        const QStringList arguments{"Vave", "KEY", "0", QString::number(m_nExamId), QString::fromStdString(m_strLoop)};
        m_pWindow = std::make_unique<UVaveWindow>(arguments, nullptr);
        UVavePresetManager::GetInstance()->ApplyToWindow(m_pWindow.get());
        const WId id = m_pWindow->winId();
        m_pWindow->resize(size);
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get(), synctest::kMustHappenMs));
        const QString before = m_Launcher.Received();
        m_pWindow->SetLocalClient(new ULocalClient("KEY"), static_cast<qint64>(id));
        ASSERT_TRUE(m_Launcher.WaitFor(before + QStringLiteral("KEY,%1,KEY,WID").arg(static_cast<qint32>(id))));
        m_Launcher.Send("FinishOpenPage");
        ASSERT_TRUE(vave_launcher_test::PumpUntil([this] { return Exam()->IsPageOpened(); }));
        ASSERT_NO_FATAL_FAILURE(Settle());
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), Pump);
    }
    void Settle()
    {
        ASSERT_TRUE(PumpUntil([this] {
            if (UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy())
                whole->WaitForCalc();
            if (UVaveGlobalROIStudy* global = Exam()->GetGlobalStudy())
                global->WaitForCalc();
            Tick();
            return QApplication::activeModalWidget() == nullptr;
        }));
    }
    void EndProgram()
    {
        if (!m_bStarted)
            return;
        m_pHand.reset();
        if (m_pWindow)
            m_pWindow->close();
        m_Trigger.Stop();
        DestroyVelmoraVaveApp();
        m_pWindow.reset();
        UMsgManager::ResetForTesting();
        m_bStarted = false;
    }

    // A plain click on a button of the window, the pointer brought to it.
    void ClickOn(QWidget* button)
    {
        m_pHand->MoveTo(button->mapTo(m_pWindow.get(), button->rect().center()), 6);
        m_pHand->Click();
    }
    QPushButton* ColumnButton(const QString& text) const
    {
        for (QPushButton* button : m_pWindow->GetMeasResultView()->GetFuncPanel()->findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    void MeasurementOn(QPushButton* measure, UImageViewWithZufScreen* image, UPushButtonWithMenu2* regionType);
    void MeasurementOff(QPushButton* measure, UPushButtonWithMenu2* regionType);
    // The shape placed as a hand places it, once its item's button is
    // clicked.
    void Place(UImageViewWithZufScreen* image, const Shape& shape);
    void ClearAll();

    vave_launcher_test::TestLauncher m_Launcher;
    TempFolder m_ArchiveFolder;
    UPatientArchives m_Archive{m_ArchiveFolder.Path().c_str(), true, nullptr};
    ScopedVaveArchive m_ScopedArchive{&m_Archive};
    ScopedParamOrder m_ParamOrder;
    UZufMsgLoopTrigger m_Trigger;
    bool m_bStarted = false;
    int m_nExamId = 0;
    std::string m_strLoop;
    std::unique_ptr<UVaveWindow> m_pWindow;
    std::unique_ptr<HandMouse> m_pHand;
};

class PixelSizeMeasurementTest : public PixelLoopTest, public ::testing::WithParamInterface<PixelCase>
{
protected:
    void SetUp() override
    {
        PixelLoopTest::SetUp();
        const PixelCase& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(MakeLoop(std::to_string(c.deltaX), std::to_string(c.deltaY)));
    }
    // Measurement on, each shape measured, listed and shown, then cleared;
    // measurement off.
    void MeasureShapes(QPushButton* measure, UImageViewWithZufScreen* image, UPushButtonWithMenu2* regionType);
    void MeasureOne(UImageViewWithZufScreen* image, const Shape& shape);
};

// Image pixels along a shape as clicked: a segment from end to end, the
// outline of an ellipse.
std::vector<QPointF> Along(const Shape& shape)
{
    std::vector<QPointF> pixels;
    const QPointF a = shape.points[0], b = shape.points[1];
    if (!shape.ellipse)
    {
        const int n = int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y())));
        for (int i = 0; i <= n; ++i)
            pixels.push_back(a + (b - a) * (double(i) / n));
        return pixels;
    }
    const QPointF centre = (a + b) / 2, u = (b - a) / 2;
    const double length = std::hypot(u.x(), u.y());
    const QPointF normal(-u.y() / length, u.x() / length);
    const QPointF w = QPointF(shape.points[2]) - centre;
    const QPointF v = normal * std::fabs(w.x() * normal.x() + w.y() * normal.y());
    for (int i = 0; i < 120; ++i)
    {
        const double t = 2 * kPixelTestPi * i / 120;
        pixels.push_back(centre + u * std::cos(t) + v * std::sin(t));
    }
    return pixels;
}

// What the table must list for the shape, in mm or mm², worked out from
// the clicked pixels and both deltas: a line's length with each step in
// its axis's delta; an ellipse's area as pi times its half axes in pixels
// (the second the third point's distance from the first axis) times the
// area of one pixel.
double Expected(const Shape& shape, const PixelCase& c)
{
    const double mmX = c.deltaX * 10.0, mmY = c.deltaY * 10.0;
    const QPointF a = shape.points[0], b = shape.points[1];
    if (!shape.ellipse)
        return std::hypot((b.x() - a.x()) * mmX, (b.y() - a.y()) * mmY);
    const QPointF u = (b - a) / 2;
    const double half = std::hypot(u.x(), u.y());
    const QPointF w = QPointF(shape.points[2]) - (a + b) / 2;
    const double other = std::fabs(w.x() * -u.y() + w.y() * u.x()) / half;
    return kPixelTestPi * half * other * mmX * mmY;
}

void PixelLoopTest::Place(UImageViewWithZufScreen* image, const Shape& shape)
{
    QPushButton* item = ColumnButton(shape.ellipse ? "Area Ellipse" : "Distance");
    ASSERT_NE(item, nullptr);
    ClickOn(item);
    Pump(150);
    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(image, pixel); };
    if (shape.ellipse)
    {
        m_pHand->PlaceAt(at(shape.points[0]), HandMouse::Pace::Slow);
        m_pHand->PlaceAt(at(shape.points[1]), HandMouse::Pace::Drag);
        m_pHand->PlaceAt(at(shape.points[2]), HandMouse::Pace::Slow);
    }
    else
    {
        m_pHand->PlaceAt(at(shape.points[0]), HandMouse::Pace::Jump);
        m_pHand->PlaceAt(at(shape.points[1]), HandMouse::Pace::Slow);
    }
}

void PixelLoopTest::ClearAll()
{
    QPushButton* clear = ColumnButton("Clear");
    ASSERT_NE(clear, nullptr);
    ClickOn(clear);
    ASSERT_TRUE(PumpUntil([] { return FinishedRulerPoints().empty(); }));
}

void PixelLoopTest::MeasurementOn(QPushButton* measure, UImageViewWithZufScreen* image,
                                  UPushButtonWithMenu2* regionType)
{
    ASSERT_TRUE(regionType->m_bActivated);
    m_pHand->JumpTo(measure->mapTo(m_pWindow.get(), measure->rect().center()));
    m_pHand->Click();
    ASSERT_NE(m_pWindow->GetMeasResultView(), nullptr);
    ASSERT_TRUE(m_pWindow->GetMeasResultView()->isVisible());
    ASSERT_TRUE(image->GetScreenView()->isActive());
    Pump(200);
}

void PixelLoopTest::MeasurementOff(QPushButton* measure, UPushButtonWithMenu2* regionType)
{
    ClickOn(measure);
    Pump(200);
    EXPECT_FALSE(m_pWindow->GetMeasResultView()->isVisible());
    EXPECT_TRUE(regionType->m_bActivated);
}

void PixelSizeMeasurementTest::MeasureOne(UImageViewWithZufScreen* image, const Shape& shape)
{
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    const QString unit = shape.ellipse ? QStringLiteral("mm\u00B2") : QStringLiteral("mm");
    const QImage before = image->grab().toImage();
    ASSERT_NO_FATAL_FAILURE(Place(image, shape));
    ASSERT_TRUE(PumpUntil([&] { return !Listed(table, unit).empty(); })) << Cells(table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText(shape.points));
    const std::vector<double> listed = Listed(table, unit);
    ASSERT_EQ(listed.size(), 1U) << Cells(table);
    const double expected = Expected(shape, GetParam());
    EXPECT_NEAR(listed[0], expected, 0.01 * expected) << Cells(table);

    // Shown where clicked.
    Pump(100);
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0, sampled = 0;
    for (const QPointF& p : Along(shape))
    {
        bool nearClick = false;
        for (const QPoint& click : shape.points)
            nearClick = nearClick || std::hypot(p.x() - click.x(), p.y() - click.y()) < 6;
        if (nearClick)
            continue;
        const QPoint g = image->mapFromScene(p + QPointF(0.5, 0.5));
        ++sampled;
        changed += PixelsDiffer(before.pixel(g), after.pixel(g)) ? 1 : 0;
    }
    ASSERT_GT(sampled, 15);
    EXPECT_GE(changed, sampled / 4) << changed << " of " << sampled;

    ASSERT_NO_FATAL_FAILURE(ClearAll());
    ASSERT_TRUE(PumpUntil([&] { return Listed(table, unit).empty(); })) << Cells(table);
}

void PixelSizeMeasurementTest::MeasureShapes(QPushButton* measure, UImageViewWithZufScreen* image,
                                             UPushButtonWithMenu2* regionType)
{
    ASSERT_NO_FATAL_FAILURE(MeasurementOn(measure, image, regionType));
    for (const Shape& shape : ShapesAcrossTheImage())
    {
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(MeasureOne(image, shape));
    }
    ASSERT_NO_FATAL_FAILURE(MeasurementOff(measure, regionType));
}

TEST_P(PixelSizeMeasurementTest, LinesAndEllipsesAreListedInBothDeltas)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().window));
    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    {
        SCOPED_TRACE("basic panel");
        ASSERT_NO_FATAL_FAILURE(
            MeasureShapes(basic->GetMeasureButton(), basic->GetPlayerView()->m_pImageView, basic->GetRoiTypeButton()));
    }
    ASSERT_NO_FATAL_FAILURE(CalculateGlobal());
    m_pWindow->SetCentreWidget("Advanced", false);
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_EQ(m_pWindow->GetCentreName(), "Advanced");
    UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
    SCOPED_TRACE("advanced panel");
    ASSERT_NO_FATAL_FAILURE(MeasureShapes(advanced->GetMeasureButton(), advanced->GetPlayerView()->m_pImageView,
                                          advanced->GetRoiTypeButton()));
}

INSTANTIATE_TEST_SUITE_P(
    Loops, PixelSizeMeasurementTest,
    ::testing::Values(PixelCase{"Tall025x040Small", 0.025, 0.040, QSize(1280, 800)},
                      PixelCase{"Tall025x040FullScreen", 0.025, 0.040, QSize(1920, 1080)},
                      PixelCase{"Wide030x018Small", 0.030, 0.018, QSize(1280, 800)},
                      PixelCase{"Wide030x018FullScreen", 0.030, 0.018, QSize(1920, 1080)}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

// A loop whose Delta Y (or Delta X) is missing (read as 0), zero or not a
// number has no length to list: the ruler is drawn, the table lists no
// distance and no area.
struct BrokenDelta
{
    const char* name;
    const char* deltaX;
    const char* deltaY;
};
class BrokenDeltaMeasurementTest : public PixelLoopTest, public ::testing::WithParamInterface<BrokenDelta>
{
protected:
    void SetUp() override
    {
        PixelLoopTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeLoop(GetParam().deltaX, GetParam().deltaY));
    }
};

TEST_P(BrokenDeltaMeasurementTest, NoLengthIsListed)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(QSize(1280, 800)));
    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    UImageViewWithZufScreen* image = basic->GetPlayerView()->m_pImageView;
    ASSERT_NO_FATAL_FAILURE(MeasurementOn(basic->GetMeasureButton(), image, basic->GetRoiTypeButton()));
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    for (const Shape& shape : ShapesAcrossTheImage())
    {
        if (shape.name != "middle down" && shape.name != "middle slanting" && shape.name != "middle ellipse")
            continue;
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(Place(image, shape));
        ASSERT_TRUE(PumpUntil([&] { return FinishedRulerPoints() == PointsText(shape.points); }))
            << FinishedRulerPoints();
        Pump(200);
        EXPECT_TRUE(Listed(table, "mm").empty()) << Cells(table);
        EXPECT_TRUE(Listed(table, QStringLiteral("mm\u00B2")).empty()) << Cells(table);
        ASSERT_NO_FATAL_FAILURE(ClearAll());
    }
    ASSERT_NO_FATAL_FAILURE(MeasurementOff(basic->GetMeasureButton(), basic->GetRoiTypeButton()));
}

INSTANTIATE_TEST_SUITE_P(Loops, BrokenDeltaMeasurementTest,
                         ::testing::Values(BrokenDelta{"DeltaYZero", "0.025", "0"},
                                           BrokenDelta{"DeltaYNotANumber", "0.025", "nan"},
                                           BrokenDelta{"DeltaXZero", "0", "0.04"}),
                         [](const ::testing::TestParamInfo<BrokenDelta>& info) { return info.param.name; });
} // namespace
