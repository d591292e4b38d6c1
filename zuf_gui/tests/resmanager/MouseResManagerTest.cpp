// The mouse resource manager: delivery to free and captured holders,
// clamping, acceleration, merged moves, idle hiding, the cursor across
// suspension, the order of events when a stronger applicant takes the mouse,
// the transferrer's hand-over, tool buttons and gesture payloads.

#include "MouseResManagerTestSupport.h"

#include "ScopedAssertRecorder.h"
#include "UMouseAcceleratorStrategy.h"
#include "UMouseResTransferrer.h"
#include "UTrackBallInfo.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
constexpr int kMove = MSG_MOUSE_MOVE;
constexpr int kLbDown = MSG_MOUSE_LB_DOWN;
constexpr int kGesture = UMouseResManager::MSG_MOUSE_GESTURE;

// Triples dx and keeps dy.
class TriplingAccelerator : public UMouseAcceleratorStrategy
{
public:
    // Only x changes, so (3,-2) becomes (9,-2). A second application would give 27, which makes it
    // visible if acceleration is applied twice.
    void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) override
    {
        outDx = static_cast<short>(dx * 3);
        outDy = dy;
    }
    // Returns a new object that the caller has to own.
    UMouseAcceleratorStrategy* Clone() override { return new TriplingAccelerator(*this); }
};

// The tests turn these into two arguments of CaptureMouseRes: the first is true unless the holder
// is relative, the second is true for FREE only.
enum Holder
{
    FREE,
    CAPTURED_ABSOLUTE,
    CAPTURED_RELATIVE,
};

// One message sent to a holder of a given kind, with the place where it must arrive, the
// coordinates it must carry and the cursor position it must leave behind.
struct DeliveryCase
{
    const char* name;
    Holder holder;
    bool accelerate; // the holder brings the tripling strategy and acceleration is on
    int message;
    // In the move rows, 0 means that x and y are a distance from the cursor and 2 means that they
    // are a position.
    short wParam;
    short x, y;            // lParam sent
    short cursorX, cursorY; // where the cursor stands before
    bool toScreen;          // free delivery through the screen, else to the context
    // A position for free and absolute holders, the bare move for a relative one; a button carries
    // the cursor's position even for a relative holder.
    short gotX, gotY;       // lParam delivered
    short endX, endY;       // the cursor after
};
} // namespace

TEST_F(MouseResManagerTest, DeliversToTheHolderWithClampedPositions)
{
    // From (100,100) a move of (3,-2) arrives as (103,98), or as (109,98) when tripled first. From
    // 637 a move of 5 would reach 642 and is cut to 639. The cursor itself changes only in the
    // rows with wParam 2; after a relative move it stays where it was.
    const DeliveryCase cases[] = {
        {"free holder gets the position through the screen", FREE, false, kMove, 0, 3, -2, 100, 100, true, 103, 98,
         100, 100},
        {"captured absolute holder gets the position", CAPTURED_ABSOLUTE, false, kMove, 0, 3, -2, 100, 100, false, 103,
         98, 100, 100},
        {"right edge gives right - 1", CAPTURED_ABSOLUTE, false, kMove, 0, 5, 0, 637, 10, false, 639, 10, 637, 10},
        {"far beyond the right and bottom edges", CAPTURED_ABSOLUTE, false, kMove, 0, 3000, 3000, 637, 470, false, 639,
         479, 637, 470},
        {"left and top edges", CAPTURED_ABSOLUTE, false, kMove, 0, -5, -7, 1, 2, false, 0, 0, 1, 2},
        {"captured relative holder gets the move", CAPTURED_RELATIVE, false, kMove, 0, 3, -2, 100, 100, false, 3, -2,
         100, 100},
        {"a button reaches a relative holder at the cursor", CAPTURED_RELATIVE, false, kLbDown, 0, 0, 0, 120, 80,
         false, 120, 80, 120, 80},
        {"the holder's accelerator", CAPTURED_RELATIVE, true, kMove, 0, 3, -2, 100, 100, false, 9, -2, 100, 100},
        {"the holder's accelerator before clamping", CAPTURED_ABSOLUTE, true, kMove, 0, 3, -2, 100, 100, false, 109,
         98, 100, 100},
        {"an absolute position is not accelerated, and the cursor goes there", CAPTURED_ABSOLUTE, true, kMove, 2, 200,
         150, 100, 100, false, 200, 150, 200, 150},
        {"an absolute position past the edge is clamped for the holder and the cursor", CAPTURED_ABSOLUTE, false,
         kMove, 2, 700, -10, 100, 100, false, 639, 0, 639, 0},
        {"a free holder gets an absolute position through the screen", FREE, false, kMove, 2, 30, 40, 100, 100, true,
         30, 40, 30, 40},
    };
    for (const DeliveryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseContext* context = NewContext("holder");
        UMouseResApplicant* app = NewApp(context);
        // Sent for every row, also to switch acceleration off, because the manager is shared and
        // would keep the setting of the row before.
        Send(UMouseResManager::MSG_ACCELERATE_ON, 0, c.accelerate ? 1 : 0);
        // The strategy is handed over with the capture and the test keeps no pointer to it. Rows
        // without one pass null.
        ASSERT_EQ(app->CaptureMouseRes(c.holder != CAPTURED_RELATIVE, c.holder == FREE, PRIORITY_NORMAL, true, nullptr,
                                       false, c.accelerate ? new TriplingAccelerator : nullptr, 0, nullptr),
                  SHORTLY);
        // Set after the capture, so that the row's position is the one the message is measured
        // from.
        Cursor()->SetPosi(c.cursorX, c.cursorY);
        screen->mouse.clear();
        log.clear();

        Mouse(c.message, c.wParam, c.x, c.y);

        // Picks the place where the message should arrive; the other one is checked to be empty
        // further down.
        const std::vector<UMessage>& got = c.toScreen ? screen->mouse : context->inputs;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Message, c.message);
        EXPECT_EQ(XY(got[0].LParam), XY(MakeMouseLParam(c.gotX, c.gotY)));
        EXPECT_EQ(got[0].Sender, nullptr);
        // The context is the receiver even when the message travels through the screen.
        EXPECT_EQ(got[0].ReceiverObject(), context);
        EXPECT_EQ(c.toScreen ? context->inputs.size() : screen->mouse.size(), 0u);
        EXPECT_EQ(Cursor()->GetPosiX(), c.endX);
        EXPECT_EQ(Cursor()->GetPosiY(), c.endY);
        // Otherwise this applicant would still be a candidate when the next row captures the
        // mouse.
        app->ReleaseRes();
    }
}

