// The automatic follicle ruler with its real outline drawer, data request
// and pattern canvas, over a scripted image-side follicle service whose
// detection fills in follicles with known outlines: detection and the edit
// mode, drag editing by a click near an outline point, the point and line
// actions, the change key and its captions, trimming to the shown count
// and the factory row.

#include "RecordingFLCInterface.h"
#include "RulerTestKit.h"
#include "ScopedClipRectPool.h"
#include "UID.h"
#include "UKeenFLCDataRequestImpl.h"
#include "UKeenFLCOutLineDrawer.h"
#include "UMail.h"
#include "UMeasParamMng.h"
#include "URulerFactoryImp.h"
#include "URulerKeenFLC.h"
#include "UInKeenFLCCanvas.h"
#include "URulerKeenFLCCanvas.h"
#include "URulerKeenFLCCanvasMsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

using namespace ruler_test;

namespace
{
// Detection gives follicles numbered 1, 2, ... with the scripted outlines;
// deleting takes the follicle of the number out of the shared result.
class DetectingFLC : public meas_test::RecordingFLCInterface
{
public:
    // Has to be filled before the detection runs; the outline at index 0 becomes follicle 1.
    std::vector<std::vector<UPoint>> vecOutlines;

    void DetectFollicles(const UGUID& img, UKeenFLCResult* p_result, int32_t n_show) override
    {
        // The base class records the call before the null check, so a detection without a result
        // object still shows in the record.
        RecordingFLCInterface::DetectFollicles(img, p_result, n_show);
        if (p_result == nullptr)
            return;
        for (size_t i = 0; i < vecOutlines.size(); ++i)
        {
            auto f = std::make_unique<UKeenFLCResult::Follicle>();
            for (const UPoint& p : vecOutlines[i])
            {
                f->vecX.push_back(p.GetX());
                f->vecY.push_back(p.GetY());
            }
            // The count has to agree with the lengths of vecX and vecY. Centre and axes are not
            // filled in here, so tests with this service cannot rely on them.
            f->nPointNum = int32_t(vecOutlines[i].size());
            f->nNumber = int32_t(i) + 1;
            p_result->vecFollicles.push_back(std::move(f));
        }
    }
    // Removing the entry also destroys the record, since the list owns it. The remaining follicles
    // keep their numbers, so numbers and list positions no longer match after a deletion. An
    // unknown number removes nothing.
    void DeleteFollicle(const UGUID& img, int32_t n_follicle, UKeenFLCResult* p_result) override
    {
        RecordingFLCInterface::DeleteFollicle(img, n_follicle, p_result);
        if (p_result == nullptr)
            return;
        auto& v = p_result->vecFollicles;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& p) { return p->nNumber == n_follicle; }), v.end());
    }
    // Searching backwards from position 0 can match only at the very start, so the prefix inside a
    // longer text does not count. The calls keep their order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : vecCalls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
};

// The corners run from the top left by way of the top right and bottom right to the bottom left,
// and the outline is not closed by repeating the first. Square(300, 200, 30) gives (300, 200),
// (330, 200), (330, 230), (300, 230).
std::vector<UPoint> Square(int16_t x, int16_t y, int16_t side)
{
    return {UPoint(x, y), UPoint(int16_t(x + side), y), UPoint(int16_t(x + side), int16_t(y + side)),
            UPoint(x, int16_t(y + side))};
}

// Writes click, enter and leave events into one list, so a test can check their order as well as
// the pattern id and point they carry.
class RecordingCanvasMsg : public URulerKeenFLCCanvasMsg
{
public:
    std::vector<std::string> vecCalls;
    void OnPatternClicked(int n_pattern, const UPoint& point) override
    {
        vecCalls.push_back("click " + std::to_string(n_pattern) + " " + meas_test::RecordingFLCInterface::Text(point));
    }
    void OnPatternMouseIn(int n_pattern) override { vecCalls.push_back("in " + std::to_string(n_pattern)); }
    void OnPatternMouseOut(int n_pattern) override { vecCalls.push_back("out " + std::to_string(n_pattern)); }
};

