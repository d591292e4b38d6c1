// Measuring on the contrast loop in the program, on a private X server: the
// framework application and its message loop as the program's start makes
// them, the window shown to a launcher of the test, the measurement
// definitions read from a definition database where the settings name it,
// and the mouse moved and clicked over the framework screen that lies over
// the image while measuring (a distance is a click on its start and one on
// its end). The screen's pixels are the image's, whose regions share one
// physical pixel size: a distance of 100 pixels is that size (centimetres)
// times 100 times 10 millimetres. The definitions come from the package's
// graph fixture with the panel's two items, or, as at a new user's first
// start, from the factory database the build made, found through the
// settings template alone; without a definitions file the panel says so.

#include "PanelTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ArchivedLoopSupport.h"
#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "RudevUrudev.h"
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
#include "UMeasView.h"
#include "UMeasResultView.h"
#include "UMsgManager.h"
#include "UOutliner.h"
#include "UPatientArchives.h"
#include "UPushButtonWithMenu2.h"
#include "URuler.h"
#include "UResultViewModel.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveMeasFuncPanel.h"
#include "UVaveMeasResultView.h"
#include "UVavePresetManager.h"
#include "UVaveStartSettings.h"
#include "UVaveWindow.h"
#include "UVelmoraVaveApp.h"
#include "UViewConfirmDlg.h"
#include "UViewForZufScreen.h"
#include "UZufMsgLoopTrigger.h"
#include "VaveLauncherSupport.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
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

using vave_launcher_test::TestLauncher;

