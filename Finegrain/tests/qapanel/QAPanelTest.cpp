// The vessel function panel, the QA panel and the multi-function column:
// the commands the panel sends for its buttons, how it follows the
// package's notifications and the column's switch to and from QA.

#include "CaptureLogOutput.h"
#include "FinegrainQtApp.h"
#include "ManagerTestSupport.h"
#include "USRVaveImgAdjustPanel.h"
#include "USRVaveMultiFuncWidget.h"
#include "USRVaveQAFuncPanel.h"
#include "USRVaveQAPanel.h"
#include "USRVavePushButtonAdv.h"
#include "RunProgram.h"

#include "SqliteFileTestSupport.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UViewConfirmDlg.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

namespace {
const ::testing::Environment* const kQAPanelEnvironment = ::testing::AddGlobalTestEnvironment(new FinegrainQtApp);

using Sent = std::tuple<int, int, int, long long>; // target, message, wParam, lParam

// Notes what reaches it under its id.
class Recorder : public UObject {
public:
    Recorder(int id, std::vector<Sent>* log) : UObject(nullptr, id), m_nId(id), m_pLog(log) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        // A study start names its studies: the first is noted.
        if (msg->Message == 26141) {
            const auto* studies = reinterpret_cast<const std::vector<std::int32_t>*>(static_cast<intptr_t>(msg->LParam));
            m_pLog->emplace_back(m_nId, msg->Message, msg->WParam, studies->empty() ? -2 : studies->front());
            return;
        }
        m_pLog->emplace_back(m_nId, msg->Message, msg->WParam, msg->LParam);
    }

private:
    int m_nId;
    std::vector<Sent>* m_pLog;
};

struct QAPanel : ManagerTest {
    std::vector<Sent> sent;
    std::unique_ptr<Recorder> processor, manager;
    void SetUp() override
    {
        ManagerTest::SetUp();
        processor = std::make_unique<Recorder>(2496, &sent);
        manager = std::make_unique<Recorder>(2471, &sent);
    }
    void TearDown() override
    {
        processor.reset();
        manager.reset();
        ManagerTest::TearDown();
    }
    static QPushButton* ButtonOf(USRVaveQAFuncPanel& panel, const QString& text)
    {
        for (QPushButton* b : panel.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    static void Notify(USRVaveQAFuncPanel& panel, int message, std::int32_t item, std::int32_t value)
    {
        std::int32_t record[2] = {item, value};
        panel.HandleZufMessage(message, 0, reinterpret_cast<long long>(record));
    }
};
} // namespace

// Hide (either way), Copy, Del.Current and Del.All go to the QA processor;
// the shell value goes to the manager in half millimetres.
TEST_F(QAPanel, CommonButtonsAndTheShellSendTheirCommands)
{
    USRVaveQAFuncPanel panel;
    panel.UpdateResultBtns(true);
    QPushButton* hide = ButtonOf(panel, "Hide");
    ASSERT_NE(hide, nullptr);
    hide->click();
    hide->click();
    ButtonOf(panel, "Copy")->click();
    ButtonOf(panel, "Del.Current")->click();
    ButtonOf(panel, "Del.All")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2496, 26135, 9, 0}, {2496, 26135, 9, 0}, {2496, 26135, 8, 0},
                                       {2496, 26135, 10, 0}, {2496, 26135, 11, 0}}));
    sent.clear();
    for (int index : {0, 38, 23})
        panel.slotOnShellChanged(index);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26274, 4, -19}, {2471, 26274, 4, 19}, {2471, 26274, 4, 4}}));
}

// The result buttons follow the table: all off and Hide unchecked without
// results.
TEST_F(QAPanel, ResultButtonsFollowTheTable)
{
    USRVaveQAFuncPanel panel;
    for (const char* text : {"Hide", "Copy", "Del.Current", "Del.All"})
        EXPECT_FALSE(ButtonOf(panel, text)->isEnabled()) << text;
    panel.UpdateResultBtns(true);
    for (const char* text : {"Hide", "Copy", "Del.Current", "Del.All"})
        EXPECT_TRUE(ButtonOf(panel, text)->isEnabled()) << text;
    ButtonOf(panel, "Hide")->setChecked(true);
    panel.UpdateResultBtns(false);
    EXPECT_FALSE(ButtonOf(panel, "Hide")->isChecked());
    for (const char* text : {"Hide", "Copy", "Del.Current", "Del.All"})
        EXPECT_FALSE(ButtonOf(panel, text)->isEnabled()) << text;
}