// The canvas's patterns with their mouse transparency, in canvas order.
std::vector<std::pair<int, bool>> Patterns(URulerKeenFLCCanvas* p_canvas)
{
    std::vector<std::pair<int, bool>> out;
    // The callback has no captures, so the output list travels through the void pointer and must
    // be cast back to exactly the same type.
    p_canvas->TravelInGroup(
        [](UInGroupPtn* p, void* p_out) {
            static_cast<std::vector<std::pair<int, bool>>*>(p_out)->emplace_back(p->GetId(), p->GetMouseTransparent());
            return true;
        },
        &out);
    return out;
}

class KeenFLCRulerTest : public RulerTest
{
protected:
    // No ruler is built here. Tests can still change the result window state or the shown count
    // before Make or Detect reads them.
    void SetUp() override
    {
        RulerTest::SetUp();
        auto img = meas_test::FakeMeasImgInterface::MakeImg(7, 0);
        img.bound = URect(10, 20, 610, 460);
        Img().vecImgs.push_back(img);
        Img().pFLC = &m_flc;
        m_pView->region = URect(0, 0, 640, 480);
        m_pView->nFrameBinding = 1;
        m_bResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        m_nShowNum = UMeasParamMng::GetInstance()->GetFLCResultShowNum();
        UMeasParamMng::GetInstance()->SetResultWinState(true);
        static const char kTexts[] = "Add/Del\0Neu/Weg\0Merge/Split\0Eins/Zwei\0";
        NLSSetup(kTexts, sizeof(kTexts) - 1);
    }
    void TearDown() override
    {
        // The ruler must go while the service, the image interface and the view still exist. Only
        // then are the global settings put back.
        m_pRuler.reset();
        UMeasParamMng::GetInstance()->SetFLCResultShowNum(m_nShowNum);
        UMeasParamMng::GetInstance()->SetResultWinState(m_bResultWin);
        RulerTest::TearDown();
    }
    // Calling this again builds the new ruler before the assignment destroys the old one.
    // References to the earlier ruler are invalid from then on, and m_pPort points at the newest
    // proxy.
    URulerKeenFLC& Make()
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(182);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        m_pPort->bVisible = true;
        m_pRuler = std::make_unique<URulerKeenFLC>(m_pView.get(), -1, m_info, m_pPort);
        return *m_pRuler;
    }
    // Detection of the scripted follicles, then the ruler in edit mode.
    URulerKeenFLC& Detect(std::vector<std::vector<UPoint>> outlines)
    {
        // The outlines must be in place before ExeCommand, which runs the detection at once.
        m_flc.vecOutlines = std::move(outlines);
        URulerKeenFLC& ruler = Make();
        ruler.ExeCommand();
        return ruler;
    }
    // Searches the map backwards from follicle number to pattern id and gives -1 if the follicle
    // has none. It needs a ruler, so Make or Detect must have run.
    int PatternOf(int32_t n_number) const
    {
        for (const auto& [pattern, number] : m_pRuler->GetDataRequest()->GetPatternMap())
            if (number == n_number)
                return pattern;
        return -1;
    }
    // Returns copies and leaves the mailbox as it is, so the same messages can be looked up again.
    static std::vector<UMessage> Posted(int n_receiver, int n_message)
    {
        std::vector<UMessage> out;
        for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
            if (UMail::TheMailBox[i].ReceiverId() == n_receiver && UMail::TheMailBox[i].Message == n_message)
                out.push_back(UMail::TheMailBox[i]);
        return out;
    }

    // Members are destroyed in reverse order, so the pool and the service declared first outlive
    // the ruler.
    ScopedClipRectPool m_pool{16384};
    DetectingFLC m_flc;
    std::unique_ptr<URulerKeenFLC> m_pRuler;
    bool m_bResultWin = true;
    int m_nShowNum = 20;
};

