// The automatic EF ruler on a B view with a scripted analysis host: the
// buttons it asks the layer for, data loaded from a file, the mouse near
// the slice-type button and the result view, adjusting a contour, the end
// of editing, the curve update and what reaches the calculator.

#include "AutoEFEndoDrawerShapeInfo.h"
#include "FakeMeasImgInterface.h"
#include "NullOutlinerHost.h"
#include "RulerTestKit.h"
#include "UAutoEFDrawer.h"
#include "UAutoEFEndocardiumTraceDrawer.h"
#include "UChildMessage.h"
#include "UMail.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "URulerAutoEF.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <memory>
#include <vector>

using namespace ruler_test;

namespace
{
// Gives 21 evenly spaced points: index 0 is the left base end, index 10 the apex and index 20 the
// right base end. Ventricle(40, 120) runs from (160, 200) over (200, 80) to (240, 200). Tests
// below pick points by these indexes, so a change of the order or the count breaks them.
std::vector<UPoint> Ventricle(int n_half_width, int n_height)
{
    // A U-shaped contour open at its base (row 200), apex upwards.
    std::vector<UPoint> contour;
    for (int i = 0; i <= 10; ++i)
    {
        const int y = 200 - n_height * i / 10;
        contour.emplace_back(int16_t(200 - n_half_width + i * n_half_width / 10), int16_t(y));
    }
    // Starts at 9 so that the apex, already added as the last point of the first loop, is not
    // added twice. Counting down keeps the points in one run along the outline.
    for (int i = 9; i >= 0; --i)
    {
        const int y = 200 - n_height * i / 10;
        contour.emplace_back(int16_t(200 + n_half_width - i * n_half_width / 10), int16_t(y));
    }
    return contour;
}

class EFHost : public meas_test::NullOutlinerHost
{
public:
    std::map<int, std::vector<UPoint>> contours; // 0 shown frame, 1 ED, 2 ES
    int nShownFrame = 0;
    bool bUsingMouse = false;

