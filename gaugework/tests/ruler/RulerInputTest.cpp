// How a ruler takes mouse, encoder and key input: moves, clicks, stepping
// back, cursor repositioning, the encoder and the anchor key, and the
// colour roles of its port.

#include "RulerTestKit.h"

#include "ScopedLayoutKeys.h"
#include "UMail.h"

namespace ruler_test
{
class RulerInputTest : public RulerTest
{
};

TEST_F(RulerInputTest, AMoveReachesTheDrawerAndLeavesTheCursorRemembered)
{
    TestLineRuler* p_ruler = MakeRuler();
    UMessage msg = RulerMouse(40, 50);
    p_ruler->MouseMove(&msg);
    EXPECT_EQ(std::vector<std::string>{"move 40,50"}, p_ruler->Drawer()->vecCalls);
    EXPECT_EQ(UPoint(40, 50), m_pPort->cursor);
    EXPECT_EQ(UPoint(40, 50), m_pPort->lastCursor);
    // The ruler uses the move but neither changes the position in the message nor marks it as
    // processed, so later receivers still get it as it was sent.
    EXPECT_EQ(RulerPoint(40, 50), msg.LParam);
    EXPECT_FALSE(UMail::MessageBeenProcessed(&msg));
}

TEST_F(RulerInputTest, AMoveToTheLastPositionOrOutsideTheRegionDoesNothing)
{
    struct Case
    {
        const char* szName;
        int x;
        int y;
    };
    // The right and bottom edges do not belong to the region: x = 200 and y = 150 are already
    // outside. The first case lies inside and is dropped only because it equals the remembered
    // position.
    const std::vector<Case> cases = {
        {"last position", 40, 50}, {"left of the region", -1, 50}, {"at the right edge", 200, 50},
        {"at the bottom edge", 40, 150}, {"above", 40, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        TestLineRuler* p_ruler = MakeRuler();
        // The remembered position is set by hand after the ruler is made, so that (40, 50) counts
        // as already handled. The real cursor gets the same value, which shows afterwards that it
        // was not moved.
        m_pPort->lastCursor = UPoint(40, 50);
        m_pPort->cursor = UPoint(40, 50);
        m_controller.Forget();
        UMessage msg = RulerMouse(c.x, c.y);
        p_ruler->MouseMove(&msg);
        EXPECT_TRUE(p_ruler->Drawer()->vecCalls.empty());
        EXPECT_EQ(RulerPoint(c.x, c.y), msg.LParam);
        EXPECT_FALSE(UMail::MessageBeenProcessed(&msg));
        EXPECT_TRUE(m_controller.vecSets.empty());
        EXPECT_EQ(UPoint(40, 50), m_pPort->cursor);
        delete p_ruler;
    }
}

TEST_F(RulerInputTest, ARightClickOnABaseRulerActsAsALeftClick)
{
    TestLineRuler* p_ruler = MakeRuler();
    UMessage msg = RulerMouse(20, 30);
    p_ruler->MouseRBDown(&msg);
    // A started ruler is no longer temporary. The drawer logs the same kind of call as for a left
    // press, so the right button takes the first point here and does not step back.
    EXPECT_FALSE(p_ruler->IsTemp());
    EXPECT_EQ(std::vector<std::string>{"down 20,30"}, p_ruler->Drawer()->vecCalls);
}

TEST_F(RulerInputTest, AClickRepositionsTheCursorByTheFirstCandidateInTheRegion)
{
    struct Case
    {
        const char* szName;
        URect region;
        UPoint cursor;
        UPoint expected;
        bool bMoved;
    };
    // The cursor goes 5 to the side on each axis, right and down first. At x = 197 that would be
    // 202, beyond 200, so it goes left to 192; at y = 147 it goes up to 142. A cursor at (0, 0) is
    // first brought to (10, 10), then moved to (15, 15). In the 8 by 8 region 3 + 5 hits the
    // excluded edge and 3 - 5 is negative, so it stays.
    const std::vector<Case> cases = {
        {"middle", URect(0, 0, 200, 150), UPoint(100, 100), UPoint(105, 105), true},
        {"near the right", URect(0, 0, 200, 150), UPoint(197, 100), UPoint(192, 105), true},
        {"near the bottom right", URect(0, 0, 200, 150), UPoint(197, 147), UPoint(192, 142), true},
        {"near the bottom left", URect(0, 0, 200, 150), UPoint(2, 147), UPoint(7, 142), true},
        {"outside is clamped first", URect(10, 10, 200, 150), UPoint(0, 0), UPoint(15, 15), true},
        {"no candidate fits", URect(0, 0, 8, 8), UPoint(3, 3), UPoint(3, 3), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pView->region = c.region;
        TestLineRuler* p_ruler = MakeRuler();
        m_pPort->cursor = c.cursor;
        // Messages from making the ruler are dropped, so the count below belongs to this click:
        // one 0x1001034 message if the cursor moved, none if it stayed.
        m_pMouseRes->vecMessages.clear();
        p_ruler->SimulateOnMouseLBDown(c.cursor);
        EXPECT_EQ(c.expected, m_pPort->cursor);
        EXPECT_EQ(c.bMoved ? 1u : 0u, m_pMouseRes->Of(0x1001034).size());
        delete p_ruler;
    }
}

TEST_F(RulerInputTest, AutoRepositionIsOneShotAndFallsBackToItsDefault)
{
    TestLineRuler* p_ruler = MakeRuler(nullptr, 3);
    EXPECT_TRUE(p_ruler->IsCursorAutoReposit());
    EXPECT_TRUE(p_ruler->IsCursorAutoReposit());
    // The setting lasts for one click. The first press uses it up and leaves the cursor at (100,
    // 100); the second is back on the default, which is still true, and moves it to (105, 105).
    p_ruler->SetAutoReposit(false);
    m_pPort->cursor = UPoint(100, 100);
    p_ruler->SimulateOnMouseLBDown(UPoint(100, 100));
    EXPECT_EQ(UPoint(100, 100), m_pPort->cursor);
    p_ruler->SimulateOnMouseLBDown(UPoint(100, 100));
    EXPECT_EQ(UPoint(105, 105), m_pPort->cursor);
    // A new default does not replace the value already waiting. The first query still returns true
    // and uses it up, and only the second one returns the new default.
    p_ruler->SetDefaultAutoReposit(false);
    EXPECT_TRUE(p_ruler->IsCursorAutoReposit());
    EXPECT_FALSE(p_ruler->IsCursorAutoReposit());
}

TEST_F(RulerInputTest, TheEncoderRotatesByItsDirectionAndIsConsumedWhileSuspended)
{
    struct Case
    {
        const char* szName;
        short nWParam;
        int16_t nAmount;
        bool bSuspended;
        std::vector<std::string> vecCalls;
    };
    // Only wParam 3 turns the amount negative; 1 and 0 pass it on as it is. A suspended ruler must
    // not rotate its drawer at all.
    const std::vector<Case> cases = {
        {"backwards", 3, 4, false, {"rotate -4"}},
        {"forwards", 1, 4, false, {"rotate 4"}},
        {"other wParam", 0, 7, false, {"rotate 7"}},
        {"suspended", 3, 4, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        TestLineRuler* p_ruler = MakeRuler();
        if (c.bSuspended)
            p_ruler->Suspend();
        // Clearing comes after Suspend, so anything logged while the ruler was made or suspended
        // does not mix with the encoder's own calls.
        p_ruler->Drawer()->vecCalls.clear();
        UMessage msg = MakeMessage(nullptr, 0, 0x100100D, c.nWParam, c.nAmount);
        p_ruler->HandleMessage(&msg);
        EXPECT_EQ(c.vecCalls, p_ruler->Drawer()->vecCalls);
        delete p_ruler;
    }
}

TEST_F(RulerInputTest, TheAnchorKeyActsOnlyOnAStartedRulerAndMarksTheMessage)
{
    for (bool b_started : {false, true})
    {
        SCOPED_TRACE(b_started);
        TestLineRuler* p_ruler = MakeRuler();
        if (b_started)
            Click(p_ruler, 20, 30);
        p_ruler->Drawer()->vecCalls.clear();
        UMessage msg = MakeMessage(nullptr, 0, 0x8000, 0, 0);
        p_ruler->HandleMessage(&msg);
        // The message is marked only when the ruler acted on it. A ruler without its first point
        // leaves the key unmarked, so that others can still use it.
        EXPECT_EQ(b_started, UMail::MessageBeenProcessed(&msg));
        EXPECT_EQ(b_started ? std::vector<std::string>{"anchor"} : std::vector<std::string>{},
                  p_ruler->Drawer()->vecCalls);
        delete p_ruler;
    }
}

TEST_F(RulerInputTest, SubscribedRotationTakesTheSignOfItsValue)
{
    TestLineRuler* p_ruler = MakeRuler();
    for (int16_t n_value : {int16_t(-6), int16_t(5)})
    {
        // The value travels as an unsigned 16-bit number, so -6 is sent as 65530. The handler has
        // to read it back as signed, or the drawer would be rotated by 65530.
        UMessage msg = MakeMessage(nullptr, 0, 0x10000C6, 0, static_cast<uint16_t>(n_value));
        p_ruler->HandleSubscribedMessage(&msg);
    }
    EXPECT_EQ((std::vector<std::string>{"rotate -6", "rotate 5"}), p_ruler->Drawer()->vecCalls);
}

TEST_F(RulerInputTest, SteppingBackOnAReActivatedHipRulerLeavesTheDrawer)
{
    struct Case
    {
        int nType;
        bool bStepped;
    };
    // Types 100 and 14 keep their drawer as it is once re-activated, while 105 and 1 step back.
    // The message is marked as processed in all four cases, so a step that is not taken is still
    // consumed.
    for (const Case& c : {Case{100, false}, Case{14, false}, Case{105, true}, Case{1, true}})
    {
        SCOPED_TRACE(c.nType);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        TestLineRuler* p_ruler = MakeRuler();
        Click(p_ruler, 20, 30);
        Click(p_ruler, 60, 70);
        p_ruler->ReActive(60, 70);
        ASSERT_TRUE(p_ruler->IsReActived());
        // The two clicks and the re-activation have logged calls of their own. Without clearing
        // them the count of 0 or 1 below would not describe the step back alone.
        p_ruler->Drawer()->vecCalls.clear();
        UMessage msg = RulerMouse(60, 70);
        p_ruler->OnRulerBack(&msg);
        EXPECT_EQ(c.bStepped ? 1u : 0u, p_ruler->Drawer()->vecCalls.size());
        EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
        delete p_ruler;
    }
}

TEST_F(RulerInputTest, ReActivationTakesAFinishedRulerUpAgain)
{
    TestLineRuler* p_ruler = MakeRuler();
    Click(p_ruler, 20, 30);
    Click(p_ruler, 60, 70);
    m_pView->vecRequests.clear();
    // The request carries (61, 71), one pixel off the finishing click at (60, 70), so the drawer's
    // log shows that the point came from the request and not from the old end point.
    UChildMessage request{0, 26590, 0, RulerPoint(61, 71), 0};
    p_ruler->HandleChildRequest(&request);
    EXPECT_FALSE(p_ruler->IsFinished());
    EXPECT_TRUE(p_ruler->IsSelected());
    EXPECT_EQ(1, m_controller.Count("OnRulerActive"));
    EXPECT_EQ("reactive 61,71", p_ruler->Drawer()->vecCalls.back());
    ASSERT_EQ(1u, m_pView->Of(26166).size());
    EXPECT_EQ(1, m_pPort->Count("ClearSideLine"));
    // A click on the taken-up drawer finishes the ruler again.
    Click(p_ruler, 62, 72);
    EXPECT_TRUE(p_ruler->IsFinished());
    // The controller's log was not cleared in between, so 2 stands for the original finish plus
    // this one. A single click is enough to finish a ruler that was taken up again.
    EXPECT_EQ(2, m_controller.Count("OnRulerDone"));
}

TEST_F(RulerInputTest, EditingIsRefusedForFixedTypesAndShadows)
{
    struct Case
    {
        int nType;
        bool bShadow;
        bool bCanEdit;
        long long nAnswer;
    };
    // Each reason for refusal appears alone: types 112 and 130 with editing allowed and no shadow,
    // then type 1 as a shadow, then type 1 with editing off. Only the first case has none of them
    // and gets a 1.
    for (const Case& c : {Case{1, false, true, 1}, Case{112, false, true, 0}, Case{130, false, true, 0},
                          Case{1, true, true, 0}, Case{1, false, false, 0}})
    {
        SCOPED_TRACE(c.nType);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        TestLineRuler* p_ruler = MakeRuler();
        p_ruler->SetShadowRuler(c.bShadow);
        p_ruler->setCanbeEdit(c.bCanEdit);
        // The answer starts at -1, so a request that nobody handled cannot pass for a refusal,
        // which is 0.
        UChildMessage request{0, 26547, 0, 0, -1};
        p_ruler->HandleChildRequest(&request);
        EXPECT_EQ(c.nAnswer, request.Result);
        delete p_ruler;
    }
}

TEST_F(RulerInputTest, ColourRolesComeFromTheLayoutKeysAndTheMap)
{
    ScopedLayoutKeys keys;
    // The keys hold decimal text: 65280 is 0x00FF00 and 255 is 0x0000FF.
    keys.Set("RULER_ACTIVE_COLOR", "65280");
    keys.Set("RULER_INACTIVE_COLOR", "255");
    RulerColorMap map;
    EXPECT_EQ(0x00FF00u, URulerUIProxy::RoleColor(RULER_COLOR_ACTIVE, map));
    EXPECT_EQ(0x0000FFu, URulerUIProxy::RoleColor(RULER_COLOR_INACTIVE, map));
    EXPECT_EQ(0xFFFFFFu, URulerUIProxy::RoleColor(RULER_COLOR_WHITE, map));
    // A role outside the known ones gets the same colour as white.
    EXPECT_EQ(0xFFFFFFu, URulerUIProxy::RoleColor(static_cast<RULER_COLOR_TYPE>(9), map));
    map[RULER_COLOR_INACTIVE] = 0x123456;
    // The map wins over the layout key for the inactive role only. An entry for the active role is
    // ignored, so 0x00FF00 from the key stays.
    map[RULER_COLOR_ACTIVE] = 0x654321;
    EXPECT_EQ(0x123456u, URulerUIProxy::RoleColor(RULER_COLOR_INACTIVE, map));
    EXPECT_EQ(0x00FF00u, URulerUIProxy::RoleColor(RULER_COLOR_ACTIVE, map));
}
TEST_F(RulerInputTest, OnSpectrumAndECGViewsAClickCountsOnlyInsideTheirRegion)
{
    struct Case
    {
        const char* szName;
        long long nView;
        UPoint click;
        bool bStarted;
    };
    const std::vector<Case> cases = {
        {"spectrum, inside", 3, UPoint(20, 30), true},
        {"spectrum, outside", 3, UPoint(120, 30), false},
        {"ECG, inside", 9, UPoint(120, 30), true},
        {"ECG, outside", 9, UPoint(20, 30), false},
        {"B view, anywhere", 0, UPoint(120, 30), true},
    };
    // The two regions meet at x = 100, so (20, 30) lies only in the first and (120, 30) only in
    // the second. The same clicks therefore swap results between view types 3 and 9, and type 0
    // looks at neither region.
    Img().spectrumRect = URect(0, 0, 100, 100);
    Img().ecgRect = URect(100, 0, 200, 100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pView->nViewType = c.nView;
        TestLineRuler* p_ruler = MakeRuler();
        Click(p_ruler, c.click.GetX(), c.click.GetY());
        EXPECT_EQ(c.bStarted, !p_ruler->IsTemp());
        delete p_ruler;
    }
}

TEST_F(RulerInputTest, WithoutAnImageSideASpectrumClickIsReported)
{
    // The image side is removed before the ruler is made, so the ruler never has one. The click
    // then cannot be checked against the spectrum region, and the ruler must stay temporary
    // instead of starting.
    m_pImg.reset();
    m_pView->nViewType = 3;
    TestLineRuler* p_ruler = MakeRuler();
    Click(p_ruler, 20, 30);
    EXPECT_TRUE(p_ruler->IsTemp());
    // The calculator misses the image side too, when it is prepared.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"m_pMeasImgInterface", "img_interface"}));
    m_pAsserts->Clear();
    delete p_ruler;
}
} // namespace ruler_test