TEST_F(KeenFLCRulerTest, DetectionStartsTheRulerInEditModeWithOnePatternPerFollicle)
{
    // The shown count is read at detection and passed on to the service, so it must be set before
    // Detect. It is handed over as 7 although only two follicles come back.
    UMeasParamMng::GetInstance()->SetFLCResultShowNum(7);
    URulerKeenFLC& ruler = Detect({Square(100, 100, 40), Square(300, 200, 30)});
    EXPECT_EQ(m_flc.CallsStartingWith("DetectFollicles"), std::vector<std::string>{"DetectFollicles 7"});
    EXPECT_TRUE(ruler.IsStarted());
    EXPECT_TRUE(ruler.IsEditMode());
    EXPECT_FALSE(ruler.IsCursorVisible());
    EXPECT_TRUE(ruler.GetFLCDrawer()->IsInEdit());
    EXPECT_TRUE(ruler.CanProcessMsgWhenFinished());
    // Two patterns, each mapped to its follicle, opaque while editing.
    ASSERT_EQ(ruler.GetDataRequest()->GetPatternMap().size(), 2U);
    // Two different ids, neither shared nor missing: if both lookups failed they would be equal at
    // -1.
    EXPECT_NE(PatternOf(1), PatternOf(2));
    ASSERT_EQ(ruler.GetFLCDrawer()->GetFollicles().size(), 2U);
    // Points from the detection are used as they come. The image corner (10, 20) is not added,
    // unlike for shapes handed over by the drawer.
    EXPECT_EQ(ruler.GetFLCDrawer()->GetFollicles()[1].vecOutline, Square(300, 200, 30));
    // The cursor goes to the middle of the image (10, 20)-(610, 460).
    EXPECT_EQ(m_pPort->cursor, UPoint(310, 240));
    // The message to the layer is only for an empty detection, so none may be waiting here.
    EXPECT_TRUE(Posted(URuler::s_nLayerId, URulerKeenFLC::s_nMsgNoFollicle).empty());
}

TEST_F(KeenFLCRulerTest, ADetectionWithoutFolliclesTellsTheLayerAndStaysInEditMode)
{
    // An empty detection still counts as carried out: one message is posted, and the user can add
    // follicles by hand in edit mode.
    URulerKeenFLC& ruler = Detect({});
    EXPECT_EQ(Posted(URuler::s_nLayerId, URulerKeenFLC::s_nMsgNoFollicle).size(), 1U);
    EXPECT_TRUE(ruler.IsEditMode());
}

TEST_F(KeenFLCRulerTest, AClickWithinSixtyPixelsOfAnOutlinePointStartsDragEditingAtTheNearestPoint)
{
    // Follicle 1 has outline points at x = 200 and x = 230 on y = 100.
    const std::vector<UPoint> outline = {UPoint(200, 100), UPoint(230, 100), UPoint(230, 140), UPoint(200, 140)};
    struct Case
    {
        UPoint click;
        bool bDrag;
        UPoint grabbed;
    };
    // The limit of 60 is included in the reach. In the tie, x = 215 is 15 away from both 200 and
    // 230, and the later point wins. From (205, 101) the points at x = 200 and x = 230 are both in
    // reach, about 5 and 25 away, and the closer one is taken.
    const Case cases[] = {
        {UPoint(290, 100), true, UPoint(230, 100)},  // exactly 60 from (230, 100)
        {UPoint(291, 100), false, UPoint()},         // 61 from every point
        {UPoint(230, 40), true, UPoint(230, 100)},   // 60 straight up
        {UPoint(230, 39), false, UPoint()},          // 61 straight up
        {UPoint(215, 100), true, UPoint(230, 100)},  // a tie goes to the later point
        {UPoint(205, 101), true, UPoint(200, 100)},  // the nearest, not the first within reach
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.click.GetX()) + "," + std::to_string(c.click.GetY()));
        // Each case gets a new ruler, so a drag started in one cannot carry over into the next.
        URulerKeenFLC& ruler = Detect({outline});
        const int n_pattern = PatternOf(1);
        ASSERT_NE(n_pattern, -1);
        ruler.OnPatternClicked(n_pattern, c.click);
        EXPECT_EQ(ruler.GetFLCDrawer()->IsInDrag(), c.bDrag);
        if (!c.bDrag)
            continue;
        EXPECT_EQ(ruler.GetFLCDrawer()->GetDragPattern(), n_pattern);
        // The next click hands the dragged segment to the image side.
        m_flc.vecCalls.clear();
        // The segment runs from the grabbed point to this click. The pattern id is turned into
        // follicle number 1 on the way to the service.
        UMessage click = RulerMouse(320, 300);
        ruler.MouseLBDown(&click);
        const std::string expected = "EditOutline 1 " + meas_test::RecordingFLCInterface::Text(c.grabbed) + "-320,300 1";
        EXPECT_EQ(m_flc.CallsStartingWith("EditOutline"), std::vector<std::string>{expected});
        // One click completes the drag; another edit needs a new click on a pattern.
        EXPECT_FALSE(ruler.GetFLCDrawer()->IsInDrag());
    }
}

