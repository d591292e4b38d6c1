#pragma once

// The program run of the measuring tests with the quality-analysis
// definitions the panel starts, and what drives and reads it: the mouse on
// the framework screen over the contrast image (a line is a click on its
// start, a move and a click on its end), the truth of the exam's analysis
// planes, the panel's result table and the package's publications of result
// groups and curves.

#include "AppConfigSupport.h"
#include "FinegrainQtApp.h"
#include "QaShapes.h"
#include "QaTestSupport.h"
#include "SRCLauncherSupport.h"
#include "ScopedLargeBufPools.h"
#include "SqliteFileTestSupport.h"
#include "SrcExamFixture.h"
#include "SrcProgramRun.h"
#include "UMeasResultGroup.h"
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


namespace qa_ruler_test
{
using namespace src_program_test;

struct QaRulerExam : SrcProgramExam {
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
    // The fixtures of quality-analysis rows laid over the package's graph.
    virtual std::vector<std::string> DefinitionFiles() const { return {"qa-ruler-items.sql"}; }
    // The definition database the settings name: the measurement package's
    // graph fixture with the quality-analysis ops the panel starts.
    void WriteDefinitions()
    {
        const std::string graph = ReadWholeFile(MEAS_DEFINITION_FIXTURE);
        std::string rows;
        for (const std::string& name : DefinitionFiles()) {
            const std::string file = ReadWholeFile(std::string(TEST_DATA_DIR) + "/" + name);
            ASSERT_FALSE(file.empty()) << name;
            rows += file;
        }
        ASSERT_FALSE(graph.empty());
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
inline std::string TableText(const QAbstractItemModel& model)
{
    std::string text;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            text += model.data(model.index(row, column)).toString().toStdString() + "|";
        text += "\n";
    }
    return text;
}

inline QPushButton* ButtonOf(QWidget* panel, const QString& text)
{
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The micrometres a value cell of the row shows ("294um"), or -1 when its
// unit is another.
inline double CellUm(const QAbstractItemModel& table, int row)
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
inline int HalfMaximumSamples(const std::vector<float>& profile, int peak)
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
} // namespace qa_ruler_test