namespace
{
// A loop wide enough for a horizontal distance of 100 pixels inside one
// image region; the physical pixel size is in centimetres.
constexpr int kRows = 120;
constexpr int kColumns = 300;
constexpr double kPhysicalDeltaX = 0.037;
constexpr int kDragPixels = 100;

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
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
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

struct MeasuringPanel;

class MeasurementTest : public panel_test::PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteDefinitions());
        const std::string loop = m_Temp.Path() + "/wide.DCM";
        const std::string dx = std::to_string(kPhysicalDeltaX);
        ASSERT_TRUE(vave_test::MakeLoops(
            {{loop,
              {"--rows", std::to_string(kRows), "--columns", std::to_string(kColumns), "--frames", "32",
               "--frame-rate", "16", "--region", "2,2,142,118," + dx + "," + dx, "--region",
               "152,2,292,118," + dx + "," + dx}}}));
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
    // The test's settings with the definitions file named, read afresh; the
    // definitions are loaded anew on their next use.
    void NameDefinitions(const std::string& file)
    {
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        std::ofstream(ini, std::ios::app) << "MeasDefinitionDB=" << file << "\n";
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
    // exam opened, the window shown and given its page by the launcher.
    void StartProgram()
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
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get(), synctest::kMustHappenMs));
        const QString before = m_Launcher.Received();
        m_pWindow->SetLocalClient(new ULocalClient("KEY"), static_cast<qint64>(id));
        ASSERT_TRUE(m_Launcher.WaitFor(before + QStringLiteral("KEY,%1,KEY,WID").arg(static_cast<qint32>(id))));
        m_Launcher.Send("FinishOpenPage");
        ASSERT_TRUE(vave_launcher_test::PumpUntil([this] { return Exam()->IsPageOpened(); }));
    }
    void EndProgram()
    {
        if (!m_bStarted)
            return;
        if (m_pWindow)
            m_pWindow->close();
        m_Trigger.Stop();
        DestroyVelmoraVaveApp();
        m_pWindow.reset();
        UMsgManager::ResetForTesting();
        m_bStarted = false;
    }

    // The framework cursor, in image pixels.
    static QPoint FrameworkCursor()
    {
        UAbstractScreen* screen = RudevUrudev::GetScreen();
        UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
        return cursor != nullptr ? QPoint(cursor->GetPosiX(), cursor->GetPosiY()) : QPoint(-1, -1);
    }
    // Moves the pointer over the framework screen until the framework
    // cursor, which follows the pointer's moves, is on the image pixel.
    bool MovePointerTo(UViewForZufScreen* screen, QPoint target, Qt::MouseButtons held = Qt::NoButton)
    {
        for (int i = 0; i < 40 && FrameworkCursor() != target; ++i)
        {
            const QPoint now = FrameworkCursor();
            const QPointF wanted = screen->mapFromScene(QPointF(target)) - screen->mapFromScene(QPointF(now));
            QPoint step(int(std::lround(wanted.x())), int(std::lround(wanted.y())));
            if (step.isNull())
                step = QPoint(target.x() > now.x() ? 1 : target.x() < now.x() ? -1 : 0,
                              target.y() > now.y() ? 1 : target.y() < now.y() ? -1 : 0);
            m_Pointer += step;
            Send(screen, QEvent::MouseMove, Qt::NoButton, held);
        }
        return FrameworkCursor() == target;
    }
    void Send(UViewForZufScreen* screen, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* viewport = screen->viewport();
        QMouseEvent event(type, m_Pointer, viewport->mapToGlobal(m_Pointer), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        RunFor(60);
    }
    void Click(UViewForZufScreen* screen)
    {
        Send(screen, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        Send(screen, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
    // A distance: the pointer enters the screen, clicks on the start,
    // moves and clicks on the end.
    void MeasureDistance(UViewForZufScreen* screen, QPoint from, QPoint to)
    {
        m_Pointer = screen->mapFromScene(QPointF(from));
        Send(screen, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        m_Pointer += QPoint(3, 0);
        Send(screen, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(MovePointerTo(screen, from)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click(screen);
        ASSERT_TRUE(MovePointerTo(screen, to)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click(screen);
    }

    // An ellipse: two clicks place the first axis, the third click the
    // width, whose distance from the axis is half the second axis.
    void MeasureEllipse(UViewForZufScreen* screen, QPoint from, QPoint to, QPoint width)
    {
        ASSERT_NO_FATAL_FAILURE(MeasureDistance(screen, from, to));
        ASSERT_TRUE(MovePointerTo(screen, width)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click(screen);
    }

    void MeasureOn(const MeasuringPanel& panel);
    void SaveAndReopenEllipse(const MeasuringPanel& panel);

    QPoint m_Pointer;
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
};

// One analysis panel's measuring: its Measurement button, the image view
// whose framework screen takes the mouse, and its region-type button.
struct MeasuringPanel
{
    QPushButton* measure;
    UImageViewWithZufScreen* image;
    UPushButtonWithMenu2* regionType;
};

// A distance of the given image pixels in millimetres: the pixel size is in
// centimetres.
double DistanceMm(int pixels)
{
    return pixels * kPhysicalDeltaX * 10.0;
}

// The number a value cell shows before its unit ("37mm", "18.50mm"), or
// -1 when the unit is another.
double CellValue(const QAbstractItemModel& table, int row, const QString& unit)
{
    const QString text = table.data(table.index(row, 2)).toString();
    if (!text.endsWith(unit))
        return -1;
    bool number = false;
    const double value = text.chopped(unit.size()).toDouble(&number);
    return number ? value : -1;
}
double CellMm(const QAbstractItemModel& table, int row)
{
    return CellValue(table, row, "mm");
}

// The placed points of every finished ruler on the measurement views, a
// ruler a line.
std::string RulerPoints()
{
    std::string text;
    for (URuler* p_ruler : UMeasView::GetRulerList())
    {
        UOutliner* p_drawer = p_ruler != nullptr ? p_ruler->GetOutliner(0) : nullptr;
        if (p_drawer == nullptr || !p_ruler->IsFinished())
            continue;
        text += std::to_string(int(p_ruler->GetRulerInfo().m_eRulerType)) + ":";
        for (const UPoint& p : p_drawer->GetPoints())
            text += " " + std::to_string(p.GetX()) + "," + std::to_string(p.GetY());
        text += "\n";
    }
    return text;
}

void MeasurementTest::MeasureOn(const MeasuringPanel& panel)
{
    ASSERT_TRUE(panel.regionType->m_bActivated);
    QTest::mouseClick(panel.measure, Qt::LeftButton);
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    EXPECT_FALSE(panel.regionType->m_bActivated);
    UViewForZufScreen* screen = panel.image->GetScreenView();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isActive());
    RunFor(200);
    const QAbstractItemModel& table = *view->GetModel();
    ASSERT_EQ(table.rowCount(), 0) << TableText(table);
    ASSERT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedId(), 0);

    // Distance is checked: one distance of 100 pixels, listed once ended.
    ASSERT_NO_FATAL_FAILURE(MeasureDistance(screen, QPoint(20, 60), QPoint(20 + kDragPixels, 60)));
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 1; })) << TableText(table);
    EXPECT_NEAR(CellMm(table, 0), DistanceMm(kDragPixels), 0.005) << TableText(table);

    // The ruler's end started the next distance: a second one is measured
    // without a press on the panel, under the first.
    ASSERT_NO_FATAL_FAILURE(MeasureDistance(screen, QPoint(30, 30), QPoint(30, 80)));
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 2; })) << TableText(table);
    EXPECT_NEAR(CellMm(table, 0), DistanceMm(kDragPixels), 0.005) << TableText(table);
    EXPECT_NEAR(CellMm(table, 1), DistanceMm(50), 0.005) << TableText(table);

    // "Clear" empties the table and keeps Distance chosen.
    QPushButton* clear = ButtonOf(view, "Clear");
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 0; })) << TableText(table);
    EXPECT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedId(), 0);

    // "Area Ellipse": an ellipse of axes 100 and 40 pixels, pi / 4 times
    // their lengths in millimetres.
    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(200);
    ASSERT_NO_FATAL_FAILURE(MeasureEllipse(screen, QPoint(20, 60), QPoint(120, 60), QPoint(70, 80)));
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 1; })) << TableText(table);
    const double area = std::acos(-1.0) / 4 * DistanceMm(100) * DistanceMm(40);
    EXPECT_NEAR(CellValue(table, 0, QStringLiteral("mm\u00B2")), area, 0.005) << TableText(table);
    // Distance chosen again for the next measuring, and the table cleared.
    QTest::mouseClick(ButtonOf(view, "Distance"), Qt::LeftButton);
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 0; })) << TableText(table);
    EXPECT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedId(), 0);

    // Measurement again: the view goes, the screen lets the mouse through
    // and the region button is armed again.
    QTest::mouseClick(panel.measure, Qt::LeftButton);
    RunFor(200);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(screen->isActive());
    EXPECT_TRUE(panel.regionType->m_bActivated);
}