    // Looks the frame up without creating an entry. A frame that was not scripted gives false and
    // leaves the caller's contour as it was; key 0 is in that state until a test sets it.
    bool GetAutoEFEndocardium(const UGUID&, int n_frame, std::vector<UPoint>& contour) override
    {
        const auto it = contours.find(n_frame);
        if (it == contours.end())
            return false;
        contour = it->second;
        return true;
    }
    int GetAutoEFShownFrame(const UGUID&) override { return nShownFrame; }
    bool IsAutoEFUsingMouse(const UGUID&) override { return bUsingMouse; }
};

// The layer: notes its messages and fills the slice-button rectangle.
class EFLayer : public meas_test::MeasRecorder
{
public:
    EFLayer() : MeasRecorder(2469) {}
    URect sliceRect{300, 20, 340, 60};
    void HandleSyncMessage(UMessage* msg) override
    {
        // LParam carries the address of the sender's rectangle, and the answer is written straight
        // into it. The zero check is needed because the same message is also sent without an
        // address, as when the button is taken away.
        if (msg->Message == 26193 && msg->LParam != 0)
            *reinterpret_cast<URect*>(static_cast<intptr_t>(msg->LParam)) = sliceRect;
        // Passed on after the answer is written, so that Of() can still find the message in the
        // tests.
        MeasRecorder::HandleSyncMessage(msg);
    }
};

// The result view: answers its bound.
class ResultViewStandIn : public meas_test::MeasRecorder
{
public:
    ResultViewStandIn() : MeasRecorder(2476) {}
    URect bound{0, 250, 120, 300};
    void HandleSyncMessage(UMessage* msg) override
    {
        // Answers in the same way as the layer: the bound goes to the address in LParam, and a
        // message without an address is only recorded.
        if (msg->Message == 26351 && msg->LParam != 0)
            *reinterpret_cast<URect*>(static_cast<intptr_t>(msg->LParam)) = bound;
        MeasRecorder::HandleSyncMessage(msg);
    }
};

// The automatic-EF controller's answers, as a parent of the ruler
// controller.
class EFStepController : public UObject
{
public:
    EFStepController() : UObject(nullptr, 0) {}
    bool bFromFile = false;
    bool bFromCine = false;
    bool bHoldsResults = false;
    // Counts the requests to drop the results, so a test can tell one reset from two or none.
    int nResets = 0;
    void HandleChildRequest(UChildMessage* p_req) override
    {
        switch (p_req->Message)
        {
        case 26615:
            // One request number serves two purposes. A negative LParam drops the results and sets
            // no Result; any other value asks whether results are held.
            if (p_req->LParam < 0)
            {
                ++nResets;
                // A reset also clears the scripted flag, so a later question is answered with 0
                // until the test sets the flag again.
                bHoldsResults = false;
            }
            else
                p_req->Result = bHoldsResults ? 1 : 0;
            break;
        case 26616:
            p_req->Result = 1;
            break;
        case 26617:
            p_req->Result = bFromCine ? 1 : 0;
            break;
        case 26618:
            p_req->Result = bFromFile ? 1 : 0;
            break;
        // Other requests pass with their Result untouched.
        default:
            break;
        }
    }
};

// Joins the recording controller to the object tree, so that the ruler's requests can reach an
// EFStepController given as the parent. The parent has to outlive this object.
class EFRulerController : public UObject, public meas_test::RecordingRulerController
{
public:
    explicit EFRulerController(UObject* p_parent) : UObject(p_parent, 0) {}
};

class AutoEFRulerTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        // The base fixture's layer is destroyed before its replacement is built, so the two never
        // exist at the same time. After that m_pLayer owns the new layer and m_pEFLayer is only a
        // typed way to reach it.
        m_pLayer.reset();
        m_pEFLayer = new EFLayer();
        m_pLayer.reset(m_pEFLayer);
        m_pResultView = std::make_unique<ResultViewStandIn>();
        m_pResultWindow = std::make_unique<meas_test::MeasRecorder>(2477);
        m_pManager = std::make_unique<meas_test::MeasRecorder>(2471);
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        m_pView->region = URect(0, 0, 400, 300);
        // The end-diastolic shape is the larger one in both directions, so the two phases can be
        // told apart by axis length as well as by width.
        m_host.contours[1] = Ventricle(40, 120);
        m_host.contours[2] = Ventricle(30, 100);
        // The manager is a singleton that outlasts the test, while m_host is a member of the
        // fixture. TearDown therefore has to take the registration back.
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&m_host);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(130);
        m_info.m_vecOutputItem = {};
    }
    void TearDown() override
    {
        // The ruler goes first, because its destructor still sends messages to the layer and may
        // turn to the controller. Tests that deleted it themselves have set the pointer to null,
        // which makes this delete do nothing.
        delete m_pRuler;
        m_pRuler = nullptr;
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        m_pManager.reset();
        m_pResultWindow.reset();
        m_pResultView.reset();
        RulerTest::TearDown();
    }
    // The fixture holds the ruler until it is deleted. A further call overwrites the pointer
    // without deleting the earlier ruler, so a test that makes several has to delete each one
    // first. The controller must live longer than the ruler.
    URulerAutoEF* Make(UBasicControllerInterface* p_controller)
    {
        m_info.m_pOwner = p_controller;
        // A new port for each ruler, so its recorded calls, colour and capture state start fresh.
        m_pPort = new meas_test::RecordingRulerUIProxy();
        m_pPort->bound = URect(0, 0, 400, 300);
        m_pRuler = new URulerAutoEF(m_pView.get(), -1, m_info, m_pPort);
        return m_pRuler;
    }
    void MoveTo(int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        m_pRuler->MouseMove(&msg);
    }

    EFHost m_host;
    EFLayer* m_pEFLayer = nullptr;
    std::unique_ptr<ResultViewStandIn> m_pResultView;
    std::unique_ptr<meas_test::MeasRecorder> m_pResultWindow;
    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    URulerAutoEF* m_pRuler = nullptr;
};