TEST_F(MouseResManagerTest, ObserversSeeEveryMouseMessageBeforeItsHolder)
{
    PublicationListener listener(&log);
    MouseContext* context = NewContext("a");
    NewApp(context)->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    // Drops the entries made by the capture, so the list below covers the two messages alone.
    log.clear();
    Mouse(kMove, 0, 4, 5);
    Mouse(MSG_MOUSE_RB_UP, 0, 0, 0);
    // The publication stands before the delivery for both messages. The button arrives with
    // (100,100), although (0,0) was sent and a move of (4,5) came before it: the cursor's own
    // position counts, and the relative move has not changed it.
    const EventLog expected{"screen mouse moving", "published 1001034", "a mouse 1001034 (4,5)",
                            "published 100103A", "a mouse 100103A (100,100)"};
    EXPECT_EQ(log, expected);
}

TEST_F(MouseResManagerTest, DropsWhatHasNoHolderOrIsNoMouseMessage)
{
    ScopedAssertRecorder asserts;
    MouseContext* context = NewContext("a");
    UMouseResApplicant* app = NewApp(context);
    app->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    // Two ids outside the range of mouse messages; the first lies just below the move's 0x1001034.
    // Each is reported once and neither reaches the holder.
    Mouse(0x1001033, 0, 1, 1);
    Mouse(0x100103F, 0, 1, 1);
    EXPECT_TRUE(context->inputs.empty());
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"IS_MOUSE_MESSAGE(p_msg->Message)", "IS_MOUSE_MESSAGE(p_msg->Message)"}));

    // Without any holder nothing is delivered and nothing is reported.
    app->ReleaseRes();
    // The screen has an applicant of its own, which would take over after the release above. Both
    // must let go before the mouse has no holder.
    screen->MouseApp()->ReleaseRes();
    // Removes the two reports from the first half, so that the count of 0 at the end concerns only
    // the messages without a holder.
    asserts.Clear();
    screen->mouse.clear();
    Mouse(kMove, 0, 1, 1);
    Mouse(kLbDown, 0, 0, 0);
    EXPECT_TRUE(screen->mouse.empty());
    EXPECT_TRUE(context->inputs.empty());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MouseResManagerTest, AccelerationFollowsTheDefaultsAndTheSwitch)
{
    MouseContext* context = NewContext("a");
    UMouseResApplicant* app = NewApp(context);
    // Brings no strategy of its own, so the default for captured holders applies to it.
    app->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    auto* tripling = new TriplingAccelerator;
    // Only the address is sent. Reading it back must give the same object, while the default for
    // free holders stays a different one.
    Send(UMouseResManager::MSG_SET_CAPTURED_ACCELERATOR, 0, reinterpret_cast<intptr_t>(tripling));
    EXPECT_EQ(Send(UMouseResManager::MSG_GET_CAPTURED_ACCELERATOR, 0, 0), reinterpret_cast<intptr_t>(tripling));
    EXPECT_NE(Send(UMouseResManager::MSG_GET_FREE_ACCELERATOR, 0, 0), reinterpret_cast<intptr_t>(tripling));

    Mouse(kMove, 0, 3, -2); // switched off in the fixture
    Send(UMouseResManager::MSG_ACCELERATE_ON, 0, 1);
    Mouse(kMove, 0, 3, -2);
    Send(UMouseResManager::MSG_ACCELERATE_ON, 0, 0);
    Mouse(kMove, 0, 3, -2);
    ASSERT_EQ(context->inputs.size(), 3u);
    EXPECT_EQ(XY(context->inputs[0].LParam), "(3,-2)");
    EXPECT_EQ(XY(context->inputs[1].LParam), "(9,-2)");
    EXPECT_EQ(XY(context->inputs[2].LParam), "(3,-2)");
    // The free default serves free holders only.
    EXPECT_EQ(Send(UMouseResManager::MSG_IS_MOUSE_FREE, 0, 0), 0);
    // After this the screen's applicant holds the mouse again, and as a free holder it turns the
    // answer to 1.
    app->ReleaseRes();
    EXPECT_EQ(Send(UMouseResManager::MSG_IS_MOUSE_FREE, 0, 0), 1);
}

struct MergeCase
{
    const char* name;
    // Passed as the first argument of the capture; it decides whether the merged move arrives as a
    // position or as a distance.
    bool absolute;
    // Sent one after the other within a single period, and again before the button.
    std::vector<std::pair<short, short>> moves;
    const char* delivered; // lParam of the one merged move
};