// "Area Ellipse" kept with the frame through the measurement package's
// frame file entry: the measurements go, and reading the frame's tree
// brings the ellipse back with its points and its area.
void MeasurementTest::SaveAndReopenEllipse(const MeasuringPanel& panel)
{
    QTest::mouseClick(panel.measure, Qt::LeftButton);
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    ASSERT_NE(view, nullptr);
    UViewForZufScreen* screen = panel.image->GetScreenView();
    ASSERT_NE(screen, nullptr);
    RunFor(200);
    const QAbstractItemModel& table = *view->GetModel();
    ASSERT_EQ(table.rowCount(), 0) << TableText(table);
    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(200);
    ASSERT_NO_FATAL_FAILURE(MeasureEllipse(screen, QPoint(20, 60), QPoint(120, 60), QPoint(70, 80)));
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 1; })) << TableText(table);
    const double area = std::acos(-1.0) / 4 * DistanceMm(100) * DistanceMm(40);
    ASSERT_NEAR(CellValue(table, 0, QStringLiteral("mm\u00B2")), area, 0.005) << TableText(table);
    const std::string drawn = RulerPoints();
    ASSERT_EQ(std::count(drawn.begin(), drawn.end(), ' '), 3) << drawn;

    UGroupParaNode tree("ImgApplication");
    ASSERT_TRUE(UMeasFrmFileInterface::SaveFrameFile(tree, FILE_TYPE_FRM));
    QPushButton* clear = ButtonOf(view, "Clear");
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 0; })) << TableText(table);
    ASSERT_EQ(RulerPoints(), "");

    UMeasFrmFileInterface::LoadFrameFile(tree, m_strLoop.c_str(), FILE_TYPE_FRM);
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 1; })) << TableText(table);
    EXPECT_NEAR(CellValue(table, 0, QStringLiteral("mm\u00B2")), area, 0.005) << TableText(table);
    EXPECT_EQ(RulerPoints(), drawn);

    // Left as measuring left it: Distance chosen, the table empty and the
    // measurement ended.
    QTest::mouseClick(ButtonOf(view, "Distance"), Qt::LeftButton);
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 0; })) << TableText(table);
    QTest::mouseClick(panel.measure, Qt::LeftButton);
    RunFor(200);
    EXPECT_TRUE(panel.regionType->m_bActivated);
}