TEST_F(AutoEFRulerTest, AnEditableAnalysisShowsBothButtonsAndPlacesTheResultView)
{
    // The group number is expected to come back as the last value of message 26488 to the result
    // window. For data from a file that value is 0 instead.
    m_controller.nGroupId = 12;
    URulerAutoEF* p_ruler = Make(&m_controller);
    EXPECT_TRUE(p_ruler->IsEditable());
    EXPECT_EQ(m_pEFLayer->Of(26192), (std::vector<meas_test::RecordedMessage>{{26192, 0, 1}}));
    const auto slice = m_pEFLayer->Of(26193);
    ASSERT_EQ(slice.size(), 1U);
    EXPECT_EQ(slice[0].nWParam, 0x101);
    // The ruler must have kept the rectangle that the layer wrote through the message's address.
    EXPECT_EQ(p_ruler->GetSliceButtonRect(), m_pEFLayer->sliceRect);
    EXPECT_EQ(m_pEFLayer->Of(26203).size(), 1U);
    EXPECT_EQ(m_pResultWindow->Of(26488), (std::vector<meas_test::RecordedMessage>{{26488, 0, 12}}));
    EXPECT_TRUE(p_ruler->GetAutoEFDrawer()->IsEdOrEsFrameEditable());
    EXPECT_NE(m_pPort->nColorType, 1) << "not the finish colour yet";
}

// Each case sets exactly one of the four sources, which shows that any one of them alone ends the
// editing.
TEST_F(AutoEFRulerTest, DataFromAFileOrACineFileShowsNoAcceptButtonAndTakesTheFinishColourAtOnce)
{
    struct Case
    {
        const char* szWhy;
        bool bImgFile;
        bool bImgCine;
        bool bAskController;
        bool bCtrlFile;
        bool bCtrlCine;
    };
    const Case cases[] = {
        {"the image side's file", true, false, false, false, false},
        {"the image side's cine file", false, true, false, false, false},
        {"the controller's file", false, false, true, true, false},
        {"the controller's cine file", false, false, true, false, true},
    };
    for (const Case& c : cases)
    {
        Img().bAutoEFFromFile = c.bImgFile;
        Img().bAutoEFFromCine = c.bImgCine;
        // These two live for one pass only, and step is declared before controller because it is
        // the parent. The ruler has to be deleted before the pass ends.
        EFStepController step;
        step.bFromFile = c.bCtrlFile;
        step.bFromCine = c.bCtrlCine;
        EFRulerController controller(&step);
        // Construction and destruction of a ruler both send messages to the layer. Without
        // clearing, the exact comparisons below would also see those of the pass before.
        m_pEFLayer->vecMessages.clear();
        m_pResultWindow->vecMessages.clear();
        URulerAutoEF* p_ruler = c.bAskController ? Make(&controller) : Make(&m_controller);
        EXPECT_FALSE(p_ruler->IsEditable()) << c.szWhy;
        EXPECT_EQ(m_pEFLayer->Of(26192), (std::vector<meas_test::RecordedMessage>{{26192, 0, 0}})) << c.szWhy;
        // The middle value is 1 where editing has ended and 0 where the ruler is being destroyed,
        // as the last test shows.
        EXPECT_EQ(m_pEFLayer->Of(26193), (std::vector<meas_test::RecordedMessage>{{26193, 1, 0}})) << c.szWhy;
        EXPECT_TRUE(m_pEFLayer->Of(26203).empty()) << c.szWhy;
        EXPECT_EQ(m_pPort->nColorType, 1) << c.szWhy;
        EXPECT_FALSE(p_ruler->GetAutoEFDrawer()->IsEdOrEsFrameEditable()) << c.szWhy;
        EXPECT_EQ(m_pResultWindow->Of(26488), (std::vector<meas_test::RecordedMessage>{{26488, 0, 0}})) << c.szWhy;
        // Deleted here rather than in TearDown, since the controller and its parent go out of
        // scope at the end of the pass.
        delete m_pRuler;
        m_pRuler = nullptr;
    }
}

