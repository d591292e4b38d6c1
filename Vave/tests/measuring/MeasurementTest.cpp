// Measuring on the contrast loop in the program, on a private X server: the
// framework application and its message loop as the program's start makes
// them, the window shown to a launcher of the test at the sizes users give
// it, the measurement definitions read from a definition database where the
// settings name it, and the mouse driven through the window as a hand
// drives it (HandMouse): a distance is a click on its start and one on its
// end, an ellipse two clicks for its first axis and a third for half its
// second. What is measured is checked three ways: the points the ruler
// took are the image pixels clicked, the value listed with its unit is the
// drawn geometry in the image regions' physical pixel size (0.025 cm), and
// the pixels the image view shows along the clicked line or outline are the
// ruler's, with nothing drawn elsewhere. The definitions come from the
// package's graph fixture with the panel's two items, or, as at a new
// user's first start, from the factory database the build made, found
// through the settings template alone; without a definitions file the
// panel says so.

#include "PanelTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ArchivedLoopSupport.h"
#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "GrabbedPixels.h"
#include "HandMouse.h"
#include "PaintedCellText.h"
#include "RudevUrudev.h"
#include "RulerPointsText.h"
#include "ScopedParamOrder.h"
#include "ScopedVaveArchive.h"
#include "SqliteFileTestSupport.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UGroupParaNode.h"
#include "UImageViewWithZufScreen.h"
#include "ULocalClient.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasFrmFileInterface.h"
#include "UMeasResultView.h"
#include "UMeasView.h"
#include "UMsgManager.h"
#include "UOutliner.h"
#include "UPatientArchives.h"
#include "UPushButtonWithMenu2.h"
#include "UResultViewModel.h"
#include "URuler.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveMeasFuncPanel.h"
#include "UVaveMeasResultView.h"
#include "UVavePresetManager.h"
#include "UVaveStartSettings.h"
#include "UVaveWindow.h"
#include "UVaveWholeTICStudy.h"
#include "UVelmoraVaveApp.h"
#include "UViewConfirmDlg.h"
#include "UViewForZufScreen.h"
#include "UZufMsgLoopTrigger.h"
#include "VaveLauncherSupport.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using vave_launcher_test::TestLauncher;