// A new user's first start: beside the program the settings template alone
// (its "%UserBaseDir%" the user data folder there, whose folders the start
// makes) and, of the user data, only what the build makes: the factory
// definition database.
class FirstStartMeasurementTest : public MeasurementTest
{
protected:
    void WriteDefinitions() override
    {
        const std::string folder = m_Temp.Path();
        m_strFactory = folder + "/UserData/Setting/Factory/Meas/MeasDefinition.db";
        std::filesystem::create_directories(std::filesystem::path(m_strFactory).parent_path());
        std::filesystem::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, m_strFactory);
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
    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    ASSERT_NE(basic, nullptr);
    MeasureOn({basic->GetMeasureButton(), basic->GetPlayerView()->m_pImageView, basic->GetRoiTypeButton()});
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
    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    ASSERT_NE(basic, nullptr);
    ScopedCaptureLog log;
    QTest::mouseClick(basic->GetMeasureButton(), Qt::LeftButton);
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

    UViewForZufScreen* screen = basic->GetPlayerView()->m_pImageView->GetScreenView();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(MeasureDistance(screen, QPoint(20, 60), QPoint(20 + kDragPixels, 60)));
    RunFor(300);
    EXPECT_EQ(view->GetModel()->rowCount(), 0) << TableText(*view->GetModel());

    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(100);
    EXPECT_TRUE(TakeBox(view).contains("\"MeasDefinitionDB\""));
    EXPECT_NE(logged("B.MOPID.GEN.AreaEllipse").find(m_strMissing), std::string::npos);
}

// Both analysis panels in one run of the program: the basic one first, with
// an ellipse saved with the frame and reopened, then the advanced one once a
// global region is calculated.
TEST_F(MeasurementTest, DistancesAndEllipsesOnBothPanelsAreListedRestartedClearedAndReopened)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
    ASSERT_NE(basic, nullptr);
    ASSERT_EQ(m_pWindow->GetCentreName(), "Basic");
    {
        SCOPED_TRACE("basic panel");
        MeasureOn({basic->GetMeasureButton(), basic->GetPlayerView()->m_pImageView, basic->GetRoiTypeButton()});
    }
    {
        SCOPED_TRACE("basic panel, saved with the frame");
        SaveAndReopenEllipse(
            {basic->GetMeasureButton(), basic->GetPlayerView()->m_pImageView, basic->GetRoiTypeButton()});
    }

    ASSERT_NO_FATAL_FAILURE(CalculateGlobal());
    m_pWindow->SetCentreWidget("Advanced", false);
    RunFor(200);
    ASSERT_EQ(m_pWindow->GetCentreName(), "Advanced");
    UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
    ASSERT_NE(advanced, nullptr);
    {
        SCOPED_TRACE("advanced panel");
        MeasureOn(
            {advanced->GetMeasureButton(), advanced->GetPlayerView()->m_pImageView, advanced->GetRoiTypeButton()});
    }
}

// The program started again in the same process, as the launcher's tests
// and a restart after a stop do: a run ended while its opening curve is
// still being calculated, then two runs that each measure on the basic
// panel. What the framework keeps for the whole process (its clip
// rectangles, the large buffer pools they come from) and the engine the
// ended run's calculation still used serve the next run.
TEST_F(MeasurementTest, TheProgramStartsAgainInTheSameProcessAndMeasures)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EndProgram();
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
        ASSERT_NE(basic, nullptr);
        MeasureOn({basic->GetMeasureButton(), basic->GetPlayerView()->m_pImageView, basic->GetRoiTypeButton()});
        EndProgram();
    }
}
} // namespace