TEST_F(MouseResManagerTest, AMergePeriodDeliversTheSummedMoveOncePerPeriod)
{
    // 3 + 4 - 1 gives 6 and -2 + 1 - 1 gives -2. For the absolute holder the sum (7,-1) is added
    // to the cursor at (100,100). Twice 30000 is 60000, which no short can hold, so it stops at
    // 32767, and the negative side at -32768.
    const MergeCase cases[] = {
        {"relative moves are summed", false, {{3, -2}, {4, 1}, {-1, -1}}, "(6,-2)"},
        {"an absolute holder gets the summed move from the cursor", true, {{3, -2}, {4, 1}}, "(107,99)"},
        {"sums saturate instead of wrapping", false, {{30000, -30000}, {30000, -30000}}, "(32767,-32768)"},
        {"no movement still sends the period's move", false, {}, "(0,0)"},
    };
    for (const MergeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseContext* context = NewContext("merging");
        UMouseResApplicant* app = NewApp(context);
        // The 1000 is the merge period in milliseconds; the other captures in these tests pass 0
        // and get each move at once.
        ASSERT_EQ(app->CaptureMouseRes(c.absolute, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 1000,
                                       nullptr),
                  SHORTLY);
        for (const auto& [dx, dy] : c.moves)
            Mouse(kMove, 0, dx, dy);
        EXPECT_TRUE(context->inputs.empty());
        // The clock moves only when the test advances it: after 999 ms the check must deliver
        // nothing, and one millisecond more completes the period.
        clock.Advance(999);
        UIntChecker::Execute();
        EXPECT_TRUE(context->inputs.empty());
        clock.Advance(1);
        UIntChecker::Execute();
        ASSERT_EQ(context->inputs.size(), 1u);
        EXPECT_EQ(context->inputs[0].Message, kMove);
        EXPECT_EQ(XY(context->inputs[0].LParam), c.delivered);

        // A button is not merged, and it comes after the moves made before
        // it: those still waiting go first, summed.
        context->inputs.clear();
        for (const auto& [dx, dy] : c.moves)
            Mouse(kMove, 0, dx, dy);
        Mouse(kLbDown, 0, 0, 0);
        // Without waiting moves the button comes alone. The (0,0) move belongs to the end of a
        // period and is not sent ahead of a button.
        if (c.moves.empty())
        {
            ASSERT_EQ(context->inputs.size(), 1u);
        }
        else
        {
            ASSERT_EQ(context->inputs.size(), 2u);
            EXPECT_EQ(context->inputs[0].Message, kMove);
            EXPECT_EQ(context->inputs[1].Message, kLbDown);
        }
        EXPECT_EQ(context->inputs.back().Message, kLbDown);

        // Cleared after delivery, and on release.
        context->inputs.clear();
        // This move is still waiting when the holder releases. A whole period later nothing may
        // arrive, so the release has to discard the sum.
        Mouse(kMove, 0, 5, 5);
        app->ReleaseRes();
        clock.Advance(1000);
        UIntChecker::Execute();
        EXPECT_TRUE(context->inputs.empty());
    }
}

TEST_F(MouseResManagerTest, ASuspendedHolderGetsItsCursorBack)
{
    MouseContext* h = NewContext("h");
    MouseContext* n = NewContext("n");
    UMouseResApplicant* appH = NewApp(h);
    UMouseResApplicant* appN = NewApp(n);
    // The sixth argument, true here, asks for the cursor to be kept for the holder while it is
    // suspended; the next test passes false.
    ASSERT_EQ(appH->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, true, nullptr, 0, nullptr), SHORTLY);
    appH->SetCursorStrategy(&shapeA);
    ASSERT_EQ(Cursor()->GetStrategy(), &shapeA);
    // The position that would be saved when n takes the mouse. It must not come back at the end,
    // because a newer one is stored in the meantime.
    Cursor()->SetPosi(321, 123);

    ASSERT_EQ(appN->CaptureMouseRes(true, false, PRIORITY_HIGH, true, nullptr, true, nullptr, 0, nullptr), SHORTLY);
    // H's shape left the cursor with H.
    EXPECT_EQ(Cursor()->GetType(), IDU_BLANK);
    appN->SetCursorStrategy(&shapeB);
    EXPECT_EQ(Cursor()->GetStrategy(), &shapeB);
    // Moved elsewhere by the new holder, so a missing restore would show up as (5,6).
    Cursor()->SetPosi(5, 6);
    // A stored position for the waiting holder replaces the saved one.
    appH->SetCursorPosi(222, 111);
    // The request of the waiting holder is only stored; the cursor stays with n until n releases.
    EXPECT_EQ(Cursor()->GetPosiX(), 5);

    appN->ReleaseRes();
    EXPECT_EQ(Cursor()->GetStrategy(), &shapeA);
    // 222 is the stored position; the 321 from before the suspension has been replaced.
    EXPECT_EQ(Cursor()->GetPosiX(), 222);
    EXPECT_EQ(Cursor()->GetPosiY(), 111);
    EXPECT_TRUE(Cursor()->IsShown());
}