namespace
{
// A loop of two images side by side, each 140 x 116 pixels once packed, of
// one physical pixel size (centimetres).
constexpr int kRows = 120;
constexpr int kColumns = 300;
constexpr double kPhysicalDelta = 0.025;
constexpr double kMmPerPixel = kPhysicalDelta * 10.0;
const double kPi = std::acos(-1.0);

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs Qt's events, and with them the framework's loop, until the
// condition holds; a bound only a broken program reaches.
bool RunUntil(const std::function<bool()>& condition, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void RunFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QPushButton* ButtonOf(const UVaveMeasResultView* view, const QString& text)
{
    for (QPushButton* button : view->GetFuncPanel()->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Every cell of the table, one row a line, cells separated by "|".
std::string TableText(const QAbstractItemModel& model)
{
    std::string text;
    for (int row = 0; row < model.rowCount(); ++row)
    {
        for (int column = 0; column < model.columnCount(); ++column)
            text += model.data(model.index(row, column)).toString().toStdString() + "|";
        text += "\n";
    }
    return text;
}

// The values the table lists with the unit, in row order (a measurement
// being placed lists its row without a value).
std::vector<double> Values(const QAbstractItemModel& table, const QString& unit)
{
    std::vector<double> values;
    for (int row = 0; row < table.rowCount(); ++row)
    {
        const QString text = table.data(table.index(row, 2)).toString();
        bool number = false;
        const double value = text.endsWith(unit) ? text.chopped(unit.size()).toDouble(&number) : 0.0;
        if (number)
            values.push_back(value);
    }
    return values;
}
const QString kMm = QStringLiteral("mm");
const QString kMm2 = QStringLiteral("mm\u00B2");

// Image pixels along a shape, for the pixel checks: a segment's pixels
// from end to end, an ellipse's outline.
std::vector<QPointF> Segment(QPointF from, QPointF to)
{
    std::vector<QPointF> pixels;
    const int n = int(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y())));
    for (int i = 0; i <= n; ++i)
        pixels.push_back(from + (to - from) * (double(i) / std::max(n, 1)));
    return pixels;
}
std::vector<QPointF> Outline(QPointF centre, double a, double b)
{
    std::vector<QPointF> pixels;
    for (int i = 0; i < 180; ++i)
    {
        const double t = 2 * kPi * i / 180;
        pixels.emplace_back(centre.x() + a * std::cos(t), centre.y() + b * std::sin(t));
    }
    return pixels;
}
double Distance(QPointF p, const std::vector<QPointF>& shape)
{
    double nearest = 1e9;
    for (const QPointF& s : shape)
        nearest = std::min(nearest, std::hypot(p.x() - s.x(), p.y() - s.y()));
    return nearest;
}

// The one measurement button a case presses, and what it draws.
enum class Kind
{
    Distance,
    Ellipse
};

struct MeasuringPanel;

class MeasurementTest : public panel_test::PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteDefinitions());
        const std::string loop = m_Temp.Path() + "/wide.DCM";
        const std::string d = std::to_string(kPhysicalDelta);
        ASSERT_TRUE(vave_test::MakeLoops(
            {{loop,
              {"--rows", std::to_string(kRows), "--columns", std::to_string(kColumns), "--frames", "32",
               "--frame-rate", "16", "--region", "2,2,142,118," + d + "," + d, "--region",
               "152,2,292,118," + d + "," + d}}}));
        ASSERT_TRUE(m_Archive.IsOpen());
        m_nExamId = FileLoopExam(m_Archive, "wide.DCM");
        ASSERT_GE(m_nExamId, 0);
        m_strLoop = loop;
    }
    void TearDown() override
    {
        EndProgram();
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
        PanelTest::TearDown();
    }

    // The definition database the settings name: the measurement package's
    // graph with the two general items the panel starts.
    virtual void WriteDefinitions()
    {
        const std::string db = m_Temp.Path() + "/measdef.db";
        const std::string graph = ReadText(MEAS_DEFINITION_FIXTURE);
        ASSERT_FALSE(graph.empty());
        const CliResult made = RunSqliteCli(
            db, "BEGIN;\n" + graph +
                    "INSERT INTO DAGNodeType VALUES(3711,30,'');\n"
                    "INSERT INTO MeasDAG VALUES(2001,3711);\n"
                    "INSERT INTO MeasOpStd VALUES(3711,'Distance','GEN','B.MOPID.GEN.Distance',-1,-1,1,1,0,'1=0');\n"
                    // Its one result, the distance (output 15) in millimetres (unit 3002).
                    "INSERT INTO DAGNodeType VALUES(6711,20,'');\n"
                    "INSERT INTO MeasDAG VALUES(3711,6711);\n"
                    "INSERT INTO MeasItemStd VALUES(6711,'Dist','GEN','B.MIID.GEN.Distance',0,0,3002,0,0.0,1000.0,'');\n"
                    "INSERT INTO MeasResult VALUES(3711,6711,15,1,1);\n"
                    "INSERT INTO DAGNodeType VALUES(3712,30,'');\n"
                    "INSERT INTO MeasDAG VALUES(2001,3712);\n"
                    "INSERT INTO MeasOpStd VALUES(3712,'Area','GEN','B.MOPID.GEN.AreaEllipse',-1,-1,5,5,0,'1=0');\n"
                    // Its one result, the area (output 10) in square millimetres (unit 2003).
                    "INSERT INTO DAGNodeType VALUES(6712,20,'');\n"
                    "INSERT INTO MeasDAG VALUES(3712,6712);\n"
                    "INSERT INTO MeasItemStd VALUES(6712,'Area','GEN','B.MIID.GEN.AreaEllipse',0,0,2003,0,0.0,100000.0,'');\n"
                    "INSERT INTO MeasResult VALUES(3712,6712,10,1,1);\n"
                    "COMMIT;\n");
        ASSERT_EQ(made.status, 0) << made.output;
        NameDefinitions(db);
    }
    // The test's settings with the definitions file and the programs'
    // layout file named, read afresh; the definitions are loaded anew on
    // their next use.
    void NameDefinitions(const std::string& file)
    {
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        std::ofstream(ini, std::ios::app) << "MeasDefinitionDB=" << file << "\n"
                                          << "LayoutInfo=" << VELMORA_LAYOUT_FILE << "\n";
        BindSettings(ini);
    }
    static void BindSettings(const std::string& ini)
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
    }

    // The program's start: the framework application and its loop, the
    // exam opened, the window shown at the size and given its page by the
    // launcher; with `settle`, done once the opening calculation has closed
    // its progress.
    void StartProgram(QSize size = QSize(1280, 800), bool settle = true)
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
        if (settle)
            ASSERT_NO_FATAL_FAILURE(SettleProgress());
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), RunFor);
    }
    // The calculations' progress closes on the test's clock.
    void SettleProgress()
    {
        ASSERT_TRUE(RunUntil([this] {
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
    // The advanced panel, once a global region is calculated.
    void GoAdvanced()
    {
        ASSERT_NO_FATAL_FAILURE(CalculateGlobal());
        m_pWindow->SetCentreWidget("Advanced", false);
        ASSERT_NO_FATAL_FAILURE(SettleProgress());
        ASSERT_EQ(m_pWindow->GetCentreName(), "Advanced");
    }

    void MeasureOn(const MeasuringPanel& panel, Kind kind);
    void MeasuringStart(const MeasuringPanel& panel);
    void MeasuringEnd(const MeasuringPanel& panel);

    TestLauncher m_Launcher;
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

// One analysis panel's measuring: its Measurement button, the image view
// whose framework screen takes the mouse, its region-type button and its
// Save button.
struct MeasuringPanel
{
    QPushButton* measure;
    UImageViewWithZufScreen* image;
    UPushButtonWithMenu2* regionType;
    QPushButton* save;
    QObject* panel;
};
MeasuringPanel Basic(UVaveWindow& window)
{
    UVaveBasicWidget* basic = window.GetBasicWidget();
    return {basic->GetMeasureButton(), basic->GetPlayerView()->m_pImageView, basic->GetRoiTypeButton(),
            basic->GetSaveButton(), basic};
}
MeasuringPanel Advanced(UVaveWindow& window)
{
    UVaveAdvancedWidget* advanced = window.GetAdvancedWidget();
    return {advanced->GetMeasureButton(), advanced->GetPlayerView()->m_pImageView, advanced->GetRoiTypeButton(),
            advanced->GetSaveButton(), advanced};
}

// The framework layer over the image at an image pixel: what the rulers
// drew there (0 where nothing).
QRgb FrameworkPixel(QPointF pixel)
{
    const std::uint32_t* buffer = RudevUrudev::GetDisplayBuff();
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    if (buffer == nullptr || screen == nullptr)
        return 0;
    const int x = int(std::floor(pixel.x())), y = int(std::floor(pixel.y()));
    if (x < 0 || y < 0 || x >= screen->GetWidth() || y >= screen->GetHeight())
        return 0;
    return buffer[std::size_t(y) * std::size_t(screen->GetWidth()) + std::size_t(x)];
}
// The framework cursor, in image pixels.
QPointF FrameworkCursor()
{
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    return cursor != nullptr ? QPointF(cursor->GetPosiX(), cursor->GetPosiY()) : QPointF(-100, -100);
}
// How many of the pixels near the shape carry the framework's drawing,
// leaving out those near the framework cursor (a measurement that starts
// anew shows its first point there).
int DrawnNear(const std::vector<QPointF>& shape)
{
    int drawn = 0;
    const QPointF cursor = FrameworkCursor();
    for (const QPointF& p : shape)
    {
        if (Distance(p, {cursor}) < 8)
            continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx)
                near = qAlpha(FrameworkPixel(p + QPointF(dx, dy))) != 0;
        drawn += near ? 1 : 0;
    }
    return drawn;
}

void MeasurementTest::MeasuringStart(const MeasuringPanel& panel)
{
    ASSERT_TRUE(panel.regionType->m_bActivated);
    m_pHand->JumpTo(panel.measure->mapTo(m_pWindow.get(), panel.measure->rect().center()));
    m_pHand->Click();
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    EXPECT_FALSE(panel.regionType->m_bActivated);
    UViewForZufScreen* screen = panel.image->GetScreenView();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isActive());
    RunFor(200);
}

void MeasurementTest::MeasuringEnd(const MeasuringPanel& panel)
{
    m_pHand->MoveTo(panel.measure->mapTo(m_pWindow.get(), panel.measure->rect().center()));
    m_pHand->Click();
    RunFor(200);
    EXPECT_FALSE(m_pWindow->GetMeasResultView()->isVisible());
    EXPECT_FALSE(panel.image->GetScreenView()->isActive());
    EXPECT_TRUE(panel.regionType->m_bActivated);
}

// One measurement as a hand makes it, then its checks: the clicked pixels
// taken, the value listed within 1 % of the drawn geometry and painted
// whole with its unit beside its name, the shape drawn where clicked and
// nowhere else, kept while the loop steps, gone with Clear; and the first
// click on the panel's Save after measuring acts.
void MeasurementTest::MeasureOn(const MeasuringPanel& panel, Kind kind)
{
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    QTest::mouseClick(ButtonOf(view, kind == Kind::Distance ? "Distance" : "Area Ellipse"), Qt::LeftButton);
    RunFor(200);
    UImageViewWithZufScreen* image = panel.image;
    const QImage before = image->grab().toImage();
    // The framework cursor stands where the pointer last left the image.
    const QPointF cursorBefore = FrameworkCursor();

    // The measured image is the first (contrast on the left): its pixels
    // are the picture's from (0, 0). Lengths with decimals: a distance of
    // 19.75 mm, an ellipse of 30 mm by 10 mm (235.62 mm²).
    const QPoint a(20, 60), b(99, 60), c(10, 60), d(130, 60), w(70, 80);
    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(image, pixel); };
    std::vector<QPointF> shape;
    double expected = 0;
    QString unit;
    std::vector<QPoint> placed;
    if (kind == Kind::Distance)
    {
        m_pHand->PlaceAt(at(a), HandMouse::Pace::Jump);
        m_pHand->PlaceAt(at(b), HandMouse::Pace::Slow);
        shape = Segment(a, b);
        expected = std::hypot(b.x() - a.x(), b.y() - a.y()) * kMmPerPixel;
        unit = kMm;
        placed = {a, b};
    }
    else
    {
        m_pHand->PlaceAt(at(c), HandMouse::Pace::Slow);
        m_pHand->PlaceAt(at(d), HandMouse::Pace::Drag);
        m_pHand->PlaceAt(at(w), HandMouse::Pace::Slow);
        // The first axis from c to d, half the second the distance of w
        // from it.
        shape = Outline(QPointF(70, 60), 60, 20);
        expected = kPi / 4 * (120 * kMmPerPixel) * (40 * kMmPerPixel);
        unit = kMm2;
        placed = {c, d, w};
    }
    ASSERT_TRUE(RunUntil([&] { return !Values(table, unit).empty(); })) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText(placed));
    const std::vector<double> values = Values(table, unit);
    ASSERT_EQ(values.size(), 1u) << TableText(table);
    EXPECT_NEAR(values[0], expected, 0.01 * expected) << TableText(table);

    // The value is painted whole with its unit in the column the panel
    // gives it, in one row, and its name beside it: read from the table's
    // pixels against the value the geometry gives, to the table's two
    // decimals.
    UMeasResultView* cells = view->findChild<UMeasResultView*>();
    ASSERT_NE(cells, nullptr);
    const QString listed = QString::number(expected, 'f', 2) + unit;
    std::vector<int> rows;
    // The rows take their heights once the events after the value ran.
    EXPECT_TRUE(RunUntil([&] {
        rows = painted_text::RowsShowing(*cells, 2, listed);
        return rows.size() == 1;
    }, 3000)) << painted_text::ColumnReport(*cells, 2, listed) << TableText(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(painted_text::ShowsWhole(*cells, table.index(rows[0], 1), kind == Kind::Distance ? "Dist" : "Area"));

    // Drawn where clicked: the view shows other pixels along the shape,
    // the same ones away from it (apart from the cursors, old and new).
    RunFor(100);
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    const auto grabbed = [&](QPointF pixel) { return image->mapFromScene(pixel + QPointF(0.5, 0.5)); };
    // The ends of the first line, where the ruler puts its marks.
    const std::vector<QPointF> ends{QPointF(placed[0]), QPointF(placed[1])};
    int changedAlong = 0, sampled = 0;
    for (const QPointF& p : shape)
    {
        if (Distance(p, ends) < 6)
            continue;
        const QPoint g = grabbed(p);
        ++sampled;
        changedAlong += PixelsDiffer(before.pixel(g), after.pixel(g)) ? 1 : 0;
    }
    ASSERT_GT(sampled, 20);
    EXPECT_GE(changedAlong, sampled / 4) << changedAlong << " of " << sampled;
    const QPointF cursorAfter = image->mapToScene(image->viewport()->mapFrom(m_pWindow.get(), m_pHand->Position()));
    int changedElsewhere = 0, away = 0;
    const QRectF picture = image->sceneRect();
    for (double y = 2; y < picture.height() - 2; y += 5)
        for (double x = 2; x < picture.width() - 2; x += 5)
        {
            const QPointF p(x, y);
            if (Distance(p, shape) < 12 || UnderCursor(p, cursorBefore) || UnderCursor(p, cursorAfter))
                continue;
            ++away;
            changedElsewhere += PixelsDiffer(before.pixel(grabbed(p)), after.pixel(grabbed(p))) ? 1 : 0;
        }
    ASSERT_GT(away, 100);
    EXPECT_EQ(changedElsewhere, 0) << "of " << away;

    // The loop steps on: the ruler stays.
    const int drawn = DrawnNear(shape);
    EXPECT_GE(drawn, int(shape.size()) / 3);
    UVaveDcmPlayerView* player = dynamic_cast<UVaveDcmPlayerView*>(image->parentWidget());
    ASSERT_NE(player, nullptr);
    player->JumpToFrame(7);
    RunFor(150);
    player->JumpToFrame(8);
    RunFor(150);
    EXPECT_EQ(DrawnNear(shape), drawn);

    // Measuring gives the mouse back at once: the first click on Save acts.
    QSignalSpy saved(panel.panel, SIGNAL(sigOnSave()));
    const bool wired = QObject::disconnect(panel.panel, SIGNAL(sigOnSave()), m_pWindow.get(), SLOT(slotOnSave()));
    m_pHand->MoveTo(panel.save->mapTo(m_pWindow.get(), panel.save->rect().center()), 6);
    m_pHand->Click();
    EXPECT_EQ(saved.count(), 1) << "the click on Save was swallowed";
    if (wired)
        QObject::connect(panel.panel, SIGNAL(sigOnSave()), m_pWindow.get(), SLOT(slotOnSave()));

    // "Clear": the table empties, the ruler goes from the image and the
    // measurement chosen stays.
    const int chosen = view->GetFuncPanel()->GetButtonGroup()->checkedId();
    QPushButton* clear = ButtonOf(view, "Clear");
    ASSERT_NE(clear, nullptr);
    m_pHand->MoveTo(clear->mapTo(m_pWindow.get(), clear->rect().center()), 6);
    m_pHand->Click();
    ASSERT_TRUE(RunUntil([&] { return Values(table, unit).empty(); })) << TableText(table);
    EXPECT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedId(), chosen);
    RunFor(100);
    EXPECT_EQ(DrawnNear(shape), 0);
    QTest::mouseClick(ButtonOf(view, "Distance"), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

// The table of cases: each measurement on each panel, in a window of each
// of two sizes (the image then shown at two scales).
struct WindowCase
{
    const char* name;
    QSize size;
};
class MeasuringWindowTest : public MeasurementTest, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(MeasuringWindowTest, DistancesAndEllipsesAreDrawnWhereClickedAndListedWithTheirUnits)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().size));
    ASSERT_EQ(m_pWindow->GetCentreName(), "Basic");
    for (Kind kind : {Kind::Distance, Kind::Ellipse})
    {
        SCOPED_TRACE(kind == Kind::Distance ? "basic panel, distance" : "basic panel, ellipse");
        ASSERT_NO_FATAL_FAILURE(MeasureOn(Basic(*m_pWindow), kind));
    }
    ASSERT_NO_FATAL_FAILURE(GoAdvanced());
    for (Kind kind : {Kind::Distance, Kind::Ellipse})
    {
        SCOPED_TRACE(kind == Kind::Distance ? "advanced panel, distance" : "advanced panel, ellipse");
        ASSERT_NO_FATAL_FAILURE(MeasureOn(Advanced(*m_pWindow), kind));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MeasuringWindowTest,
                         ::testing::Values(WindowCase{"Small", QSize(1280, 800)},
                                           WindowCase{"FullScreen", QSize(1920, 1080)}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// The end of a distance starts the next one: two distances in a row, the
// second listed under the first; then an ellipse kept with the frame
// through the measurement package's frame file entry: the measurements go,
// and reading the frame's tree brings the ellipse back with its points and
// its area.
TEST_F(MeasurementTest, DistancesFollowEachOtherAndASavedEllipseReopens)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const MeasuringPanel panel = Basic(*m_pWindow);
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    ASSERT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedId(), 0);
    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(panel.image, pixel); };
    m_pHand->PlaceAt(at({20, 30}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({120, 30}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({30, 40}), HandMouse::Pace::Drag);
    m_pHand->PlaceAt(at({30, 90}), HandMouse::Pace::Jump);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).size() == 2; })) << TableText(table);
    EXPECT_NEAR(Values(table, kMm)[0], 100 * kMmPerPixel, 0.01 * 100 * kMmPerPixel) << TableText(table);
    EXPECT_NEAR(Values(table, kMm)[1], 50 * kMmPerPixel, 0.01 * 50 * kMmPerPixel) << TableText(table);
    QTest::mouseClick(ButtonOf(view, "Clear"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).empty(); })) << TableText(table);

    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(200);
    m_pHand->PlaceAt(at({20, 60}), HandMouse::Pace::Jump);
    m_pHand->PlaceAt(at({120, 60}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({70, 80}), HandMouse::Pace::Slow);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm2).size() == 1; })) << TableText(table);
    const double area = kPi / 4 * (100 * kMmPerPixel) * (40 * kMmPerPixel);
    ASSERT_NEAR(Values(table, kMm2)[0], area, 0.01 * area) << TableText(table);
    const std::string drawn = FinishedRulerPoints();
    ASSERT_EQ(drawn, PointsText({{20, 60}, {120, 60}, {70, 80}}));

    UGroupParaNode tree("ImgApplication");
    ASSERT_TRUE(UMeasFrmFileInterface::SaveFrameFile(tree, FILE_TYPE_FRM));
    QTest::mouseClick(ButtonOf(view, "Clear"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm2).empty(); })) << TableText(table);
    ASSERT_EQ(FinishedRulerPoints(), "");
    UMeasFrmFileInterface::LoadFrameFile(tree, m_strLoop.c_str(), FILE_TYPE_FRM);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm2).size() == 1; })) << TableText(table);
    EXPECT_NEAR(Values(table, kMm2)[0], area, 0.01 * area) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), drawn);
    // The reopened ellipse is drawn again.
    EXPECT_GE(DrawnNear(Outline(QPointF(70, 60), 50, 20)), 60);

    QTest::mouseClick(ButtonOf(view, "Distance"), Qt::LeftButton);
    QTest::mouseClick(ButtonOf(view, "Clear"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 0 || Values(table, kMm2).empty(); }));
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

