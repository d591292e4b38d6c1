#pragma once

// The measuring tests' program and hands: the framework application and its
// message loop as the program's start makes them, a loop filed in a test
// archive and opened in the window as the launcher opens it, the window
// shown at the sizes users give it, the measurement definitions read from a
// definition database where the settings name it, and the mouse driven
// through the window as a hand drives it (HandMouse); with what the tests
// read back: the values the result table lists, the framework's drawing
// over the image and the points the rulers took.

#include "PanelTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ArchivedLoopSupport.h"
#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "GeneralMeasDefinitions.h"
#include "GrabbedPixels.h"
#include "HandMouse.h"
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
#include "VaveProgramStart.h"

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
#include <QTimer>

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


namespace vave_measuring_test
{
using vave_launcher_test::TestLauncher;

// A loop of two images side by side, each 140 x 116 pixels once packed, of
// one physical pixel size (centimetres).
inline constexpr int kRows = 120;
inline constexpr int kColumns = 300;
inline constexpr double kPhysicalDelta = 0.025;
inline constexpr double kMmPerPixel = kPhysicalDelta * 10.0;
inline const double kPi = std::acos(-1.0);

// Runs Qt's events, and with them the framework's loop, until the
// condition holds; a bound only a broken program reaches.
inline bool RunUntil(const std::function<bool()>& condition, int ms = 10000)
{
    return program_launcher_test::PumpUntil(condition, ms);
}

// Qt's events for ms, as they come (a hand's pace between its moves).
inline void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline QPushButton* ButtonOf(const UVaveMeasResultView* view, const QString& text)
{
    for (QPushButton* button : view->GetFuncPanel()->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Every cell of the table, one row a line, cells separated by "|".
inline std::string TableText(const QAbstractItemModel& model)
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
inline std::vector<double> Values(const QAbstractItemModel& table, const QString& unit)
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
// How many of the package's rulers are finished. A measurement being
// placed lists its value already, before the click that finishes it is
// taken: a test waits for its ruler to finish too.
inline std::size_t FinishedRulers()
{
    const std::string text = FinishedRulerPoints();
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}
inline const QString kMm = QStringLiteral("mm");
inline const QString kMm2 = QStringLiteral("mm\u00B2");

// Image pixels along a shape, for the pixel checks: a segment's pixels
// from end to end, an ellipse's outline.
inline std::vector<QPointF> Segment(QPointF from, QPointF to)
{
    std::vector<QPointF> pixels;
    const int n = int(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y())));
    for (int i = 0; i <= n; ++i)
        pixels.push_back(from + (to - from) * (double(i) / std::max(n, 1)));
    return pixels;
}
// The outline of the ellipse whose half axes run from its centre to
// centre + u and centre + v.
inline std::vector<QPointF> Outline(QPointF centre, QPointF u, QPointF v)
{
    std::vector<QPointF> pixels;
    for (int i = 0; i < 180; ++i)
    {
        const double t = 2 * kPi * i / 180;
        pixels.push_back(centre + u * std::cos(t) + v * std::sin(t));
    }
    return pixels;
}
// One with half axes a across and b down.
inline std::vector<QPointF> Outline(QPointF centre, double a, double b)
{
    return Outline(centre, QPointF(a, 0), QPointF(0, b));
}
inline double Distance(QPointF p, const std::vector<QPointF>& shape)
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

class MeasuringProgramTest : public panel_test::PanelTest
{
protected:
    // The loop's frame size and its image regions as a scanner writes them
    // ("x0,y0,x1,y1,dx,dy", the physical pixel size in centimetres): by
    // default two images of one width side by side, the measured one
    // at the picture's corner.
    struct LoopLayout
    {
        int rows;
        int columns;
        std::vector<std::string> regions;
    };
    virtual LoopLayout Loop() const { return TwoImages(std::to_string(kPhysicalDelta), std::to_string(kPhysicalDelta)); }
    // More options of the loop script for the loop (marks drawn on it).
    virtual std::vector<std::string> LoopDrawing() const { return {}; }
    // The two images of one width, both regions with the deltas given as
    // the loop writes them.
    static LoopLayout TwoImages(const std::string& deltaX, const std::string& deltaY)
    {
        const std::string d = "," + deltaX + "," + deltaY;
        return {kRows, kColumns, {"2,2,142,118" + d, "152,2,292,118" + d}};
    }
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteDefinitions());
        const std::string loop = m_Temp.Path() + "/wide.DCM";
        const LoopLayout layout = Loop();
        std::vector<std::string> options{"--rows",       std::to_string(layout.rows), "--columns",
                                         std::to_string(layout.columns), "--frames", "32",
                                         "--frame-rate", "16"};
        for (const std::string& region : layout.regions)
        {
            options.push_back("--region");
            options.push_back(region);
        }
        for (const std::string& option : LoopDrawing())
            options.push_back(option);
        ASSERT_TRUE(vave_test::MakeLoops({{loop, options}}));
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
        ASSERT_NO_FATAL_FAILURE(vave_test::MakeGeneralDefinitions(db, MEAS_DEFINITION_FIXTURE, true));
        NameDefinitions(db);
    }
    // The shipped definitions (a copy of the factory database the build
    // made), as a new user has them.
    void UseFactoryDefinitions()
    {
        const std::string copy = m_Temp.Path() + "/MeasDefinition.db";
        std::filesystem::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        NameDefinitions(copy);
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
        ASSERT_NO_FATAL_FAILURE(
            vave_launcher_test::StartAsLauncherGives(m_Launcher, m_pWindow, m_strLoop, m_nExamId, 32, size));
        if (settle)
        {
            ASSERT_NO_FATAL_FAILURE(SettleProgress());
        }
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

    // A plain click on a widget of the window, the pointer moved to it in
    // `steps`.
    void ClickOn(const QWidget* widget, int steps = 10)
    {
        m_pHand->MoveTo(widget->mapTo(m_pWindow.get(), widget->rect().center()), steps);
        m_pHand->Click();
    }
    void MeasuringStart(const MeasuringPanel& panel);
    void MeasuringEnd(const MeasuringPanel& panel);
    // `measure` on the basic panel, then, once a global region is
    // calculated, on the advanced one.
    void OnBothPanels(const std::function<void(const MeasuringPanel&)>& measure);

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
inline MeasuringPanel Basic(UVaveWindow& window)
{
    UVaveBasicWidget* basic = window.GetBasicWidget();
    return {basic->GetMeasureButton(), basic->GetPlayerView()->m_pImageView, basic->GetRoiTypeButton(),
            basic->GetSaveButton(), basic};
}
inline MeasuringPanel Advanced(UVaveWindow& window)
{
    UVaveAdvancedWidget* advanced = window.GetAdvancedWidget();
    return {advanced->GetMeasureButton(), advanced->GetPlayerView()->m_pImageView, advanced->GetRoiTypeButton(),
            advanced->GetSaveButton(), advanced};
}

inline void MeasuringProgramTest::OnBothPanels(const std::function<void(const MeasuringPanel&)>& measure)
{
    {
        SCOPED_TRACE("basic panel");
        ASSERT_NO_FATAL_FAILURE(measure(Basic(*m_pWindow)));
    }
    ASSERT_NO_FATAL_FAILURE(GoAdvanced());
    SCOPED_TRACE("advanced panel");
    ASSERT_NO_FATAL_FAILURE(measure(Advanced(*m_pWindow)));
}

// The framework layer over the image at an image pixel: what the rulers
// drew there (0 where nothing).
inline QRgb FrameworkPixel(QPointF pixel)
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
inline QPointF FrameworkCursor()
{
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    return cursor != nullptr ? QPointF(cursor->GetPosiX(), cursor->GetPosiY()) : QPointF(-100, -100);
}
// How many of the pixels near the shape carry the framework's drawing,
// leaving out those near the framework cursor (a measurement that starts
// anew shows its first point there).
inline int DrawnNear(const std::vector<QPointF>& shape)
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

inline void MeasuringProgramTest::MeasuringStart(const MeasuringPanel& panel)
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

inline void MeasuringProgramTest::MeasuringEnd(const MeasuringPanel& panel)
{
    ClickOn(panel.measure);
    RunFor(200);
    EXPECT_FALSE(m_pWindow->GetMeasResultView()->isVisible());
    EXPECT_FALSE(panel.image->GetScreenView()->isActive());
    EXPECT_TRUE(panel.regionType->m_bActivated);
}
} // namespace vave_measuring_test
