// The measurement column: the buttons of the function panel and what they
// send to the measurement manager (a recording object at its id), the result
// view's two framework messages, its table's column widths and the end of
// its subscriptions. The item ids come from a definition database made from
// the measurement package's graph fixture and the two items of the panel.

#include "FileTestSupport.h"
#include "GeneralMeasDefinitions.h"
#include "KernelTestSupport.h"
#include "MeasRecorder.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasResultGroup.h"
#include "UMeasResultItem.h"
#include "UMeasResultView.h"
#include "UMeasValue.h"
#include "UObject.h"
#include "UResultViewModel.h"
#include "UVaveMeasFuncPanel.h"
#include "UVaveMeasResultView.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using meas_test::RecordedMessage;

constexpr int kManagerId = 2471;
constexpr int kDistanceId = 3711;
constexpr int kEllipseId = 3712;

int s_nAssertions = 0;
bool CountAssertion(const char*, const char*, const char*, int)
{
    ++s_nAssertions;
    return false;
}

void PutBackDefinitions()
{
    UMeasDefManagerEx::ReleaseInstance();
    UMeasDependentGraphManager::GetInstance()->Reset();
}

// Publishes at once, as the measurement package's controllers do.
void Publish(int msgId, long long lParam)
{
    UObject publisher(nullptr, 0);
    publisher.PublishMessage(msgId, 0, lParam);
}

QPushButton* ButtonOf(const UVaveMeasResultView& view, const QString& text)
{
    for (QPushButton* button : view.GetFuncPanel()->findChildren<QPushButton*>())
    {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// One distance of the given value in millimetres, as the distance item's
// controller publishes it.
UMeasResultGroup DistanceGroup(int groupId, float value)
{
    UMeasResultGroup group;
    group.m_nGroupId = groupId;
    group.m_bState = true;
    group.m_nMeasId = kDistanceId;
    UMeasResultItem item;
    item.SetKey(kDistanceId, kDistanceId);
    item.SetName("Distance");
    item.m_bValid = true;
    item.m_nUnit = 3002; // mm
    item.SetValue(new UFloatMeasValue(value));
    group.m_vecItem.push_back(item);
    return group;
}

bool TableShows(const QAbstractItemModel& model, const QString& text)
{
    for (int row = 0; row < model.rowCount(); ++row)
    {
        for (int column = 0; column < model.columnCount(); ++column)
        {
            if (model.data(model.index(row, column)).toString().contains(text))
                return true;
        }
    }
    return false;
}

class MeasResultViewTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        PutBackDefinitions();
        const std::string db = m_Temp.Path() + "/measdef.db";
        ASSERT_NO_FATAL_FAILURE(vave_test::MakeGeneralDefinitions(db, MEAS_DEFINITION_FIXTURE, false));
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        std::ofstream(ini) << "[CONFIG]\nMeasDefinitionDB=" << db << "\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("B.MOPID.GEN.Distance"), kDistanceId);
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("B.MOPID.GEN.AreaEllipse"), kEllipseId);
    }
    void TearDown() override
    {
        PutBackDefinitions();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        MainTaskTest::TearDown();
    }

    static RecordedMessage Start(int ruler, int item) { return {26239, static_cast<int16_t>(ruler), item}; }

    const std::vector<RecordedMessage>& Sent() const { return m_pManager->vecMessages; }
    void ForgetSent() { m_pManager->vecMessages.clear(); }

    ScopedTempDir m_Temp;
    std::unique_ptr<meas_test::MeasRecorder> m_pManager = std::make_unique<meas_test::MeasRecorder>(kManagerId);
};

// The panel's buttons: two checkable measurements, Distance checked first,
// and a plain Clear, all 100 x 75 with the one style sheet.
TEST_F(MeasResultViewTest, ThePanelHoldsTwoMeasurementsAndClear)
{
    UVaveMeasResultView view(nullptr);
    QButtonGroup* group = view.GetFuncPanel()->GetButtonGroup();
    ASSERT_EQ(group->buttons().size(), 3);
    EXPECT_TRUE(group->exclusive());
    const char* texts[] = {"Distance", "Area Ellipse", "Clear"};
    for (int id = 0; id < 3; ++id)
    {
        QAbstractButton* button = group->button(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), texts[id]);
        EXPECT_EQ(button->isCheckable(), id != 2) << id;
        EXPECT_EQ(button->size(), QSize(100, 75)) << id;
        EXPECT_EQ(button->styleSheet(), UVaveMeasFuncPanel::ButtonStyleSheet()) << id;
    }
    EXPECT_EQ(group->checkedId(), 0);
    EXPECT_EQ(view.width(), UVaveMeasResultView::kWidth);
    EXPECT_TRUE(Sent().empty());
}