// 132923 with ruler type 6 checks Manual, with 1 Distance, with 3 nothing;
// an ended item unchecks everything and reports the curve mode off.
TEST_F(QAPanel, ActiveItemsCheckTheirButtons)
{
    USRVaveQAFuncPanel panel;
    QSignalSpy curve(&panel, SIGNAL(sigOnCurveMeasBtnClicked(bool)));
    Notify(panel, 5586, 132923, 3);
    EXPECT_FALSE(ButtonOf(panel, "Distance")->isChecked());
    EXPECT_FALSE(ButtonOf(panel, "Manual")->isChecked());
    Notify(panel, 5586, 132923, 6);
    EXPECT_TRUE(ButtonOf(panel, "Manual")->isChecked());
    Notify(panel, 5586, 132923, 1);
    EXPECT_TRUE(ButtonOf(panel, "Distance")->isChecked());
    Notify(panel, 5586, 132927, 5);
    EXPECT_TRUE(ButtonOf(panel, "VD Ratio-Shell")->isChecked());
    Notify(panel, 5586, 132925, 5);
    EXPECT_TRUE(ButtonOf(panel, "VD")->isChecked());
    EXPECT_TRUE(sent.empty()); // checking by notification starts nothing
    Notify(panel, 5587, 132925, 5);
    for (const char* text : {"Distance", "Manual", "Curve Measure", "VD", "VD Ratio-Fix", "VD Ratio-Shell",
                             "VD Ratio-Free"})
        EXPECT_FALSE(ButtonOf(panel, text)->isChecked()) << text;
    ASSERT_EQ(curve.count(), 1);
    EXPECT_FALSE(curve.at(0).at(0).toBool());
}

// Curve data (26358) pass on only with wParam 9; result groups (5421)
// always.
TEST_F(QAPanel, NotificationsPassOnTheirData)
{
    USRVaveQAFuncPanel panel;
    QSignalSpy curves(&panel, SIGNAL(sigUpdateCurveResultView(void*)));
    QSignalSpy groups(&panel, SIGNAL(sigUpdateCurrentMeasResult(const UMeasResultGroup*)));
    int data = 0;
    panel.HandleZufMessage(26358, 8, reinterpret_cast<long long>(&data));
    panel.HandleZufMessage(26358, 9, reinterpret_cast<long long>(&data));
    panel.HandleZufMessage(5421, 0, 0);
    panel.HandleZufMessage(1234, 9, reinterpret_cast<long long>(&data));
    ASSERT_EQ(curves.count(), 1);
    EXPECT_EQ(curves.at(0).at(0).value<void*>(), &data);
    EXPECT_EQ(groups.count(), 1);
}

// The column: QA twice keeps one panel whose signals come through once;
// leaving without a panel only shows the layout panel; curve buttons
// without a panel do nothing.
TEST_F(QAPanel, TheColumnSwitchesToAndFromQA)
{
    USRVaveMultiFuncWidget column;
    column.show();
    column.SetQAMode(false);
    EXPECT_EQ(column.GetQAPanel(), nullptr);
    EXPECT_TRUE(column.GetImgAdjustPanel()->isVisible());
    column.slotUpdateCurveBtns(true);
    column.SetQAMode(true);
    USRVaveQAPanel* panel = column.GetQAPanel();
    ASSERT_NE(panel, nullptr);
    column.SetQAMode(true);
    EXPECT_EQ(column.GetQAPanel(), panel);
    EXPECT_FALSE(column.GetImgAdjustPanel()->isVisible());
    QSignalSpy raw(&column, SIGNAL(sigShowRawCurve(bool)));
    QSignalSpy mode(&column, SIGNAL(sigOnCurveMeasBtnClicked(bool)));
    panel->GetFuncPanel()->slotShowRawCurve(true);
    EXPECT_EQ(raw.count(), 1);
    column.slotUpdateCurveBtns(false);
    EXPECT_EQ(mode.count(), 1);
    column.SetQAMode(false);
    EXPECT_EQ(column.GetQAPanel(), nullptr);
    EXPECT_TRUE(column.GetImgAdjustPanel()->isVisible());
}