TEST_F(KeenFLCRulerTest, ClicksOnUnknownPatternsOrAnOutlinePointAtTheOriginDoNothing)
{
    URulerKeenFLC& ruler = Detect({{UPoint(0, 0), UPoint(30, 0), UPoint(30, 30)}});
    // The click lies exactly on the outline point (30, 0), so only the unknown pattern id can stop
    // the drag.
    ruler.OnPatternClicked(PatternOf(1) + 1000, UPoint(30, 0));
    EXPECT_FALSE(ruler.GetFLCDrawer()->IsInDrag());
    // From (2, 2) the point (0, 0) is about 3 away and (30, 0) about 28. The nearer one is chosen
    // and then rejected, with no fallback to the next point within reach.
    ruler.OnPatternClicked(PatternOf(1), UPoint(2, 2));
    EXPECT_FALSE(ruler.GetFLCDrawer()->IsInDrag()) << "the nearest point (0, 0) is no point";
    // Here (30, 0) is the nearest point, which shows that the same outline can still be dragged at
    // its other points.
    ruler.OnPatternClicked(PatternOf(1), UPoint(28, 2));
    EXPECT_TRUE(ruler.GetFLCDrawer()->IsInDrag());
}

TEST_F(KeenFLCRulerTest, EditClicksAddOrDeleteInModeZeroAndMergeOrSplitWithTwoClicksInModeOne)
{
    // After detection the ruler is in mode 0, where a single click is already a complete action.
    URulerKeenFLC& ruler = Detect({Square(100, 100, 40)});
    m_flc.vecCalls.clear();
    UMessage first = RulerMouse(150, 160);
    ruler.MouseLBDown(&first);
    EXPECT_EQ(m_flc.CallsStartingWith("AddOrDeleteAt"), std::vector<std::string>{"AddOrDeleteAt 150,160"});
    EXPECT_EQ(first.Count, 1) << "the click is marked processed";

    // The change key handler switches to mode 1, so the same kind of click now sets the ends of a
    // line.
    ruler.OnChange(nullptr);
    ASSERT_EQ(ruler.GetDataRequest()->GetOperationMode(), 1);
    m_flc.vecCalls.clear();
    // The first click only stores the start of the line in the drawer; nothing is sent until the
    // second click supplies the end.
    UMessage a = RulerMouse(120, 90);
    ruler.MouseLBDown(&a);
    EXPECT_TRUE(m_flc.CallsStartingWith("MergeOrSplit").empty());
    EXPECT_TRUE(ruler.GetFLCDrawer()->HasLineStart());
    UMessage b = RulerMouse(125, 150);
    ruler.MouseLBDown(&b);
    EXPECT_EQ(m_flc.CallsStartingWith("MergeOrSplit"), std::vector<std::string>{"MergeOrSplit 120,90-125,150"});
    EXPECT_TRUE(m_flc.CallsStartingWith("AddOrDeleteAt").empty());
}

TEST_F(KeenFLCRulerTest, TheChangeKeyTogglesTheModeAndItsTranslatedCaptionsAndTwiceReturnsToModeZero)
{
    URulerKeenFLC& ruler = Detect({Square(100, 100, 40)});
    // Detection and entering edit mode may set captions of their own, so the list is emptied to
    // leave only those of the two mode changes.
    m_pPort->vecTrackBallCaptures.clear();
    ruler.OnChange(nullptr);
    EXPECT_EQ(ruler.GetDataRequest()->GetOperationMode(), 1);
    // The key message must lead to the same change as the direct call above. Two changes in a row
    // therefore end in mode 0 again.
    UMessage key = MakeMessage(nullptr, 0, URuler::s_nMsgChangeKey, 0, 0);
    EXPECT_TRUE(ruler.OnAsynMessage(&key));
    EXPECT_EQ(ruler.GetDataRequest()->GetOperationMode(), 0);
    // The caption of the active mode stands first in size 12 and the other one below it in size
    // 10. In mode 1 this puts the translated "Merge/Split" on top.
    const std::string mode1 = "<size=12>Eins/Zwei</size>\n<size=10>Neu/Weg</size>";
    const std::string mode0 = "<size=12>Neu/Weg</size>\n<size=10>Eins/Zwei</size>";
    EXPECT_EQ(m_pPort->vecTrackBallCaptures,
              (std::vector<std::string>{"|Change|" + mode1 + "|" + mode1 + "|-1",
                                        "|Change|" + mode0 + "|" + mode0 + "|-1"}));
}

