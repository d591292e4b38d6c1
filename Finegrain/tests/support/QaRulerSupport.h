#pragma once

// The program run of the measuring tests with the quality-analysis
// definitions the panel starts, and what drives and reads it: quality
// analysis entered as the window's button enters it, the function panel's
// buttons, the mouse on the framework screen over the contrast image (a line
// is a click on its start, a move and a click on its end; the pointer can
// leave the screen for the panel and come back), the panel's result table
// and the package's publications of result groups and curves. The truth of
// the exam's planes comes with the program run's fixture.

#include "FinegrainQtApp.h"
#include "QaShapes.h"
#include "QaTestSupport.h"
#include "SRCLauncherSupport.h"
#include "SqliteFileTestSupport.h"
#include "SrcExamFixture.h"
#include "SrcProgramRun.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UImageViewWithZufScreen.h"
#include "UMeasAurelMSCQACurveNotice.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasAurelMSCQAMsgProcessor.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasResultGroup.h"
#include "UMeasResultItem.h"
#include "UMessage.h"
#include "UResultViewModel.h"
#include "USRCAnalysisManager.h"
#include "USRVaveCenterWidget.h"
#include "USRVaveMultiFuncWidget.h"
#include "USRVavePlayerWidget.h"
#include "USRVavePushButtonAdv.h"
#include "USRVaveQAFuncPanel.h"
#include "USRVaveQAImgViewWidget.h"
#include "USRVaveQAPanel.h"
#include "USRVaveQAResultExportDlg.h"
#include "USRVaveQAWidget.h"
#include "USRVaveWindow.h"
#include "UVelmoraMachine.h"
#include "UVelmoraSRCApp.h"
#include "UVelmoraSRCApplication.h"
#include "UViewForZufScreen.h"
#include "URect.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qa_ruler_test
{
using namespace src_program_test;

// The one Qt application of the measuring tests' program, however many of
// its files include this, on a screen as large as a workstation's.
inline const ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new FinegrainQtApp("1920x1080x24"));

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

// The number a value cell of the row shows before its unit ("294um",
// "55.80%"), or NaN when the cell ends in another unit.
inline double CellValue(const QAbstractItemModel& table, int row, const QString& unit)
{
    const QString text = table.data(table.index(row, 2)).toString();
    if (!text.endsWith(unit))
        return std::nan("");
    bool number = false;
    const double value = text.chopped(unit.size()).toDouble(&number);
    return number ? value : std::nan("");
}

// The export dialog's settings for an export of the measurement results
// alone into the folder, as the user leaves them.
inline void ExportResultsInto(const std::string& folder)
{
    QSettings settings(USRVaveQAResultExportDlg::SettingFilePath(), QSettings::IniFormat);
    settings.setValue("Export/Path", QString::fromStdString(folder));
    settings.setValue("Export/ExportScreenShot", false);
    settings.setValue("Export/ExportMeasResult", true);
}

// The first row from `first` on whose name cell reads `name`; -1 when none.
inline int RowNamed(const QAbstractItemModel& table, const QString& name, int first = 0)
{
    for (int row = first; row < table.rowCount(); ++row)
        if (table.data(table.index(row, 1)).toString() == name)
            return row;
    return -1;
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

// A width as the package gives it, against the truth: within 2 % or 2 µm.
inline double WidthTolerance(double um)
{
    return std::max(0.02 * um, 2.0);
}

// What the package publishes: each result group (5421) by its group and
// item and how many results it holds, and each curve notice (26358) of the
// chart channel with its kind.
class Publications : public UObject {
public:
    struct Group {
        int group, item;
        std::size_t results;
        std::string text;
    };
    struct Curve {
        int kind;
        UMeasAurelMSCQACurveSrcData data;
    };
    Publications() : UObject(nullptr, 0)
    {
        SubscribeMessage(5421);
        SubscribeMessage(26358);
    }
    ~Publications() override { UnSubscribeAll(); }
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
        curves.push_back({notice->kind, *notice->pData});
    }
    // The curves published as new, in order.
    std::vector<UMeasAurelMSCQACurveSrcData> NewCurves() const
    {
        std::vector<UMeasAurelMSCQACurveSrcData> made;
        for (const Curve& curve : curves)
            if (curve.kind == UMeasAurelMSCQACurveNotice::kNewCurve)
                made.push_back(curve.data);
        return made;
    }
    // Every group, one a line, for the failure messages.
    std::string GroupsText() const
    {
        std::string text;
        for (const Group& group : groups)
            text += std::to_string(group.group) + "/" + std::to_string(group.item) + ": " + group.text + "\n";
        return text;
    }
    std::vector<Group> groups;
    std::vector<Curve> curves;
};