TEST_F(AutoEFRulerTest, OnDataFromAFileNothingExtraReachesTheCalculator)
{
    Img().bAutoEFFromFile = true;
    URulerAutoEF* p_ruler = Make(&m_controller);
    // The record handed out belongs to the caller, which is why the tests delete infos[0] when
    // they have finished with it.
    DrawerShapeInfo* infos[1] = {p_ruler->GetAutoEFDrawer()->GetDrawerShapeInfo()};
    DrawerShapeInfo* p_before = infos[0];
    p_ruler->SupplyInfoForCalculator(infos, 1);
    // Compares the pointer itself: with data from a file the array entry must not be replaced by
    // another record.
    EXPECT_EQ(infos[0], p_before);
    const auto* p_record = dynamic_cast<AutoEFEndoDrawerShapeInfo*>(infos[0]);
    ASSERT_NE(p_record, nullptr);
    EXPECT_TRUE(p_record->m_aPhases[0].vecSegWidths.empty()) << "the contours were not fetched";
    delete infos[0];
}

TEST_F(AutoEFRulerTest, TheFirstCalculationTakesTheEndDiastolicAndEndSystolicContours)
{
    URulerAutoEF* p_ruler = Make(&m_controller);
    DrawerShapeInfo* infos[1] = {p_ruler->GetAutoEFDrawer()->GetDrawerShapeInfo()};
    p_ruler->SupplyInfoForCalculator(infos, 1);
    // The entry is read after the call and not before, so the checks look at whatever record the
    // calculator would receive.
    const auto* p_record = dynamic_cast<AutoEFEndoDrawerShapeInfo*>(infos[0]);
    ASSERT_NE(p_record, nullptr);
    ASSERT_EQ(p_record->m_aPhases[0].vecSegWidths.size(), 20U);
    ASSERT_EQ(p_record->m_aPhases[1].vecSegWidths.size(), 20U);
    EXPECT_TRUE(p_record->m_aPhases[0].bED);
    EXPECT_TRUE(p_record->m_aPhases[1].bES);
    // The axis runs from the middle of the base at (200, 200) to the apex: 120 pixels up to row 80
    // here, and 100 pixels up to row 100 for the other phase.
    EXPECT_NEAR(p_record->m_aPhases[0].lineAxis.Length(), 120.0F, 1.0F);
    EXPECT_NEAR(p_record->m_aPhases[1].lineAxis.Length(), 100.0F, 1.0F);
    // At the same relative height the widths are in the ratio 40 to 30, so the comparison holds
    // from whichever end the segments are counted.
    EXPECT_GT(p_record->m_aPhases[0].vecSegWidths[5], p_record->m_aPhases[1].vecSegWidths[5]);
    EXPECT_NE(std::find(m_pPort->vecCalls.begin(), m_pPort->vecCalls.end(), "Freeze"), m_pPort->vecCalls.end());
    // Unchanged contours are not taken again.
    DrawerShapeInfo* p_kept = infos[0];
    // The host's contours have not changed since the first call, so the same record must still be
    // in the array.
    p_ruler->SupplyInfoForCalculator(infos, 1);
    EXPECT_EQ(infos[0], p_kept);
    delete infos[0];
}