// Each measurement button starts its item with its ruler at once; Area
// Ellipse takes the item's own ruler (-1).
TEST_F(MeasResultViewTest, MeasurementButtonsStartTheirItemsWithTheirRulers)
{
    UVaveMeasResultView view(nullptr);
    ButtonOf(view, "Area Ellipse")->click();
    EXPECT_EQ(Sent(), std::vector<RecordedMessage>{Start(-1, kEllipseId)});
    EXPECT_TRUE(ButtonOf(view, "Area Ellipse")->isChecked());
    EXPECT_FALSE(ButtonOf(view, "Distance")->isChecked());
    ButtonOf(view, "Distance")->click();
    EXPECT_EQ(Sent(), (std::vector<RecordedMessage>{Start(-1, kEllipseId), Start(1, kDistanceId)}));
    EXPECT_TRUE(ButtonOf(view, "Distance")->isChecked());
}

// Clear clears everything at the manager and keeps the choice, which the
// next default start starts.
TEST_F(MeasResultViewTest, ClearKeepsTheCheckedMeasurementForTheNextStart)
{
    UVaveMeasResultView view(nullptr);
    view.StartDefaultMeas();
    EXPECT_EQ(Sent(), std::vector<RecordedMessage>{Start(1, kDistanceId)});
    ButtonOf(view, "Area Ellipse")->click();
    ForgetSent();
    ButtonOf(view, "Clear")->click();
    EXPECT_EQ(Sent(), (std::vector<RecordedMessage>{{26263, 0, 0}}));
    EXPECT_EQ(view.GetFuncPanel()->GetButtonGroup()->checkedId(), 1);
    EXPECT_FALSE(ButtonOf(view, "Clear")->isChecked());
    view.StartDefaultMeas();
    EXPECT_EQ(Sent(), (std::vector<RecordedMessage>{{26263, 0, 0}, Start(-1, kEllipseId)}));
}

// A manager that, as the package's, queues its current measurement's
// restart as it clears everything.
class ClearingManager : public meas_test::MeasRecorder
{
public:
    ClearingManager() : MeasRecorder(kManagerId) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        MeasRecorder::HandleSyncMessage(msg);
        if (msg->Message == 26263)
            PostMessage(kManagerId, 26159, -1, 0);
    }
};