namespace {
std::string ReadScript(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The panel over a definition database that holds the quality-analysis
// measurements: the measurement package's graph fixture and the rows of
// tests/data/qa-items.sql. The definition manager is made anew for each
// test and put back after it.
struct QAPanelWithDefinitions : QAPanel {
    std::string db = dir / "measdef.db";
    std::string ConfigLines() const override
    {
        return QAPanel::ConfigLines() + "MeasDefinitionDB=" + db + "\nUserDataPath=" + (dir / "user") + "\n";
    }
    void SetUp() override
    {
        PutBack();
        const std::string graph = ReadScript(MEAS_DEFINITION_FIXTURE);
        const std::string rows = ReadScript(std::string(TEST_DATA_DIR) + "/qa-items.sql");
        ASSERT_FALSE(graph.empty());
        ASSERT_FALSE(rows.empty());
        const CliResult made = RunSqliteCli(db, "BEGIN;\n" + graph + rows + "COMMIT;\n");
        ASSERT_EQ(made.status, 0) << made.output;
        QAPanel::SetUp();
    }
    void TearDown() override
    {
        QAPanel::TearDown();
        PutBack();
    }
    static void PutBack()
    {
        UMeasDefManagerEx::ReleaseInstance();
        UMeasDependentGraphManager::GetInstance()->Reset();
    }
};

// The panel over the definitions the build ships: the factory file, copied
// into the user's settings at the first start.
struct QAPanelWithShippedDefinitions : QAPanelWithDefinitions {
    void SetUp() override
    {
        PutBack();
        std::filesystem::copy_file(GAUGEWORK_FACTORY_DEFINITIONS_FILE, db);
        QAPanel::SetUp();
    }
};

// The panel over a definitions file that is not there.
struct QAPanelWithoutDefinitions : QAPanelWithDefinitions {
    void SetUp() override
    {
        PutBack();
        db = dir / "nowhere/measdef.db";
        QAPanel::SetUp();
    }
    // The texts of the boxes over the panel, which are then closed.
    static QString TakeBoxes(USRVaveQAFuncPanel& panel)
    {
        QString texts;
        for (UViewConfirmDlg* box : panel.findChildren<UViewConfirmDlg*>()) {
            if (!box->isVisible())
                continue;
            for (const QLabel* label : box->findChildren<QLabel*>())
                texts += label->text() + "\n";
            box->close();
        }
        QCoreApplication::processEvents();
        return texts;
    }
};
} // namespace

// The definition database gives the panel's measurements their ids: the
// vessel buttons start the distance op, "VD" the density op, "VD Ratio-Free"
// starts the free-ratio study; a ROI shape chosen under "VD" is remembered
// under the density op's id. With no shape saved an item starts with the
// one the ROI button shows.
TEST_F(QAPanelWithDefinitions, ItemsStartUnderTheirDefinitionIds)
{
    ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("MOPID.ABD.AurelMSCQA.Vessel.Density"), 132925);
    USRVaveQAFuncPanel panel;
    ButtonOf(panel, "Distance")->click();
    ButtonOf(panel, "Manual")->click();
    ButtonOf(panel, "VD")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 1, 13010}, {2471, 26239, 6, 13010}, {2471, 26239, 5, 132925}}));
    sent.clear();
    panel.GetROIButton()->SetCurValue("Trace");
    panel.slotOnVDROIChanged(2);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 6, 132925}}));
    EXPECT_EQ(panel.GetRulerTypes().at(132925), 6);
    EXPECT_EQ(panel.GetRulerTypes().count(-1), 0u);
    sent.clear();
    ButtonOf(panel, "VD")->setChecked(false);
    ButtonOf(panel, "VD Ratio-Shell")->click();
    ButtonOf(panel, "VD Ratio-Free")->click();
    // The ROI button still shows "Trace".
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 6, 132927}, {2471, 26141, 0, 1302}}));
}

// Vessel buttons start the distance item with their ruler types; a ROI
// shape chosen under "VD" is remembered for the item and restarts it, the
// next "VD" starts with it again; under "VD Ratio-Free" the shape goes to
// the manager and the map stays; "VD Ratio-Fix" offers two shapes only and
// falls back to "Circle" without a ROI command, which it starts with. An
// item without a saved shape starts with the one the ROI button shows
// ("Ellipse" at first), not without a ruler.
TEST_F(QAPanelWithDefinitions, ItemsStartWithTheirRulerTypes)
{
    USRVaveQAFuncPanel panel;
    ButtonOf(panel, "Distance")->click();
    ButtonOf(panel, "Manual")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 1, 13010}, {2471, 26239, 6, 13010}}));
    sent.clear();

    USRVavePushButtonAdv* roi = panel.GetROIButton();
    ButtonOf(panel, "VD")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 5, 132925}}));
    sent.clear();
    roi->SetCurValue("Trace"); // as the arrows choose it
    panel.slotOnVDROIChanged(2);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 6, 132925}}));
    EXPECT_EQ(panel.GetRulerTypes().at(132925), 6);
    sent.clear();
    ButtonOf(panel, "VD")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 6, 132925}}));
    sent.clear();

    ButtonOf(panel, "VD")->setChecked(false);
    ButtonOf(panel, "VD Ratio-Free")->click();
    sent.clear();
    roi->SetCurValue("Circle");
    panel.slotOnVDROIChanged(0);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 5399, 25, 188}}));
    EXPECT_EQ(panel.GetRulerTypes().at(132925), 6);
    sent.clear();

    ButtonOf(panel, "VD Ratio-Free")->setChecked(false);
    roi->SetCurValue("Trace");
    ButtonOf(panel, "VD Ratio-Fix")->click();
    EXPECT_EQ(roi->CurrentIndex(), 0);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 188, 132926}})); // the start alone
}