TEST_F(AutoEFRulerTest, TheSliceButtonAndTheResultViewTakeTheMouseWhileNotAdjusting)
{
    Make(&m_controller);
    MoveTo(100, 100);
    EXPECT_EQ(m_pPort->eCapture, RES_USING);
    MoveTo(310, 30);
    EXPECT_EQ(m_pPort->eCapture, RES_NOT_CANDIDATE) << "over the slice-type button";
    MoveTo(100, 120);
    EXPECT_EQ(m_pPort->eCapture, RES_USING) << "back in the region";
    MoveTo(50, 260);
    EXPECT_EQ(m_pPort->eCapture, RES_NOT_CANDIDATE) << "over the result view";
    // (340, 60) is exactly the right-bottom corner of sliceRect. The rectangle excludes these
    // edges, so the point already belongs to the measurement region.
    MoveTo(340, 60);
    EXPECT_EQ(m_pPort->eCapture, RES_USING) << "right and bottom edges are outside the button";
    MoveTo(500, 100);
    EXPECT_EQ(m_pPort->eCapture, RES_NOT_CANDIDATE) << "outside the measurement region";

    // The analysis' own use of the mouse keeps the ruler from taking it.
    m_host.bUsingMouse = true;
    // The same point gave RES_USING at the start of the test; what differs now is the host's flag.
    MoveTo(100, 100);
    EXPECT_EQ(m_pPort->eCapture, RES_NOT_CANDIDATE);
}

TEST_F(AutoEFRulerTest, AMoveToTheLastPositionLeavesTheMessageUnmarked)
{
    Make(&m_controller);
    UMessage first = RulerMouse(100, 100);
    m_pRuler->MouseMove(&first);
    EXPECT_TRUE(UMail::MessageBeenProcessed(&first));
    // A separate message with equal coordinates is needed: the first one is already marked, so
    // marking could not be seen on it.
    UMessage again = RulerMouse(100, 100);
    m_pRuler->MouseMove(&again);
    EXPECT_FALSE(UMail::MessageBeenProcessed(&again));
}