// Clear announces, behind what the package queues as it clears (its
// current measurement's restart), that all was cleared; that announcement
// starts the chosen measurement afresh while the view is shown and no item
// was started after Clear, and nothing otherwise.
TEST_F(MeasResultViewTest, TheAnnouncementBehindClearStartsTheChoiceAfresh)
{
    struct Case
    {
        const char* name;
        bool shown;
        const char* pressedAfter; // a measurement button pressed after Clear
        std::vector<RecordedMessage> started;
    };
    const Case cases[] = {
        {"shown", true, nullptr, {Start(-1, kEllipseId)}},
        {"hidden", false, nullptr, {}},
        {"Distance pressed after Clear", true, "Distance", {Start(1, kDistanceId)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pManager.reset();
        m_pManager = std::make_unique<ClearingManager>();
        UVaveMeasResultView view(nullptr);
        view.setVisible(c.shown);
        ButtonOf(view, "Area Ellipse")->click();
        ForgetSent();
        ButtonOf(view, "Clear")->click();
        if (c.pressedAfter != nullptr)
            ButtonOf(view, c.pressedAfter)->click();
        // The mailbox in its order: the package's restart, then the
        // panel's announcement, delivered to its subscribers.
        std::vector<UMessage> queued;
        for (UMessage message; UMail::TheMailBox.Get(message);)
            queued.push_back(message);
        ASSERT_EQ(queued.size(), 2U);
        EXPECT_EQ(queued[0].ReceiverId(), kManagerId);
        EXPECT_EQ(queued[0].Message, 26159);
        EXPECT_EQ(queued[1].ReceiverId(), ID_MSG_SUBSCRIBER);
        ASSERT_EQ(queued[1].Message, UVaveMeasFuncPanel::kMsgClearedAll);
        Publish(queued[1].Message, queued[1].LParam);
        std::vector<RecordedMessage> started(Sent().begin() + 1, Sent().end());
        EXPECT_EQ(started, c.started);
    }
}

// The end of a step starts the chosen measurement again while the view is
// shown, never while it is hidden (ending measurement announces it too);
// other messages start nothing.
TEST_F(MeasResultViewTest, AStepEndRestartsTheChoiceOnlyWhileShown)
{
    UVaveMeasResultView view(nullptr);
    Publish(5376, 0);
    EXPECT_TRUE(Sent().empty());
    view.show();
    Publish(5376, 0);
    EXPECT_EQ(Sent(), std::vector<RecordedMessage>{Start(1, kDistanceId)});
    ButtonOf(view, "Area Ellipse")->click();
    ForgetSent();
    Publish(5376, 0);
    Publish(5377, 0);
    EXPECT_EQ(Sent(), std::vector<RecordedMessage>{Start(-1, kEllipseId)});
    view.hide();
    Publish(5376, 0);
    EXPECT_EQ(Sent().size(), 1U);
}

// A manager that ends the running step before it starts the next one: the
// step's removal announces 5376 inside the start.
class EndingManager : public meas_test::MeasRecorder
{
public:
    EndingManager() : meas_test::MeasRecorder(kManagerId) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        meas_test::MeasRecorder::HandleSyncMessage(msg);
        // Bounded, so that a view that restarts from inside its own start
        // shows as extra starts rather than endless recursion.
        if (msg->Message == 26239 && vecMessages.size() < 4)
            Publish(5376, 0);
    }
};

TEST_F(MeasResultViewTest, AStepEndInsideTheViewsOwnStartStartsNothingMore)
{
    m_pManager.reset();
    m_pManager = std::make_unique<EndingManager>();
    UVaveMeasResultView view(nullptr);
    view.show();
    view.StartDefaultMeas();
    EXPECT_EQ(Sent(), std::vector<RecordedMessage>{Start(1, kDistanceId)});
    ForgetSent();
    Publish(5376, 0);
    EXPECT_EQ(Sent(), std::vector<RecordedMessage>{Start(1, kDistanceId)});
}

// A published group reaches the table; a null one is ignored before the
// model (which would report a broken precondition).
TEST_F(MeasResultViewTest, PublishedGroupsFillTheTableAndNullOnesAreIgnored)
{
    UVaveMeasResultView view(nullptr);
    ASSERT_EQ(view.GetTable()->model(), view.GetModel());
    ASSERT_EQ(view.GetModel()->rowCount(), 0);
    s_nAssertions = 0;
    UException().SetAssertHook(&CountAssertion);
    Publish(5421, 0);
    UException().SetAssertHook(nullptr);
    EXPECT_EQ(s_nAssertions, 0);
    EXPECT_EQ(view.GetModel()->rowCount(), 0);

    UMeasResultGroup group = DistanceGroup(1, 12.5F);
    Publish(5421, reinterpret_cast<long long>(&group));
    EXPECT_GT(view.GetModel()->rowCount(), 0);
    EXPECT_TRUE(TableShows(*view.GetModel(), "12.5"));
    EXPECT_TRUE(Sent().empty());
}

// Inside the view's border the table is 323 pixels wide: columns of 27,
// 203 and 83 pixels (width x share / 35).
TEST_F(MeasResultViewTest, TheFirstThreeColumnsShareTheTableWidth)
{
    UVaveMeasResultView view(nullptr);
    view.resize(UVaveMeasResultView::kWidth, 600);
    view.show();
    QApplication::processEvents();
    ASSERT_EQ(view.GetTable()->width(), 323);
    // The buttons' panel keeps the width and one row of 90 pixels.
    EXPECT_EQ(view.GetFuncPanel()->size(), QSize(323, 90));
    EXPECT_EQ(view.GetTable()->columnWidth(0), 27);
    EXPECT_EQ(view.GetTable()->columnWidth(1), 203);
    EXPECT_EQ(view.GetTable()->columnWidth(2), 83);
}

// A destroyed view's subscriptions went with it: later messages reach only
// the views still alive.
TEST_F(MeasResultViewTest, TheSubscriptionsEndWithTheView)
{
    UVaveMeasResultView kept(nullptr);
    kept.show();
    auto gone = std::make_unique<UVaveMeasResultView>(nullptr);
    gone->show();
    gone.reset();
    UMeasResultGroup group = DistanceGroup(2, 7.25F);
    Publish(5421, reinterpret_cast<long long>(&group));
    EXPECT_TRUE(TableShows(*kept.GetModel(), "7.25"));
    Publish(5376, 0);
    EXPECT_EQ(Sent(), std::vector<RecordedMessage>{Start(1, kDistanceId)});
}

// The three looks the buttons show on screen: the unchecked and checked
// backgrounds, and Clear never checked.
TEST_F(MeasResultViewTest, CheckedAndUncheckedButtonsDrawTheirBackgrounds)
{
    UVaveMeasResultView view(nullptr);
    view.show();
    QApplication::processEvents();
    const auto colourAt = [](QAbstractButton* button) {
        const QImage image = button->grab().toImage();
        return QColor(image.pixel(6, image.height() - 6));
    };
    EXPECT_EQ(colourAt(ButtonOf(view, "Distance")), QColor(0, 42, 42));
    const QColor unchecked = colourAt(ButtonOf(view, "Area Ellipse"));
    EXPECT_NE(unchecked, QColor(0, 42, 42));
    ButtonOf(view, "Area Ellipse")->click();
    EXPECT_EQ(colourAt(ButtonOf(view, "Area Ellipse")), QColor(0, 42, 42));
    EXPECT_EQ(colourAt(ButtonOf(view, "Distance")), unchecked);
    EXPECT_EQ(colourAt(ButtonOf(view, "Clear")), unchecked);
}
} // namespace