struct QaRulerExam : SrcProgramExam {
    // The definitions the build ships (the factory file, which the first
    // start copies into the user's settings) in place of the fixtures.
    virtual bool ShippedDefinitions() const { return false; }
    std::string DefinitionFile() const
    {
        return ShippedDefinitions() ? dir / "factory/Meas/MeasDefinition.db" : dir / "measdef.db";
    }
    void AddSettings(std::ostream&& settings) override { settings << "MeasDefinitionDB=" << DefinitionFile() << "\n"; }
    void SetUp() override
    {
        SrcProgramExam::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(WriteDefinitions());
    }
    void TearDown() override
    {
        run.reset();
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
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
        if (ShippedDefinitions()) {
            fs::create_directories(fs::path(DefinitionFile()).parent_path());
            fs::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, DefinitionFile());
            return;
        }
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

    // The exam imported, the program opened on it as the launcher opens it
    // and quality analysis entered as the window's button enters it; the QA
    // panel and its table, the framework screen, and the QA image with its
    // place on the screen and its scale.
    void EnterQA()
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
        qaPanel = run->window->GetMultiFuncWidget()->GetQAPanel();
        ASSERT_NE(qaPanel, nullptr);
        qaWidget = run->window->GetCenterWidget()->GetQAWidget();
        ASSERT_NE(qaWidget, nullptr);
        UImageViewWithZufScreen* view = qaWidget->GetImgView()->findChild<UImageViewWithZufScreen*>();
        ASSERT_NE(view, nullptr);
        screen = view->GetScreenView();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->isActive());
        qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
        ASSERT_NE(qa, nullptr);
        qaImage = qa->GetAurelMSCQAImgId();
        ASSERT_FALSE(qaImage.IsNull());
        bound = UMeasImgInterfaceMng::GetInstance()->GetImgInterface()->GetImgBoundRect(qaImage);
        umPerPixel = double(qa->GetImgDistanceScale(qaImage)) * 1000.0;
        table = qaPanel->GetModel();
        ASSERT_NE(table, nullptr);
    }
    // The package's screen points are the plane's plus the image's corner.
    QPoint Screen(double x, double y) const
    {
        return QPoint(int(std::lround(x)) + bound.Left(), int(std::lround(y)) + bound.Top());
    }
    // The analysis frame the program shows.
    static int Frame() { return USRCAnalysisManager::GetInstance()->GetCurFrameIndex(); }

    // Presses a button of the function panel as the user does and waits
    // for its item to start.
    QPushButton* Start(const QString& caption)
    {
        QPushButton* button = ButtonOf(qaPanel->GetFuncPanel(), caption);
        EXPECT_NE(button, nullptr) << caption.toStdString();
        if (button == nullptr)
            return nullptr;
        button->click();
        PumpUntil([&] { return button->isChecked(); }, 300);
        EXPECT_TRUE(button->isChecked()) << caption.toStdString();
        return button;
    }
    // The region's shape for the density items: an ellipse.
    void ChooseEllipseRegion()
    {
        qaPanel->GetFuncPanel()->GetROIButton()->SetCurValue("Ellipse");
        qaPanel->GetFuncPanel()->slotOnVDROIChanged(1);
        PumpUntil([] { return false; }, 300);
    }

    // The framework cursor, in screen pixels.
    static QPoint FrameworkCursor()
    {
        UAbstractScreen* framework = RudevUrudev::GetScreen();
        UCursor* cursor = framework != nullptr ? framework->GetCursor() : nullptr;
        return cursor != nullptr ? QPoint(cursor->GetPosiX(), cursor->GetPosiY()) : QPoint(-1, -1);
    }
    // Sends a mouse event to the screen and runs the events that follow it
    // for up to 60 ms, or until `settled` holds.
    void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
              const std::function<bool()>& settled = [] { return false; })
    {
        QWidget* viewport = screen->viewport();
        QMouseEvent event(type, pointer, viewport->mapToGlobal(pointer), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        PumpUntil(settled, 60);
    }
    // Moves the pointer over the framework screen until the framework
    // cursor, which follows the pointer's moves, is on the pixel.
    bool MovePointerTo(QPoint target)
    {
        for (int i = 0; i < 40 && FrameworkCursor() != target; ++i) {
            const QPoint now = FrameworkCursor();
            const QPointF wanted = screen->mapFromScene(QPointF(target)) - screen->mapFromScene(QPointF(now));
            QPoint step(int(std::lround(wanted.x())), int(std::lround(wanted.y())));
            if (step.isNull())
                step = QPoint(target.x() > now.x() ? 1 : target.x() < now.x() ? -1 : 0,
                              target.y() > now.y() ? 1 : target.y() < now.y() ? -1 : 0);
            pointer += step;
            // A move that reached the framework cursor needs no more time.
            Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, [&] { return FrameworkCursor() != now; });
        }
        return FrameworkCursor() == target;
    }
    void Click()
    {
        Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
    // A line: the pointer enters the screen, clicks on the start, moves and
    // clicks on the end.
    void DrawLine(QPoint from, QPoint to)
    {
        pointer = screen->mapFromScene(QPointF(from));
        Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        pointer += QPoint(3, 0);
        Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(MovePointerTo(from)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click();
        ASSERT_TRUE(MovePointerTo(to)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click();
    }
    // An ellipse: a line for its first axis, then a click at the end of
    // half its second.
    void DrawEllipse(QPoint from, QPoint to, QPoint side)
    {
        ASSERT_NO_FATAL_FAILURE(DrawLine(from, to));
        ASSERT_TRUE(MovePointerTo(side)) << FrameworkCursor().x() << "," << FrameworkCursor().y();
        Click();
    }
    // The pointer leaves the framework screen past its left edge, as it
    // does on its way to the function panel: the screen lets it go when the
    // framework cursor would leave the image, and Qt tells the screen it
    // left.
    void LeaveScreen()
    {
        // Moves to the left until one would take the framework cursor off
        // the image and so leaves it where it was. A move the manager
        // merges lands on its next tick, late on a busy machine: only a
        // cursor still unmoved after a second is at the edge.
        for (int i = 0; i < 400; ++i) {
            const QPoint was = FrameworkCursor();
            pointer += QPoint(-8, 0);
            const auto moved = [&] { return FrameworkCursor() != was; };
            Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, moved);
            if (!PumpUntil(moved, 1000))
                break;
        }
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(screen, &leave);
        PumpUntil([] { return false; }, 60);
    }
    // The pointer comes back: Qt tells the screen it entered, and the
    // screen takes the pointer again from where it comes in.
    void EnterScreen()
    {
        QEnterEvent enter(QPointF(0, pointer.y()), QPointF(screen->mapToGlobal(QPoint(0, pointer.y()))),
                          QPointF(screen->mapToGlobal(QPoint(0, pointer.y()))));
        QApplication::sendEvent(screen, &enter);
        PumpUntil([] { return false; }, 60);
    }

    // The plane's middle row, where the vessel distance lines run.
    int MiddleRow() const { return truth["srHeight"].get<int>() / 2; }
    // A line across a vessel (by its index in the truth) reaches 3.6 widths
    // either side of its centre: the fit wants the profile's tails.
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
    // A vessel distance line on the middle row from the left of the first
    // vessel to the right of the last.
    void DrawAcross(int firstVessel, int lastVessel)
    {
        ASSERT_NO_FATAL_FAILURE(DrawLine(Screen(VesselLeft(firstVessel), MiddleRow()),
                                         Screen(VesselRight(lastVessel), MiddleRow())));
    }

    // The region of the density cases, in plane pixels: an ellipse on the
    // wide vessel, its first axis along it and half its second upwards.
    UPoint DensityPoint(int x, int y) const
    {
        return UPoint(int16_t(x * ExamScale()), int16_t(y * ExamScale()));
    }
    std::vector<UPoint> DensityEllipse() const
    {
        return EllipsePixels({DensityPoint(15, 11), DensityPoint(22, 4), DensityPoint(22, 18), DensityPoint(29, 11)});
    }
    // "VD" started with an ellipse region, and the region drawn (two clicks
    // for the first axis, a third for half the second) until its row is
    // listed.
    void DrawDensityEllipse()
    {
        ASSERT_NE(Start("VD"), nullptr);
        ChooseEllipseRegion();
        const auto At = [&](int x, int y) {
            const UPoint p = DensityPoint(x, y);
            return Screen(p.GetX(), p.GetY());
        };
        ASSERT_NO_FATAL_FAILURE(DrawEllipse(At(15, 11), At(29, 11), At(22, 4)));
        ASSERT_TRUE(PumpUntil([&] { return table->rowCount() > 0; }, 10000)) << TableText(*table);
    }
    // The per cent the table's one density row shows.
    double ListedDensity() const
    {
        EXPECT_EQ(table->rowCount(), 1) << TableText(*table);
        EXPECT_EQ(table->data(table->index(0, 1)).toString(), "VD") << TableText(*table);
        return CellValue(*table, 0, "%");
    }

    QPoint pointer;
    std::unique_ptr<ProgramRun> run;
    USRVaveQAPanel* qaPanel = nullptr;
    USRVaveQAWidget* qaWidget = nullptr;
    UViewForZufScreen* screen = nullptr;
    UMeasAurelMSCQAImgInterface* qa = nullptr;
    UGUID qaImage;
    URect bound;
    double umPerPixel = 0.0;
    const QAbstractItemModel* table = nullptr;
};
} // namespace qa_ruler_test