TEST_F(KeenFLCRulerTest, ShownCountChangeDeletesTheFolliclesPastTheShownCount)
{
    URulerKeenFLC& ruler = Detect({Square(10, 30, 5), Square(40, 30, 5), Square(70, 30, 5), Square(100, 30, 5),
                                   Square(130, 30, 5)});
    // The count is lowered after the detection, so the ruler has to remove the surplus itself.
    // With 3 shown out of 5, the follicles 4 and 5 are deleted one by one through the service.
    UMeasParamMng::GetInstance()->SetFLCResultShowNum(3);
    m_flc.vecCalls.clear();
    ruler.UpdateRuler(URulerKeenFLC::s_nUpdateShownCount);
    EXPECT_EQ(m_flc.CallsStartingWith("DeleteFollicle"),
              (std::vector<std::string>{"DeleteFollicle 4", "DeleteFollicle 5"}));
    EXPECT_EQ(ruler.GetFLCDrawer()->GetFollicles().size(), 3U) << "the drawer shows what is left";

    // Any other update deletes nothing.
    m_flc.vecCalls.clear();
    // The update code decides whether trimming runs at all; 12 stands for some other update.
    ruler.UpdateRuler(12);
    EXPECT_TRUE(m_flc.CallsStartingWith("DeleteFollicle").empty());
}

TEST_F(KeenFLCRulerTest, SetMeasureDoesNotStartAMeasurementAndLeavingEditModeShowsTheCursor)
{
    // Without a detection there is nothing started yet, and SetMeasure must leave it that way.
    // Only ExeCommand starts the ruler.
    URulerKeenFLC& ruler = Make();
    ruler.SetMeasure();
    EXPECT_FALSE(ruler.IsStarted());
    EXPECT_FALSE(ruler.IsEditMode());
    // No outlines are scripted, but the command still enters edit mode and hides the cursor. That
    // is the state which leaving edit mode has to undo.
    ruler.ExeCommand();
    ASSERT_FALSE(ruler.IsCursorVisible());
    ruler.SetEditMode(false);
    EXPECT_TRUE(ruler.IsCursorVisible());
    EXPECT_FALSE(ruler.GetFLCDrawer()->IsInEdit());
    EXPECT_FALSE(ruler.CanProcessMsgWhenFinished());
}

TEST_F(KeenFLCRulerTest, HidingTheRulerInEditModeGivesBackTheDefaultTrackBallInformation)
{
    URulerKeenFLC& ruler = Detect({Square(100, 100, 40)});
    // Only the captures made while hiding the ruler are of interest, and the last of them must
    // have its caption fields empty.
    m_pPort->vecTrackBallCaptures.clear();
    ruler.OnRulerVisible(false, false);
    ASSERT_FALSE(m_pPort->vecTrackBallCaptures.empty());
    EXPECT_EQ(m_pPort->vecTrackBallCaptures.back(), "||||-1");
}