TEST_F(MouseResManagerTest, AHolderThatDoesNotKeepItsCursorIsNotMovedBack)
{
    MouseContext* h = NewContext("h");
    MouseContext* n = NewContext("n");
    UMouseResApplicant* appH = NewApp(h);
    UMouseResApplicant* appN = NewApp(n);
    // Here the sixth argument is false, so (321,123) is not brought back and the cursor stays at
    // n's (5,6).
    appH->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    Cursor()->SetPosi(321, 123);
    appN->CaptureMouseRes(true, false, PRIORITY_HIGH, true, nullptr, true, nullptr, 0, nullptr);
    Cursor()->SetPosi(5, 6);
    appN->ReleaseRes();
    EXPECT_EQ(Cursor()->GetPosiX(), 5);
    EXPECT_EQ(Cursor()->GetPosiY(), 6);

    // A weaker applicant queueing behind the holder leaves the cursor alone.
    appH->ReleaseRes();
    // The priorities are now the other way round: h is the strong holder, and n has to queue
    // although it asks for its cursor to be kept.
    appH->CaptureMouseRes(true, false, PRIORITY_HIGH, true, nullptr, true, nullptr, 0, nullptr);
    Cursor()->SetPosi(50, 60);
    ASSERT_EQ(appN->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, true, nullptr, 0, nullptr),
              NOT_SHORTLY);
    EXPECT_EQ(Cursor()->GetPosiX(), 50);
    EXPECT_EQ(Cursor()->GetPosiY(), 60);
}

TEST_F(MouseResManagerTest, TheLastReleaseHidesTheCursorAndReallocatesTheMouse)
{
    EXPECT_TRUE(Cursor()->IsShown());
    // At this point the screen's own applicant is the only one, so its release leaves the mouse
    // without a holder.
    screen->MouseApp()->ReleaseRes();
    EXPECT_FALSE(Cursor()->IsShown());
    const EventLog expected{"toolbar 1000038 w0", "screen reallocate", "panel 1001016 w0"};
    EXPECT_EQ(log, expected);
    // With no user there is no context, and the answer is 0.
    EXPECT_EQ(Send(MSG_RES_USER_CONTEXT_ID, 0, 0), 0);

    // The next capture shows it again.
    screen->CaptureMouse();
    EXPECT_TRUE(Cursor()->IsShown());
}

TEST_F(MouseResManagerTest, TheOrderOfEventsWhenAStrongerApplicantTakesTheMouseAndGivesItBack)
{
    PublicationListener listener(&log);
    MouseContext* habitat = NewHabitat("under", 0);
    MouseContext* h = NewContext("H");
    MouseContext* n = NewContext("N");
    UMouseResApplicant* appH = NewApp(h);
    UMouseResApplicant* appN = NewApp(n);
    const UCursorToolButtonSpec specH(1, "IconH", "tipH", 7), specN(1, "IconN", "tipN", 8);
    const UTrackBallInfo trackBallN("IconN", "CaptionN", "left", "right", 1);
    ASSERT_EQ(appH->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, &specH, true, nullptr, 0, nullptr), SHORTLY);
    appH->SetCursorStrategy(&shapeA);
    Cursor()->SetPosi(40, 30);
    // The object under the cursor counts as having the mouse, so its "mouse out" appears in the
    // log when the mouse changes hands on release.
    habitat->SetHasMouse(true);
    screen->SetHabitat(habitat);
    log.clear();

    // N brings a button and a trackball record, and doesn't ask for its cursor to be kept.
    ASSERT_EQ(appN->CaptureMouseRes(true, false, PRIORITY_HIGH, true, &specN, false, nullptr, 0, &trackBallN),
              SHORTLY);
    const EventLog captured{
        "toolbar 1000036 w0 IconN", "panel 1001015 w0 CaptionN", "H captured by N", "H suspended", "user changed",
    };
    // The tool bar and the panel hear of N first. Then H learns who took the mouse and is
    // suspended, and only after that is the change of user announced.
    EXPECT_EQ(log, captured);
    EXPECT_EQ(Cursor()->GetType(), IDU_BLANK);
    // Far from H's (40,30), so that the position read after the release can only come from the
    // restore.
    Cursor()->SetPosi(300, 200);

    log.clear();
    appN->ReleaseRes();
    // The mouse leaving the object under the cursor makes the screen look
    // again first; the applicant tells the panel last.
    const EventLog released{
        "toolbar 1000038 w0", "H released by N",   "screen reallocate", "H resumed",
        "user changed",       "screen reallocate", "under mouse out",   "screen reallocate",
        "user changed",       "panel 1001016 w0",
    };
    // H is told of the release and the screen reallocates before H resumes; the change of user
    // follows that. The order matters to listeners, so the whole list is compared and not just its
    // contents.
    EXPECT_EQ(log, released);
    EXPECT_EQ(Cursor()->GetPosiX(), 40);
    EXPECT_EQ(Cursor()->GetPosiY(), 30);
    ASSERT_EQ(toolBar.removed.size(), 1u);
    // The button is taken away by the applicant it was announced for, not by its text or id.
    EXPECT_EQ(toolBar.removed[0], appN);
}