// A new user's first start: beside the program the settings template alone
// (its "%UserBaseDir%" the user data folder there, whose folders the start
// makes) and, of the user data, only what the build makes: the factory
// definition database and layout file.
class FirstStartMeasurementTest : public MeasurementTest
{
protected:
    void WriteDefinitions() override
    {
        const std::string folder = m_Temp.Path();
        m_strFactory = folder + "/UserData/Setting/Factory/Meas/MeasDefinition.db";
        std::filesystem::create_directories(std::filesystem::path(m_strFactory).parent_path());
        std::filesystem::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, m_strFactory);
        std::filesystem::copy_file(VELMORA_LAYOUT_FILE, folder + "/UserData/Setting/Factory/LayoutInfo.ini");
        const std::string ini = folder + "/envconfig.ini";
        std::filesystem::copy_file(VELMORA_SETTINGS_TEMPLATE, ini, std::filesystem::copy_options::overwrite_existing);
        UEnvironmentConfig::OverrideBaseDirForTesting(folder.c_str());
        UEnvironmentConfig::GetInstance()->setMacro();
        BindSettings(ini);
        ASSERT_FALSE(UVaveStartSettings::Check(ini).has_value());
    }
    void TearDown() override
    {
        MeasurementTest::TearDown();
        UEnvironmentConfig::OverrideBaseDirForTesting(nullptr);
        UEnvironmentConfig::GetInstance()->setMacro();
    }
    std::string m_strFactory;
};