TEST_F(KeenFLCRulerTest, PatternsAreOpaqueOnlyInEditModeAndGoWithTheirFollicles)
{
    URulerKeenFLC& ruler = Detect({Square(10, 30, 5), Square(40, 30, 5), Square(70, 30, 5)});
    auto patterns = Patterns(ruler.GetFLCCanvas());
    ASSERT_EQ(patterns.size(), 3U);
    for (const auto& [id, b_transparent] : patterns)
    {
        // Together with the equal number of patterns, this shows that canvas and map hold the same
        // ids: every pattern on the canvas can be traced to a follicle.
        EXPECT_EQ(ruler.GetDataRequest()->GetPatternMap().count(id), 1U) << id;
        EXPECT_FALSE(b_transparent) << id;
    }
    // Outside edit mode the patterns let the mouse through. The patterns stay on the canvas and
    // only their transparency changes.
    ruler.SetEditMode(false);
    for (const auto& [id, b_transparent] : Patterns(ruler.GetFLCCanvas()))
        EXPECT_TRUE(b_transparent) << id;
    // Edit mode is switched on again so that the deletion happens under the same conditions as in
    // use.
    ruler.SetEditMode(true);

    // Deleting follicle 2 drops its pattern and keeps the others' ids.
    const int n_first = PatternOf(1);
    const int n_third = PatternOf(3);
    // The argument is the follicle number, not a list index or a pattern id.
    ruler.DeleteRulerData(2);
    patterns = Patterns(ruler.GetFLCCanvas());
    std::vector<int> ids;
    for (const auto& p : patterns)
        ids.push_back(p.first);
    // Both lists are sorted because the order of the patterns on the canvas is not part of what is
    // checked.
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected = {n_first, n_third};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(PatternOf(2), -1);
}

TEST_F(KeenFLCRulerTest, WithTheResultWindowOffNoPatternIsMade)
{
    // Patterns are made during the detection, so the window must be off before Detect.
    UMeasParamMng::GetInstance()->SetResultWinState(false);
    URulerKeenFLC& ruler = Detect({Square(10, 30, 5)});
    EXPECT_TRUE(Patterns(ruler.GetFLCCanvas()).empty());
    EXPECT_TRUE(ruler.GetDataRequest()->GetPatternMap().empty());
}

TEST_F(KeenFLCRulerTest, CanvasPatternsGetNewGlobalIdsAndReportHoverAndClicksWithTheirId)
{
    // The receiver is declared before the canvas, so it is still alive when the canvas and its
    // patterns are destroyed.
    RecordingCanvasMsg msg;
    URulerKeenFLCCanvas canvas(nullptr, 0, 0xFFFFFF, 0, 0, 640, 480, &msg);
    // Both patterns ask for the id 5, and the canvas replaces it with a fresh one from the global
    // range. Without this, two follicles could not be told apart by their pattern.
    UInGroupPtn* p_a = canvas.AddBitPtn(5, 0, 0);
    UInGroupPtn* p_b = canvas.AddBitPtn(5, 0, 0);
    ASSERT_NE(p_a, nullptr);
    ASSERT_NE(p_b, nullptr);
    EXPECT_NE(p_a->GetId(), 5);
    EXPECT_NE(p_a->GetId(), p_b->GetId());
    EXPECT_GE(p_a->GetId(), UID::GlobalFirst);
    EXPECT_LE(p_a->GetId(), UID::GlobalLast);
    // The new id must be registered as taken, so that it is not given out a second time.
    EXPECT_TRUE(UID::GetInstance()->Exist(p_a->GetId()));
    EXPECT_TRUE(p_a->GetMouseTransparent());
    EXPECT_EQ(p_a->GetLocatedStatus(), LOCATED_TARGET);
    auto* p_pattern = dynamic_cast<UInKeenFLCCanvas*>(p_a);
    ASSERT_NE(p_pattern, nullptr);
    EXPECT_EQ(p_pattern->GetMsgInterface(), &msg);

    const std::string id = std::to_string(p_a->GetId());
    p_pattern->OnMouseIn(nullptr);
    // The negative y shows that the point reaches the receiver with its sign, not cut to an
    // unsigned value.
    UMessage click = RulerMouse(33, -4);
    p_pattern->MouseLBDown(&click);
    p_pattern->OnMouseOut();
    EXPECT_EQ(msg.vecCalls, (std::vector<std::string>{"in " + id, "click " + id + " 33,-4", "out " + id}));
}