TEST_F(MouseResManagerTest, ToolButtonsNameTheApplicantAndTheTransferrerHandsTheMouseBothWays)
{
    MouseContext* a = NewContext("a");
    MouseContext* b = NewContext("b");
    MouseContext* c = NewContext("c");
    UMouseResApplicant* appA = NewApp(a);
    UMouseResApplicant* appB = NewApp(b);
    UMouseResApplicant* appC = NewApp(c);
    // Given to both a and c, so their buttons differ only in the applicant entered by the manager.
    const UCursorToolButtonSpec spec(2, "IconA", "tipA", 11);
    // b brings no button, but a group and an icon: the manager makes one.
    const UTrackBallInfo trackBallB("IconB", "CaptionB", nullptr, nullptr, 2);
    // All three ask with the same priority, and each later one takes the mouse. That leaves c as
    // the holder and as index 2 in the transferrer's list.
    appA->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, &spec, false, nullptr, 0, nullptr);
    appB->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, &trackBallB);
    appC->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, &spec, false, nullptr, 0, nullptr);
    ASSERT_EQ(toolBar.specs.size(), 3u);
    EXPECT_EQ(toolBar.specs[0].m_pResApp, appA);
    EXPECT_EQ(toolBar.specs[0].GetId(), 11);
    EXPECT_EQ(toolBar.specs[1].m_pResApp, appB);
    EXPECT_EQ(toolBar.specs[1].GetGroupIndex(), 2);
    EXPECT_EQ(toolBar.specs[1].GetPicName(), "IconB");
    EXPECT_EQ(toolBar.specs[1].GetTip(), "CaptionB");
    // A button made from a group and an icon has no id of its own and gets -1; the caption becomes
    // its tip.
    EXPECT_EQ(toolBar.specs[1].GetId(), -1);
    EXPECT_EQ(toolBar.specs[2].m_pResApp, appC);

    UMouseResTransferrer* transferrer = manager->GetTransferrer();
    ASSERT_NE(transferrer, nullptr);
    // The list is in the order of the captures, and the switches below move along it.
    EXPECT_EQ(transferrer->Apps(), (std::vector<UResourceApplicant*>{appA, appB, appC}));
    EXPECT_EQ(transferrer->CurIndex(), 2);

    // Asks the manager for the id of the context that holds the mouse now.
    const auto holder = [&] { return static_cast<int>(Send(MSG_RES_USER_CONTEXT_ID, 0, 0)); };
    log.clear();
    // From index 2 a step to the right wraps round to a at 0, the next one reaches b at 1. Two
    // steps to the left go back to a and then wrap round to c.
    host.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, UMouseResTransferrer::MSG_SWITCH_RIGHT, 0, 0);
    EXPECT_EQ(holder(), a->GetId());
    host.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, UMouseResTransferrer::MSG_SWITCH_RIGHT, 0, 0);
    EXPECT_EQ(holder(), b->GetId());
    host.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, UMouseResTransferrer::MSG_SWITCH_LEFT, 0, 0);
    EXPECT_EQ(holder(), a->GetId());
    host.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, UMouseResTransferrer::MSG_SWITCH_LEFT, 0, 0);
    EXPECT_EQ(holder(), c->GetId());
    // Each of the four switches leaves exactly one such entry. It names the context that receives
    // the mouse first and the one that gives it up second, so c handing over to a reads "a
    // released by c".
    EXPECT_EQ(std::count(log.begin(), log.end(), "a released by c"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b released by a"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a released by b"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c released by a"), 1);

    // Releasing takes the button away and the applicant off the list.
    appB->ReleaseRes();
    // The list closes up behind b, and a and c keep their order.
    EXPECT_EQ(transferrer->Apps(), (std::vector<UResourceApplicant*>{appA, appC}));
    EXPECT_EQ(toolBar.removed.back(), appB);
}

TEST_F(MouseResManagerTest, AJuniorsButtonIsAnnouncedForItsSenior)
{
    MouseContext* s = NewContext("senior");
    UMouseResApplicant* senior = NewApp(s);
    UMouseResApplicant* junior = NewApp(s);
    // Both applicants belong to the same context, so only the applicant pointer in the button
    // tells them apart.
    junior->ResetSuperApplicant(senior);
    ASSERT_EQ(senior->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr),
              SHORTLY);
    // With neither a button nor a group and icon in the request, there is nothing to announce.
    EXPECT_TRUE(toolBar.specs.empty());

    // The senior asks again in its junior's terms: the junior's group and
    // icon make the button, with the caption as its tip.
    const UTrackBallInfo trackBall("IconJ", "CaptionJ", nullptr, nullptr, 4);
    ASSERT_EQ(junior->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, &trackBall),
              SHORTLY);
    ASSERT_EQ(toolBar.specs.size(), 1u);
    EXPECT_EQ(toolBar.specs[0].GetTip(), "CaptionJ");
    // The senior does the asking, but the button names the junior.
    EXPECT_EQ(toolBar.specs[0].m_pResApp, junior);

    // A plain request of the senior announces its juniors' buttons: from
    // group and icon, without a tip.
    ASSERT_EQ(senior->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr),
              SHORTLY);
    ASSERT_EQ(toolBar.specs.size(), 2u);
    EXPECT_EQ(toolBar.specs[1].GetPicName(), "IconJ");
    EXPECT_EQ(toolBar.specs[1].GetGroupIndex(), 4);
    EXPECT_EQ(toolBar.specs[1].GetTip(), "");
    EXPECT_EQ(toolBar.specs[1].GetId(), -1);
    EXPECT_EQ(toolBar.specs[1].m_pResApp, junior);
    // The junior has been announced twice and is listed once; the senior, which has no button, is
    // not listed.
    EXPECT_EQ(manager->GetTransferrer()->Apps(), std::vector<UResourceApplicant*>{junior});
}

struct IdleCase
{
    const char* name;
    int habitatType; // -1: nothing under the cursor
    CursorList shape;
    // Published one after the other. Their sum counts as idle time, and the arrow is hidden once
    // it exceeds 200.
    std::vector<long long> ticks;
    bool hidden;
};