TEST_F(AutoEFRulerTest, AdjustingMovesTheShownContourAndOnlyItsPhaseIsMeasuredAgain)
{
    EFStepController step;
    EFRulerController controller(&step);
    URulerAutoEF* p_ruler = Make(&controller);
    DrawerShapeInfo* infos[1] = {p_ruler->GetAutoEFDrawer()->GetDrawerShapeInfo()};
    // This first supply makes the ruler take both contours before a point is grabbed. The record
    // itself is not needed and is deleted at once.
    p_ruler->SupplyInfoForCalculator(infos, 1);
    delete infos[0];
    // A null command is accepted and starts the ruler.
    p_ruler->ParseCommand(nullptr);
    EXPECT_TRUE(p_ruler->IsStarted());
    UAutoEFDrawer* p_drawer = p_ruler->GetAutoEFDrawer();
    EXPECT_FALSE(p_drawer->IsAdjusting()) << "the command's click lies away from the contours";

    // The end-diastolic frame is shown; grab its apex point and pull it.
    m_host.nShownFrame = 1;
    const UPoint apex = m_host.contours[1][10];
    MoveTo(apex.GetX() + 2, apex.GetY() + 2);
    // The click lies two pixels right of and two below the apex at (200, 80), so grabbing must
    // tolerate a small miss.
    p_ruler->SimulateOnMouseLBDown(apex.GetX() + 2, apex.GetY() + 2);
    ASSERT_TRUE(p_drawer->IsAdjusting());
    EXPECT_FALSE(p_ruler->IsCursorAutoReposit());
    MoveTo(apex.GetX(), apex.GetY() - 10);
    UAutoEFEndocardiumTraceDrawer* p_ed = p_drawer->GetEndocardiumTraceDrawer(0);
    EXPECT_TRUE(p_ed->m_bEdit);
    EXPECT_FALSE(p_drawer->GetEndocardiumTraceDrawer(1)->m_bEdit);
    // The grabbed point takes the mouse position itself, (200, 70). The two-pixel offset of the
    // click is not carried along.
    EXPECT_TRUE(p_ed->GetContour()[10].EqualTo(apex.GetX(), apex.GetY() - 10));
    EXPECT_TRUE(p_ruler->IsResultInstant()) << "while adjusting";

    // Outside the region while adjusting: marked, nothing moves.
    UMessage outside = RulerMouse(450, 100);
    // Column 450 lies right of the 400-pixel region. The message is still used up, but the point
    // stays where the last move inside the region left it.
    p_ruler->MouseMove(&outside);
    EXPECT_TRUE(UMail::MessageBeenProcessed(&outside));
    EXPECT_TRUE(p_ed->GetContour()[10].EqualTo(apex.GetX(), apex.GetY() - 10));

    // With the controller's results kept, the other phase goes out empty.
    step.bHoldsResults = true;
    // A fresh record is fetched, since the first one was deleted. The edited phase must come back
    // measured, while the other stays empty because the controller still holds its results.
    infos[0] = p_drawer->GetDrawerShapeInfo();
    p_ruler->SupplyInfoForCalculator(infos, 1);
    const auto* p_record = dynamic_cast<AutoEFEndoDrawerShapeInfo*>(infos[0]);
    ASSERT_NE(p_record, nullptr);
    EXPECT_FALSE(p_record->m_aPhases[0].vecSegWidths.empty());
    EXPECT_TRUE(p_record->m_aPhases[1].vecSegWidths.empty());
    EXPECT_FALSE(p_record->m_aPhases[1].bES);
    delete infos[0];

    // The curve update while adjusting drops the controller's results.
    m_host.contours[0] = Ventricle(35, 110);
    p_ruler->UpdateEndocardiums();
    EXPECT_EQ(step.nResets, 1);
    EXPECT_EQ(p_drawer->GetCurrentEndocardium(), m_host.contours[0]);
    EXPECT_TRUE(p_ed->GetContour()[10].EqualTo(apex.GetX(), apex.GetY() - 10)) << "the edited contour stays";

    // A second click drops the point; the curve update then resets nothing.
    p_ruler->SimulateOnMouseLBDown(apex.GetX(), apex.GetY() - 10);
    EXPECT_FALSE(p_drawer->IsAdjusting());
    p_ruler->UpdateEndocardiums();
    EXPECT_EQ(step.nResets, 1);
    // The reset above cleared this flag. With results held again and nothing being adjusted, the
    // results are no longer instant.
    step.bHoldsResults = true;
    EXPECT_FALSE(p_ruler->IsResultInstant());
    // The controller goes before the fixture would delete the ruler.
    delete m_pRuler;
    m_pRuler = nullptr;
}

TEST_F(AutoEFRulerTest, TheCurveFollowsTheCineAndRefreshesAnUneditedShownContour)
{
    URulerAutoEF* p_ruler = Make(&m_controller);
    DrawerShapeInfo* infos[1] = {p_ruler->GetAutoEFDrawer()->GetDrawerShapeInfo()};
    p_ruler->SupplyInfoForCalculator(infos, 1);
    delete infos[0];
    // Frame 2 is the end-systolic one, so drawer 1 must take the new contour under key 0, while
    // drawer 0 keeps what it took at the first supply.
    m_host.nShownFrame = 2;
    m_host.contours[0] = Ventricle(28, 90);
    p_ruler->UpdateEndocardiums();
    EXPECT_EQ(p_ruler->GetAutoEFDrawer()->GetEndocardiumTraceDrawer(1)->GetContour(), m_host.contours[0]);
    EXPECT_EQ(p_ruler->GetAutoEFDrawer()->GetEndocardiumTraceDrawer(0)->GetContour(), m_host.contours[1]);
}

