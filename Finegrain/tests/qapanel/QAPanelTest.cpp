// The vessel function panel, the QA panel and the multi-function column:
// the commands the panel sends for its buttons, how it follows the
// package's notifications and the column's switch to and from QA.

#include "FinegrainQtApp.h"
#include "ManagerTestSupport.h"
#include "USRVaveImgAdjustPanel.h"
#include "USRVaveMultiFuncWidget.h"
#include "USRVaveQAFuncPanel.h"
#include "USRVaveQAPanel.h"
#include "USRVavePushButtonAdv.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>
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

// Vessel buttons start the distance item with their ruler types; a ROI
// shape chosen under "VD" is remembered for the item and restarts it, the
// next "VD" starts with it again; under "VD Ratio-Free" the shape goes to
// the manager and the map stays; "VD Ratio-Fix" offers two shapes only and
// falls back to "Circle" without a ROI command. (Without a definition
// database every item is id -1.)
TEST_F(QAPanel, ItemsStartWithTheirRulerTypes)
{
    USRVaveQAFuncPanel panel;
    ButtonOf(panel, "Distance")->click();
    ButtonOf(panel, "Manual")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 1, -1}, {2471, 26239, 6, -1}}));
    sent.clear();

    USRVavePushButtonAdv* roi = panel.GetROIButton();
    ButtonOf(panel, "VD")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 0, -1}}));
    sent.clear();
    roi->SetCurValue("Trace"); // as the arrows choose it
    panel.slotOnVDROIChanged(2);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 6, -1}}));
    EXPECT_EQ(panel.GetRulerTypes().at(-1), 6);
    sent.clear();
    ButtonOf(panel, "VD")->click();
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 6, -1}}));
    sent.clear();

    ButtonOf(panel, "VD")->setChecked(false);
    ButtonOf(panel, "VD Ratio-Free")->click();
    sent.clear();
    roi->SetCurValue("Circle");
    panel.slotOnVDROIChanged(0);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 5399, 25, 188}}));
    EXPECT_EQ(panel.GetRulerTypes().at(-1), 6);
    sent.clear();

    ButtonOf(panel, "VD Ratio-Free")->setChecked(false);
    roi->SetCurValue("Trace");
    ButtonOf(panel, "VD Ratio-Fix")->click();
    EXPECT_EQ(roi->CurrentIndex(), 0);
    EXPECT_EQ(sent, (std::vector<Sent>{{2471, 26239, 6, -1}})); // the start alone
}