// The shipped definitions hold every measurement of the panel under the
// ids the package's notifications carry: the distance op, the density and
// ratio ops, and the free-ratio study.
TEST_F(QAPanelWithShippedDefinitions, ItemsStartUnderTheShippedIds)
{
    USRVaveQAFuncPanel panel;
    ButtonOf(panel, "Distance")->click();
    ButtonOf(panel, "Manual")->click();
    ButtonOf(panel, "VD")->click();
    ButtonOf(panel, "VD")->setChecked(false);
    ButtonOf(panel, "VD Ratio-Fix")->click();
    ButtonOf(panel, "VD Ratio-Fix")->setChecked(false);
    ButtonOf(panel, "VD Ratio-Shell")->click();
    ButtonOf(panel, "VD Ratio-Shell")->setChecked(false);
    ButtonOf(panel, "VD Ratio-Free")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 1, 132923},
                                       {2471, 26239, 6, 132923},
                                       {2471, 26239, 5, 132925},
                                       {2471, 26239, 5, 132926},
                                       {2471, 26239, 5, 132927},
                                       {2471, 26141, 0, 132920}}));
}

// Without the definitions file each button tells in a box over the panel,
// in words that show whole, the setting and what is wrong, logs a line that
// names the file and its measurement too, and starts nothing.
TEST_F(QAPanelWithoutDefinitions, TheButtonsNameTheSettingTheFileAndTheItem)
{
    USRVaveQAFuncPanel panel;
    ScopedCaptureLog log;
    const struct {
        const char* button;
        const char* item;
    } cases[] = {{"Distance", "MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto"},
                 {"VD", "MOPID.ABD.AurelMSCQA.Vessel.Density"},
                 {"VD Ratio-Free", "SOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free"}};
    for (const auto& c : cases) {
        ButtonOf(panel, c.button)->click();
        const QString told = TakeBoxes(panel);
        for (const QString& part : {QStringLiteral("\"MeasDefinitionDB\""), QStringLiteral("is missing")})
            EXPECT_TRUE(told.contains(part)) << c.button << ": " << told.toStdString();
        int named = 0;
        for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
            named += line.text.find(db) != std::string::npos && line.text.find(c.item) != std::string::npos;
        EXPECT_EQ(named, 1) << c.button;
        ButtonOf(panel, c.button)->setChecked(false);
    }
    EXPECT_EQ(sent, std::vector<Sent>{});
    EXPECT_FALSE(std::filesystem::exists(db));
}

// The ruler types of the settings file reach the panel by their ids: "VD"
// starts with the stored type, and the first activation of each free-ratio
// ROI in the process switches the running item to its stored type once; a
// later QA panel does not do it again. The map and the first-activation
// marks are the process's: the case runs alone in a program of its own
// (the test below starts it).
TEST_F(QAPanelWithDefinitions, DISABLED_FirstActivationsInAFreshProcess)
{
    std::filesystem::create_directories(dir / "user/Setting/VAVE");
    std::ofstream(dir / "user/Setting/VAVE/SRCEUS_Setting.ini")
        << "[RulerType]\nMOPID.ABD.AurelMSCQA.Vessel.Density=5\n"
           "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi1=6\n"
           "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi2=188\n";
    {
        USRVaveQAPanel qa;
        USRVaveQAFuncPanel& panel = *qa.GetFuncPanel();
        ButtonOf(panel, "VD")->click();
        EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 5, 132925}}));
        sent.clear();
        Notify(panel, 5586, 132921, 188);
        EXPECT_EQ(sent, (std::vector<Sent>{{2471, 5399, 25, 6}}));
        Notify(panel, 5586, 132921, 188);
        Notify(panel, 5586, 132922, 188);
        EXPECT_EQ(sent, (std::vector<Sent>{{2471, 5399, 25, 6}, {2471, 5399, 25, 188}}));
        EXPECT_TRUE(ButtonOf(panel, "VD Ratio-Free")->isChecked());
        Notify(panel, 5586, 132922, 6);
        EXPECT_EQ(sent.size(), 2u);
    }
    sent.clear();
    USRVaveQAPanel later;
    Notify(*later.GetFuncPanel(), 5586, 132921, 188);
    Notify(*later.GetFuncPanel(), 5586, 132922, 188);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(ButtonOf(*later.GetFuncPanel(), "VD Ratio-Free")->isChecked());
}

TEST(QAPanelFirstActivations, PassInAFreshProcess)
{
    std::string output;
    const int status = RunProgram({QCoreApplication::applicationFilePath().toStdString(),
                                   "--gtest_also_run_disabled_tests",
                                   "--gtest_filter=QAPanelWithDefinitions.DISABLED_FirstActivationsInAFreshProcess"},
                                  output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}