TEST_F(MouseResManagerTest, AnIdleArrowOverAPlainObjectIsHidden)
{
    // 100 + 101 makes 201 and hides the arrow, while exactly 200 doesn't. Time alone is not
    // enough: there must also be an object of type 0 or 1 under the cursor, and the shape must be
    // the arrow.
    const IdleCase cases[] = {
        {"more than 200 ticks over type 0", 0, IDU_ARROW, {100, 101}, true},
        {"exactly 200 ticks", 0, IDU_ARROW, {100, 100}, false},
        {"type 1 counts as plain", 1, IDU_ARROW, {201}, true},
        {"type 2 keeps the cursor", 2, IDU_ARROW, {500}, false},
        {"nothing under the cursor", -1, IDU_ARROW, {500}, false},
        {"another shape", 0, IDU_BLANK, {500}, false},
        {"a huge tick saturates instead of wrapping", 0, IDU_ARROW, {LLONG_MAX / 2, INT_MAX, INT_MAX}, true},
        {"a negative tick adds nothing", 0, IDU_ARROW, {-1000, 150}, false},
    };
    // Ticks are published and not addressed to the manager, so any object can send them.
    UObject ticker(nullptr, 0);
    for (const IdleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.habitatType >= 0)
            NewHabitat("under", c.habitatType);
        // Loaded for each row, since the cursor is shared and keeps the shape of the row before.
        Cursor()->LoadStrategy(c.shape, 0);
        // A move starts the idle time.
        Mouse(kMove, 0, 1, 0);
        ASSERT_TRUE(Cursor()->IsShown());
        for (long long t : c.ticks)
            ticker.PublishMessage(UMouseResManager::MSG_TIME_TICK, 0, t);
        EXPECT_EQ(Cursor()->IsShown(), !c.hidden);
        EXPECT_EQ(manager->IsCursorHiddenByIdle(), c.hidden);
        // The next move shows it again.
        Mouse(kMove, 0, 1, 0);
        EXPECT_TRUE(Cursor()->IsShown());
        // The move shows the cursor and also sets the idle time back to 0, so the next row doesn't
        // inherit ticks.
        EXPECT_EQ(manager->GetIdleTime(), 0);
        // The screen forgets the object before the tree is dropped, and the next row starts with
        // nothing under the cursor.
        screen->SetHabitat(nullptr);
        screen->DropTree();
    }
}

struct HideArrowCase
{
    const char* name;
    bool freeHolder;
    int habitatType;
    CursorList shape;
    bool hidden;
};