TEST_F(KeenFLCRulerTest, AHiddenCursorIgnoresMarkedMovesAndComesBackOnAnyOther)
{
    URulerKeenFLC& ruler = Detect({Square(100, 100, 40)});
    ASSERT_FALSE(ruler.IsCursorVisible());
    m_flc.vecCalls.clear();
    UMessage marked = RulerMouse(200, 210);
    // A WParam of 1 marks the move. With the cursor hidden, the ruler drops such a move before the
    // drawer sees it.
    marked.WParam = 1;
    ruler.MouseMove(&marked);
    EXPECT_FALSE(ruler.IsCursorVisible());
    EXPECT_TRUE(m_flc.vecCalls.empty()) << "the drawer was not fed";
    UMessage plain = RulerMouse(205, 215);
    // An unmarked move shows the cursor, places it at the mouse position and feeds the drawer in
    // the same step.
    ruler.MouseMove(&plain);
    EXPECT_TRUE(ruler.IsCursorVisible());
    EXPECT_FALSE(m_flc.vecCalls.empty()) << "the drawer asks for the action text";
    EXPECT_EQ(m_pPort->cursor, UPoint(205, 215));
}

TEST_F(KeenFLCRulerTest, GesturesPressAtTheirPositionAndPressAgainOnReleaseOnlyAfterAMove)
{
    URulerKeenFLC& ruler = Detect({Square(100, 100, 40)});
    // The first number is the gesture state, and the second packs y into the upper and x into the
    // lower 16 bits: (50, 60) becomes 0x003C0032. The uint16_t casts keep a negative x from
    // spilling into y. The message carries only the address of this local array, so it has to be
    // processed before the lambda returns.
    auto gesture = [&](int32_t n_state, int x, int y) {
        int32_t info[2] = {n_state, static_cast<int32_t>((uint32_t(uint16_t(y)) << 16) | uint16_t(x))};
        UMessage msg = MakeMessage(nullptr, 0, 0, 0, static_cast<long long>(reinterpret_cast<intptr_t>(info)));
        ruler.ProcessGesture(&msg);
    };
    m_flc.vecCalls.clear();
    // State 1 presses, 4 moves and 2 releases. The press acts at once like a mouse click at its
    // position and also brings the cursor back.
    gesture(1, 50, 60);
    EXPECT_EQ(m_flc.CallsStartingWith("AddOrDeleteAt"), std::vector<std::string>{"AddOrDeleteAt 50,60"});
    EXPECT_TRUE(ruler.IsCursorVisible());
    gesture(2, 50, 60);
    EXPECT_EQ(m_flc.CallsStartingWith("AddOrDeleteAt").size(), 1U) << "a release without a move clicks nothing";
    // With a move in between, the release counts as a second click at the new position. The press
    // at (70, 80) and the release at (90, 95) therefore give one action each.
    gesture(1, 70, 80);
    gesture(4, 90, 95);
    gesture(2, 90, 95);
    EXPECT_EQ(m_flc.CallsStartingWith("AddOrDeleteAt"),
              (std::vector<std::string>{"AddOrDeleteAt 50,60", "AddOrDeleteAt 70,80", "AddOrDeleteAt 90,95"}));
    // No gesture information: nothing.
    UMessage empty = MakeMessage(nullptr, 0, 0, 0, 0);
    ruler.ProcessGesture(&empty);
    // The count stays at 3, so a message with a zero address is ignored before anything is read
    // from it.
    EXPECT_EQ(m_flc.CallsStartingWith("AddOrDeleteAt").size(), 3U);
}

TEST_F(KeenFLCRulerTest, TheFactoryBuildsTheFollicleRulerWithItsOutlineDrawer)
{
    URulerFactoryImp product;
    URulerInfo info = m_info;
    info.m_eRulerType = static_cast<RULER_TYPE>(182);
    // The factory returns a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr. A null view is accepted here.
    std::unique_ptr<URuler> ruler(product.CreateRawRuler(nullptr, info, new meas_test::RecordingRulerUIProxy()));
    ASSERT_NE(ruler, nullptr);
    const URuler& made = *ruler;
    // typeid compares the exact type, so a class derived from the follicle ruler would fail here
    // where a dynamic_cast would pass.
    EXPECT_EQ(typeid(made), typeid(URulerKeenFLC));
    // This must stop the test on null, because the next line dereferences the outliner.
    ASSERT_NE(ruler->GetOutliner(0), nullptr);
    const UOutliner& drawer = *ruler->GetOutliner(0);
    EXPECT_EQ(typeid(drawer), typeid(UKeenFLCOutLineDrawer));
}
} // namespace