// The shipped definitions measure: a distance and an ellipse on the basic
// panel give the loop's lengths in mm and its area in mm², read from the
// user's copy of the factory file, which stays as the build made it.
TEST_F(FirstStartMeasurementTest, TheShippedDefinitionsMeasureDistancesAndEllipseAreas)
{
    const std::vector<unsigned char> factory = ReadBytes(m_strFactory);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    for (Kind kind : {Kind::Distance, Kind::Ellipse})
        ASSERT_NO_FATAL_FAILURE(MeasureOn(Basic(*m_pWindow), kind));
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetDefinitionsFile(),
              m_Temp.Path() + "/UserData/Setting/Meas/MeasDefinition.db");
    EXPECT_EQ(ReadBytes(m_strFactory), factory);
}

// Without the definitions file: Measurement and each measurement button
// tell in a box, in words that show whole, the setting and what is wrong;
// the log line names the file and the item too; and the clicks on the
// image measure nothing.
class MissingDefinitionsMeasurementTest : public MeasurementTest
{
protected:
    void WriteDefinitions() override
    {
        m_strMissing = m_Temp.Path() + "/nowhere/measdef.db";
        NameDefinitions(m_strMissing);
    }
    // The texts of the box over the panel, which is then closed; empty
    // when there is none.
    static QString TakeBox(UVaveMeasResultView* view)
    {
        QString texts;
        for (UViewConfirmDlg* box : view->GetFuncPanel()->findChildren<UViewConfirmDlg*>())
        {
            if (!box->isVisible())
                continue;
            for (const QLabel* label : box->findChildren<QLabel*>())
                texts += label->text() + "\n";
            box->close();
        }
        RunFor(100);
        return texts;
    }
    std::string m_strMissing;
};