TEST_F(MouseResManagerTest, TheHideIdleArrowMessageHidesOnlyAPlainFreeArrow)
{
    // Unlike the idle ticks, the message also hides a blank shape with nothing under it. A
    // captured holder or an object of type 2 still prevents it.
    const HideArrowCase cases[] = {
        {"free holder, arrow, type 0", true, 0, IDU_ARROW, true},
        {"free holder, blank, nothing under it", true, -1, IDU_BLANK, true},
        {"captured holder", false, 0, IDU_ARROW, false},
        {"type 2 under the cursor", true, 2, IDU_ARROW, false},
    };
    for (const HideArrowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseContext* context = NewContext("holder");
        UMouseResApplicant* app = NewApp(context);
        app->CaptureMouseRes(true, c.freeHolder, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
        if (c.habitatType >= 0)
            NewHabitat("under", c.habitatType);
        Cursor()->LoadStrategy(c.shape, 0);
        ASSERT_TRUE(Cursor()->IsShown());
        // No ticks come before it, so the message doesn't depend on idle time that has built up.
        Send(UMouseResManager::MSG_HIDE_IDLE_ARROW, 0, 0);
        EXPECT_EQ(Cursor()->IsShown(), !c.hidden);
        screen->SetHabitat(nullptr);
        screen->DropTree();
        app->ReleaseRes();
        // The message may have hidden the cursor, and the next row requires it to be shown at its
        // start.
        screen->ShowCursor();
    }
}

struct GestureCase
{
    const char* name;
    int holders; // 0: none, 1: the screen (free), 2: a captured holder above it
};

TEST_F(MouseResManagerTest, AGesturePayloadIsFreedOnceByTheManager)
{
    const GestureCase cases[] = {
        {"no holder", 0},
        {"a free holder", 1},
        {"a captured holder", 2},
    };
    for (const GestureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseContext* context = NewContext("holder");
        UMouseResApplicant* app = NewApp(context);
        // Releases the screen's applicant, as the context's own one has not captured in this row;
        // that leaves no holder at all.
        if (c.holders == 0)
            screen->MouseApp()->ReleaseRes();
        if (c.holders == 2)
            app->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
        screen->gestures.clear();
        screen->gestureFlags.clear();

        // Allocated here and given up with the message. The test must neither delete it nor read
        // it after the call.
        auto* info = new UGestureInfo{};
        info->Flags = GESTURE_FLAG_BEGIN;
        // The message is built by hand and passed straight to the handler, so that its LParam can
        // be looked at afterwards.
        UMessage msg = MakeMessage(&host, UMouseResManager::Id_MainMouseResManager, kGesture, 0,
                                   static_cast<long long>(reinterpret_cast<intptr_t>(info)));
        manager->HandleSyncMessage(&msg);
        // Freed (ASan reports a leak or a second free); the message no
        // longer points at it.
        EXPECT_EQ(msg.LParam, 0);
        if (c.holders == 0)
        {
            EXPECT_TRUE(screen->gestures.empty());
        }
        else
        {
            // Whoever holds the mouse, the screen routes gestures, and the
            // record was alive while it did.
            ASSERT_EQ(screen->gestures.size(), 1u);
            EXPECT_EQ(screen->gestures[0].Message, kGesture);
            EXPECT_EQ(screen->gestures[0].Sender, nullptr);
            // The screen copies the flags while it handles the message; reading them from the
            // record now would be too late.
            EXPECT_EQ(screen->gestureFlags, std::vector<int>{GESTURE_FLAG_BEGIN});
        }
        // Holds for the captured holder too: a gesture goes to the screen and not to the holder's
        // context.
        EXPECT_TRUE(context->inputs.empty());
        app->ReleaseRes();
        // Gives the screen the mouse again, which the first row took away.
        screen->CaptureMouse();
    }
}

TEST_F(MouseResManagerTest, AnswersTheFirstApplicationUserAndDirectCursorRequests)
{
    // The screen holds the mouse at this point, but it is not counted as an application user, so
    // the answer is 0.
    EXPECT_EQ(Send(UMouseResManager::MSG_FIRST_APP_USER, 0, 0), 0);
    MouseContext* a = NewContext("a");
    UMouseResApplicant* appA = NewApp(a);
    appA->CaptureMouseRes(true, true, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    const auto* first = reinterpret_cast<const ResUserInfo*>(
        static_cast<intptr_t>(Send(UMouseResManager::MSG_FIRST_APP_USER, 0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_pApplicant, appA);

    // WParam 1 makes the request count, and LParam then says whether to hide. With WParam 0 the
    // cursor stays hidden although LParam is 0; the pair 1 and 0 shows it again.
    Send(UMouseResManager::MSG_HIDE_CURSOR_DIRECT, 1, 1);
    EXPECT_FALSE(Cursor()->IsShown());
    Send(UMouseResManager::MSG_HIDE_CURSOR_DIRECT, 0, 0);
    EXPECT_FALSE(Cursor()->IsShown());
    Send(UMouseResManager::MSG_HIDE_CURSOR_DIRECT, 1, 0);
    EXPECT_TRUE(Cursor()->IsShown());
}

TEST_F(MouseResManagerTest, TrackBallChangesReachTheCandidateAndThePanel)
{
    MouseContext* a = NewContext("a");
    UMouseResApplicant* app = NewApp(a);
    // No icon and group -1, so the capture itself makes no button.
    const UTrackBallInfo trackBall(nullptr, "Caption", "Left", "Right", -1);
    app->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, &trackBall);
    log.clear();
    app->ResetTrackBallCaption("Caption2");
    app->ResetTrackBallIcon("Icon2");
    app->ResetLeftKeyCaption("Left2");
    app->ResetRightKeyCaption("Right2");
    app->ResetGroupId(5);
    // Five changes give six entries, because the new icon goes to the tool bar as well as to the
    // panel. The caption is changed first, which is why "Caption2" stands in all of them.
    const EventLog expected{
        "panel 10010C8 w1 Caption2", "panel 10010C7 w1 Caption2", "toolbar 10010C7 w0 Caption2",
        "panel 10010C9 w1 Caption2", "panel 10010CA w1 Caption2", "panel 10010CB w1 Caption2",
    };
    EXPECT_EQ(log, expected);
    const auto* user =
        reinterpret_cast<const MouseResUserInfo*>(static_cast<intptr_t>(Send(MSG_RES_USER_INFO, 0, 0)));
    // The pointer leads to the manager's own record of the holder. It is read again at the end to
    // show that the stranger's request left it alone.
    ASSERT_NE(user, nullptr);
    EXPECT_STREQ(user->m_TrackBallInfo.GetIcon(), "Icon2");
    EXPECT_STREQ(user->m_TrackBallInfo.GetCaption(), "Caption2");
    EXPECT_STREQ(user->m_TrackBallInfo.GetLeftCap(), "Left2");
    EXPECT_STREQ(user->m_TrackBallInfo.GetRightCap(), "Right2");
    EXPECT_EQ(user->m_TrackBallInfo.GetGroupId(), 5);

    // A record of an applicant that is no candidate changes nothing.
    MouseContext* b = NewContext("b");
    // It never captures the mouse, so the manager has no record for it to change.
    UMouseResApplicant* stranger = NewApp(b);
    MouseResUserInfo request;
    request.m_pApplicant = stranger;
    request.m_TrackBallInfo.SetCaption("Stranger");
    log.clear();
    Send(MSG_MOUSE_RESET_TRACKBALL_CAPTION, 0, reinterpret_cast<intptr_t>(&request));
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(user->m_TrackBallInfo.GetCaption(), "Caption2");
}

struct VisibilityCase
{
    const char* name;
    bool freeHolder;
    bool waiting; // the applicant waits behind a stronger captured holder
    bool visible; // what it asks for
    bool shownAfter;
    // Read from the manager's record after the stronger applicant has released, when the asking
    // one is the current user in every row.
    bool recordedAfter; // its record's wish once it holds the mouse
};

TEST_F(MouseResManagerTest, CursorVisibilityRequestsFollowTheKindOfHolder)
{
    // The free holder's wish to hide is neither carried out nor recorded. The waiting applicant's
    // wish is recorded as false while the cursor stays visible for the holder in front of it.
    const VisibilityCase cases[] = {
        {"a captured holder hides it", false, false, false, false, false},
        {"a captured holder shows it", false, false, true, true, true},
        {"a free holder cannot hide it", true, false, false, true, true},
        {"a waiting captured applicant only records", false, true, false, true, false},
    };
    for (const VisibilityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MouseContext* context = NewContext("asker");
        MouseContext* other = NewContext("other");
        UMouseResApplicant* app = NewApp(context);
        UMouseResApplicant* stronger = NewApp(other);
        app->CaptureMouseRes(true, c.freeHolder, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
        if (c.waiting)
            stronger->CaptureMouseRes(true, false, PRIORITY_HIGH, true, nullptr, false, nullptr, 0, nullptr);
        ASSERT_TRUE(Cursor()->IsShown());
        // Asks for the opposite first, so that the request under test is a real change and not a
        // repetition of the present state.
        app->SetCursorVisible(!c.visible);
        app->SetCursorVisible(c.visible);
        EXPECT_EQ(Cursor()->IsShown(), c.shownAfter);
        // In the row that waits, this brings the asking applicant to the mouse; in the others the
        // stronger one never captured.
        stronger->ReleaseRes();
        const auto* user =
            reinterpret_cast<const MouseResUserInfo*>(static_cast<intptr_t>(Send(MSG_RES_USER_INFO, 0, 0)));
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(user->m_pApplicant, app);
        EXPECT_EQ(user->m_bCursorVisible, c.recordedAfter);
        app->ReleaseRes();
        // The first row leaves the cursor hidden, and each row requires it to be shown after its
        // capture.
        screen->ShowCursor();
    }
}

TEST_F(MouseResManagerTest, AJuniorChangeIsPublishedForTheCurrentUserOnly)
{
    PublicationListener listener(&log);
    MouseContext* a = NewContext("a");
    MouseContext* b = NewContext("b");
    UMouseResApplicant* appA = NewApp(a);
    UMouseResApplicant* appB = NewApp(b);
    // b captures first and is then pushed aside by a's higher priority, so it is a candidate but
    // not the current user.
    appB->CaptureMouseRes(true, false, PRIORITY_LOW, true, nullptr, false, nullptr, 0, nullptr);
    appA->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    MouseResUserInfo recordA, recordB;
    recordA.m_pApplicant = appA;
    recordB.m_pApplicant = appB;
    log.clear();
    // The record names the waiting applicant, so nothing is published. The same message with a's
    // record gives one "user changed".
    Send(MSG_RES_CUR_JUNIOR_CHANGED, 0, reinterpret_cast<intptr_t>(&recordB));
    EXPECT_TRUE(log.empty());
    Send(MSG_RES_CUR_JUNIOR_CHANGED, 0, reinterpret_cast<intptr_t>(&recordA));
    EXPECT_EQ(log, EventLog{"user changed"});
}

TEST_F(MouseResManagerTest, AChangedRecordRenewsTheTrackBallTheShapeAndTheButton)
{
    MouseContext* a = NewContext("a");
    UMouseResApplicant* app = NewApp(a);
    const UCursorToolButtonSpec spec(3, "IconA", "tipA", 9);
    app->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, &spec, false, nullptr, 0, nullptr);
    // Carries a shape and a caption but no button. The renewed button still shows "IconA", so its
    // description comes from the capture and not from this record.
    MouseResUserInfo changed;
    changed.m_pApplicant = app;
    changed.m_pCursorStrategy = &shapeB;
    changed.m_TrackBallInfo.SetCaption("Renewed");
    toolBar.specs.clear();
    log.clear();
    Send(MSG_RES_CHANGE, 0, reinterpret_cast<intptr_t>(&changed));
    // The old button is removed before the new one is added, and the panel is told last.
    const EventLog expected{"toolbar 1000038 w0", "toolbar 1000036 w0 IconA", "panel 1001017 w1 Renewed"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Cursor()->GetStrategy(), &shapeB);
    ASSERT_EQ(toolBar.specs.size(), 1u);
    EXPECT_EQ(toolBar.specs[0].m_pResApp, app);
    EXPECT_EQ(toolBar.removed, std::vector<UResourceApplicant*>{app});

    // A record of no candidate changes nothing; a released junior's button
    // goes.
    MouseContext* b = NewContext("b");
    MouseResUserInfo stranger;
    stranger.m_pApplicant = NewApp(b);
    log.clear();
    Send(MSG_RES_CHANGE, 0, reinterpret_cast<intptr_t>(&stranger));
    EXPECT_TRUE(log.empty());
    // The LParam is the applicant itself here, not a record as in the messages before.
    Send(MSG_RES_JUNIOR_RELEASED, 0, reinterpret_cast<intptr_t>(app));
    EXPECT_EQ(log, EventLog{"toolbar 1000038 w0"});
    // The applicant has not released the mouse, yet it leaves the transferrer's list together with
    // its button.
    EXPECT_TRUE(manager->GetTransferrer()->Apps().empty());
}

TEST_F(MouseResManagerTest, AFreeHoldersObjectLosesTheMouseToACapture)
{
    MouseContext* habitat = NewHabitat("under", 0);
    MouseContext* n = NewContext("n");
    UMouseResApplicant* appN = NewApp(n);
    log.clear();
    appN->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    // Exactly once: the object under the cursor must learn that the mouse is gone, but must not be
    // told again during the same capture.
    EXPECT_EQ(std::count(log.begin(), log.end(), "under mouse out"), 1);
    appN->ReleaseRes();

    // Not when the object under the cursor is the new holder itself.
    habitat->SetHasMouse(true);
    screen->SetHabitat(habitat);
    // Made for the very context that lies under the cursor, so the mouse stays with the same
    // object and no "mouse out" may be sent.
    UMouseResApplicant* appUnder = NewApp(habitat);
    log.clear();
    appUnder->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "under mouse out"), 0);
    appUnder->ReleaseRes();
}