TEST_F(AutoEFRulerTest, ANegativeClickEndsEditingAndMovesTheCursorHalfACanvasLeft)
{
    URulerAutoEF* p_ruler = Make(&m_controller);
    MoveTo(300, 120);
    m_pEFLayer->vecMessages.clear();
    m_pMouseRes->vecMessages.clear();
    // Negative coordinates are no place on the canvas; the ruler takes such a click as the end of
    // editing.
    p_ruler->SimulateOnMouseLBDown(-1, -1);
    EXPECT_FALSE(p_ruler->IsEditable());
    EXPECT_EQ(m_pEFLayer->Of(26192), (std::vector<meas_test::RecordedMessage>{{26192, 0, 0}}));
    EXPECT_EQ(m_pEFLayer->Of(26193), (std::vector<meas_test::RecordedMessage>{{26193, 1, 0}}));
    EXPECT_EQ(m_pPort->nColorType, 1);
    EXPECT_FALSE(p_ruler->GetAutoEFDrawer()->IsEdOrEsFrameEditable());
    // The click's own reposition comes first, then the move half the
    // canvas (400 pixels) to the left on the same row.
    std::vector<std::string> moves;
    for (const std::string& call : m_pPort->vecCalls)
    {
        // The port notes a cursor move as "SetCursorPos x,y". The prefix with its blank is 13
        // characters long, so substr(13) leaves just "x,y".
        if (call.rfind("SetCursorPos ", 0) == 0)
            moves.push_back(call.substr(13));
    }
    ASSERT_GE(moves.size(), 2U);
    // The last two moves are compared with each other, so the test does not depend on where the
    // reposition put the cursor. If that was "300,120", the final move has to be "100,120".
    const std::string& before = moves[moves.size() - 2];
    const int n_x = std::stoi(before.substr(0, before.find(',')));
    const int n_y = std::stoi(before.substr(before.find(',') + 1));
    EXPECT_EQ(moves.back(), std::to_string(n_x - 200) + "," + std::to_string(n_y));
    EXPECT_TRUE(m_pPort->cursor.EqualTo(n_x - 200, n_y));
    EXPECT_EQ(m_pMouseRes->Of(16781364).size(), 2U) << "the reposition's and the end of editing's";
    EXPECT_FALSE(p_ruler->IsFinishing());
}

TEST_F(AutoEFRulerTest, StepBackLeavesTheAutomaticEFAndDestructionRemovesTheButtons)
{
    EFStepController step;
    EFRulerController controller(&step);
    URulerAutoEF* p_ruler = Make(&controller);
    // The mailbox is shared by the whole program, so messages left from construction or earlier
    // tests would otherwise be counted too.
    UMail::TheMailBox.Clear();
    UMessage back = RulerMouse(0, 0);
    p_ruler->OnRulerBack(&back);
    int n_posted = 0;
    // The step back is posted and not sent, so it waits in the mailbox and has to be looked for
    // there by receiver and message.
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
        n_posted += UMail::TheMailBox[i].ReceiverId() == 2471 && UMail::TheMailBox[i].Message == 26204 ? 1 : 0;
    EXPECT_EQ(n_posted, 1);

    // Adjusting at destruction drops the controller's results.
    DrawerShapeInfo* infos[1] = {p_ruler->GetAutoEFDrawer()->GetDrawerShapeInfo()};
    p_ruler->SupplyInfoForCalculator(infos, 1);
    delete infos[0];
    m_host.nShownFrame = 2;
    // Point 3 of the end-systolic contour lies on the left wall at (179, 170): x is 170 + 9 and y
    // is 200 - 30.
    const UPoint p = m_host.contours[2][3];
    p_ruler->SimulateOnMouseLBDown(p.GetX(), p.GetY());
    ASSERT_TRUE(p_ruler->GetAutoEFDrawer()->IsAdjusting());
    m_pEFLayer->vecMessages.clear();
    // The ruler is deleted inside the test so that its last messages can be checked, and while
    // step is still there to count the reset.
    delete m_pRuler;
    m_pRuler = nullptr;
    EXPECT_EQ(step.nResets, 1);
    EXPECT_EQ(m_pEFLayer->Of(26192), (std::vector<meas_test::RecordedMessage>{{26192, 0, 0}}));
    EXPECT_EQ(m_pEFLayer->Of(26193), (std::vector<meas_test::RecordedMessage>{{26193, 0, 0}}));
}
} // namespace