TEST_F(MissingDefinitionsMeasurementTest, TheButtonsNameTheSettingTheFileAndTheItem)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const MeasuringPanel panel = Basic(*m_pWindow);
    ScopedCaptureLog log;
    QTest::mouseClick(panel.measure, Qt::LeftButton);
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    ASSERT_NE(view, nullptr);
    RunFor(200);
    const QString told = TakeBox(view);
    for (const QString& part : {QStringLiteral("\"MeasDefinitionDB\""), QStringLiteral("is missing")})
        EXPECT_TRUE(told.contains(part)) << told.toStdString();
    const auto logged = [&log](const std::string& item) {
        for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
            if (line.text.find(item) != std::string::npos)
                return line.text;
        return std::string();
    };
    const std::string line = logged("B.MOPID.GEN.Distance");
    for (const std::string& part : {std::string("\"MeasDefinitionDB\""), m_strMissing})
        EXPECT_NE(line.find(part), std::string::npos) << line;

    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(panel.image, pixel); };
    m_pHand->PlaceAt(at({20, 60}), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(at({100, 60}), HandMouse::Pace::Slow);
    RunFor(300);
    EXPECT_EQ(view->GetModel()->rowCount(), 0) << TableText(*view->GetModel());

    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(100);
    EXPECT_TRUE(TakeBox(view).contains("\"MeasDefinitionDB\""));
    EXPECT_NE(logged("B.MOPID.GEN.AreaEllipse").find(m_strMissing), std::string::npos);
}

// The program started again in the same process, as the launcher's tests
// and a restart after a stop do: a run ended while its opening curve is
// still being calculated, then two runs that each measure on the basic
// panel. What the framework keeps for the whole process (its clip
// rectangles, the large buffer pools they come from) and the engine the
// ended run's calculation still used serve the next run.
TEST_F(MeasurementTest, TheProgramStartsAgainInTheSameProcessAndMeasures)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(QSize(1280, 800), false));
    EndProgram();
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(MeasureOn(Basic(*m_pWindow), Kind::Distance));
        EndProgram();
    }
}
} // namespace
