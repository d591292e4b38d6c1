// The image-review click and pan resources: who gets a tap or a pan, the
// main screen's mouse input made of them, the listing of the pan
// candidates and a regain asked through the manager.

#include "UGLWidgetForSynMainScreen.h"
#include "UTouchPadClickResApplicant.h"
#include "UTouchPadClickResManager.h"
#include "UTouchPadClickResUserInfo.h"
#include "UTouchPadPanResApplicant.h"
#include "UTouchPadPanResApplicantInfo.h"
#include "UTouchPadPanResManager.h"
#include "UTouchPadPanResUserInfo.h"
#include "UTouchPadShadowActionManager.h"

#include "IdRecorder.h"
#include "TouchPadTestSupport.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kIrClickManagerId = 0x2310001;
constexpr int kIrMouseManagerId = 0x100100A;
constexpr int kIrTap = 0x1001037;
constexpr int kIrPanManagerId = 0x2310002;
constexpr int kIrPan = 0x100103D;
constexpr int kIrScreenGesture = 0x1001139;

class ImageReviewClickTest : public touchtest::TouchPadScene
{
protected:
    void TearDown() override
    {
        first.reset();
        second.reset();
        manager.reset();
        TouchPadScene::TearDown();
    }

    void Tap(short wParam, long long position)
    {
        sender.SendSyncMessage(kIrClickManagerId, kIrTap, wParam, position);
    }

    UObject sender{nullptr, 0};
    IdRecorder mouse{kIrMouseManagerId};
    IdRecorder ownerA{0};
    IdRecorder ownerB{0};
    std::unique_ptr<UTouchPadClickResManager> manager =
        std::make_unique<UTouchPadClickResManager>(nullptr, kIrClickManagerId);
    std::unique_ptr<UTouchPadClickResApplicant> first =
        std::make_unique<UTouchPadClickResApplicant>(&ownerA, kIrClickManagerId);
    std::unique_ptr<UTouchPadClickResApplicant> second =
        std::make_unique<UTouchPadClickResApplicant>(&ownerB, kIrClickManagerId);
};
} // namespace

// The records copy their fields and start at destination 0 (and listed).
TEST_F(ImageReviewClickTest, RecordsCloneEveryField)
{
    UTouchPadClickResUserInfo click(first.get(), PRIORITY_HIGH, false);
    EXPECT_EQ(click.m_Destination, MSG_DEST_MAIN_SCREEN);
    click.m_Destination = MSG_DEST_APPLICANT;
    std::unique_ptr<ResUserInfo> clickCopy(click.Clone());
    auto* clickBack = dynamic_cast<UTouchPadClickResUserInfo*>(clickCopy.get());
    ASSERT_NE(clickBack, nullptr);
    EXPECT_EQ(clickBack->m_Destination, MSG_DEST_APPLICANT);
    EXPECT_EQ(clickBack->m_nPriority, PRIORITY_HIGH);
    EXPECT_EQ(clickBack->m_pApplicant, first.get());

    UTouchPadPanResUserInfo pan;
    EXPECT_EQ(pan.m_Destination, MSG_DEST_MAIN_SCREEN);
    EXPECT_TRUE(pan.m_bListed);
    pan.m_Destination = MSG_DEST_APPLICANT_CONVERTED;
    pan.m_Name = "caliper";
    pan.m_bListed = false;
    std::unique_ptr<ResUserInfo> panCopy(pan.Clone());
    auto* panBack = dynamic_cast<UTouchPadPanResUserInfo*>(panCopy.get());
    ASSERT_NE(panBack, nullptr);
    EXPECT_EQ(panBack->m_Destination, MSG_DEST_APPLICANT_CONVERTED);
    EXPECT_STREQ(panBack->m_Name.CStr(), "caliper");
    EXPECT_FALSE(panBack->m_bListed);
    UTouchPadPanResUserInfo assigned;
    assigned = pan;
    EXPECT_STREQ(assigned.m_Name.CStr(), "caliper");

    UTouchPadPanResApplicantInfo entry{nullptr, "trace", true};
    UTouchPadPanResApplicantInfo moved = std::move(entry);
    EXPECT_STREQ(moved.m_Name.CStr(), "trace");
    EXPECT_TRUE(moved.m_bFirst);
}

// A tap without a user is dropped; a user with the main screen as
// destination makes a move, a press and a release there, all with the tap's
// wParam; an applicant user's owner gets the tap itself.
TEST_F(ImageReviewClickTest, TapsGoToTheUserOrTheMainScreen)
{
    Tap(3, 0x00280014);
    EXPECT_TRUE(mouse.m_Received.empty());
    EXPECT_TRUE(ownerA.m_Received.empty());

    EXPECT_EQ(first->CaptureClickRes(PRIORITY_NORMAL, MSG_DEST_MAIN_SCREEN), SHORTLY);
    Tap(3, 0x00280014);
    ASSERT_EQ(mouse.m_Received.size(), 3u);
    const struct
    {
        int message;
        long long lParam;
    } expected[] = {{0x1001034, 0x00280014}, {0x1001035, 0}, {0x1001036, 0}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mouse.m_Received[i].message, expected[i].message);
        EXPECT_EQ(mouse.m_Received[i].wParam, 3);
        EXPECT_EQ(mouse.m_Received[i].lParam, expected[i].lParam);
    }
    EXPECT_TRUE(ownerA.m_Received.empty());

    // A stronger user with the applicant as destination takes the taps; a
    // message that is no tap reaches nobody.
    mouse.m_Received.clear();
    EXPECT_EQ(second->CaptureClickRes(PRIORITY_HIGH, MSG_DEST_APPLICANT), SHORTLY);
    Tap(5, 0x00010002);
    sender.SendSyncMessage(kIrClickManagerId, 0x1001038, 0, 0);
    EXPECT_TRUE(mouse.m_Received.empty());
    ASSERT_EQ(ownerB.Messages(), (std::vector<int>{kIrTap}));
    EXPECT_EQ(ownerB.m_Received[0].wParam, 5);
    EXPECT_EQ(ownerB.m_Received[0].lParam, 0x00010002);
    // The first owner heard only of its suspension.
    EXPECT_EQ(ownerA.Messages(), (std::vector<int>{MSG_RES_SUSPENDED}));

    // Released, the first user is back with its own destination.
    second->ReleaseRes();
    Tap(1, 7);
    EXPECT_EQ(mouse.Messages(), (std::vector<int>{0x1001034, 0x1001035, 0x1001036}));
    first->ReleaseRes();
}

// The applicant hands its owner only taps.
TEST_F(ImageReviewClickTest, ApplicantPassesOnlyTaps)
{
    UMessage tap{};
    tap.Message = kIrTap;
    UMessage other{};
    other.Message = 0x100103D;
    first->OnDispatch(&other);
    first->OnDispatch(&tap);
    first->OnDispatch(nullptr);
    EXPECT_EQ(ownerA.Messages(), (std::vector<int>{kIrTap}));
    UTouchPadClickResApplicant copy(*first);
    EXPECT_EQ(copy.GetResManagerId(), kIrClickManagerId);
    EXPECT_STREQ(copy.GetResType().CStr(), "IMGREVIEWCLICK");
}

namespace
{
// An owner that keeps a copy of each pan it is handed.
class IrPanOwner : public UObject
{
public:
    IrPanOwner() : UObject(nullptr, 0) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == kIrPan && msg->LParam != 0)
            pans.push_back(*reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
    }
    std::vector<UGestureInfo> pans;
};

// The main screen, noting the gestures sent to it (with a copy of the
// record at that moment).
class IrMainScreen : public touchtest::TouchPadTestScreen
{
public:
    IrMainScreen() : TouchPadTestScreen(MainScreen, 320, 120) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == kIrScreenGesture)
        {
            const auto* gesture = reinterpret_cast<const UMessage*>(static_cast<intptr_t>(msg->LParam));
            messages.push_back(gesture->Message);
            pans.push_back(*reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(gesture->LParam)));
        }
        TouchPadTestScreen::HandleSyncMessage(msg);
    }
    // The ids of the gesture messages handed over.
    std::vector<int> messages;
    std::vector<UGestureInfo> pans;
};

std::vector<int16_t> IrPoints(const UGestureInfo& g)
{
    return {g.PrevX, g.PrevY, g.CurX, g.CurY, g.ExtraX1, g.ExtraY1, g.ExtraX2, g.ExtraY2};
}

class ImageReviewPanTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        UTouchPadShadowActionManager::ResetForTesting();
        mainScreen.reset();
        screen = std::make_unique<IrMainScreen>();
        manager = std::make_unique<UTouchPadPanResManager>(nullptr, kIrPanManagerId);
        for (auto& a : applicants)
            a = std::make_unique<UTouchPadPanResApplicant>(&owner, kIrPanManagerId);
    }
    void TearDown() override
    {
        for (auto& a : applicants)
            a.reset();
        manager.reset();
        mirror.reset();
        screen.reset();
        UTouchPadShadowActionManager::ResetForTesting();
        TouchPadScene::TearDown();
    }

    // The shadow's mirror at (100, 50), 200 x 200, copying (0, 0, 400, 400)
    // unscaled.
    void MakeMirror()
    {
        mirror = std::make_unique<UGLWidgetForSynMainScreen>(touchScreen->GetLayer(Layer_App), 0, 100, 50, 200, 200);
        mirror->InitData(URect(0, 0, 400, 400), 40);
    }
    // A pan from (150, 60) to (200, 150) with further points (120, 70) and
    // (10, 10), the last outside the mirror.
    UGestureInfo PanRecord()
    {
        UGestureInfo g = touchtest::Gesture::Move(150, 60, 200, 150);
        g.ExtraX1 = 120;
        g.ExtraY1 = 70;
        g.ExtraX2 = 10;
        g.ExtraY2 = 10;
        return g;
    }
    // Sends the pan to the manager; the record as it is afterwards.
    UGestureInfo Pan(UGestureInfo g)
    {
        sender.SendSyncMessage(kIrPanManagerId, kIrPan, 0, reinterpret_cast<intptr_t>(&g));
        return g;
    }

    UObject sender{nullptr, 0};
    IdRecorder mouse{kIrMouseManagerId};
    IrPanOwner owner;
    std::unique_ptr<IrMainScreen> screen;
    std::unique_ptr<UGLWidgetForSynMainScreen> mirror;
    std::unique_ptr<UTouchPadPanResManager> manager;
    std::unique_ptr<UTouchPadPanResApplicant> applicants[3];
};
} // namespace

// A pan without a user reaches nobody; with the main screen as destination
// and no mirror it goes to the user's owner unchanged.
TEST_F(ImageReviewPanTest, PanWithoutUserOrMirror)
{
    Pan(PanRecord());
    EXPECT_TRUE(owner.pans.empty());
    EXPECT_TRUE(mouse.m_Received.empty());

    EXPECT_EQ(applicants[0]->CapturePanRes(PRIORITY_NORMAL, MSG_DEST_MAIN_SCREEN, "trace", true), SHORTLY);
    Pan(PanRecord());
    ASSERT_EQ(owner.pans.size(), 1u);
    EXPECT_EQ(IrPoints(owner.pans[0]), IrPoints(PanRecord()));
    EXPECT_TRUE(mouse.m_Received.empty());
    applicants[0]->ReleaseRes();
}

// With the mirror, a main-screen user's pan becomes a mouse move to the
// converted point (type 0) or the whole gesture converted for the main
// screen (type 1); another type does nothing; the owner gets nothing.
TEST_F(ImageReviewPanTest, PanActsOnTheMainScreenThroughTheMirror)
{
    MakeMirror();
    ASSERT_EQ(UTouchPadShadowActionManager::Instance()->GetShadowGLWidget(), mirror.get());
    EXPECT_EQ(applicants[0]->CapturePanRes(PRIORITY_NORMAL, MSG_DEST_MAIN_SCREEN, "trace", true), SHORTLY);
    UTouchPadShadowActionManager* shadow = UTouchPadShadowActionManager::Instance();

    shadow->SetGestureConverType(GESTURE_CONVERT_NONE);
    const UGestureInfo untouched = Pan(PanRecord());
    ASSERT_EQ(mouse.m_Received.size(), 1u);
    EXPECT_EQ(mouse.m_Received[0].message, 0x1001034);
    EXPECT_EQ(mouse.m_Received[0].wParam, 2);
    EXPECT_EQ(mouse.m_Received[0].lParam, 100 | 100 << 16);
    EXPECT_EQ(IrPoints(untouched), IrPoints(PanRecord()));
    EXPECT_TRUE(screen->pans.empty());

    shadow->SetGestureConverType(static_cast<GESTURE_CONVERT_TYPE>(1));
    const UGestureInfo g = Pan(PanRecord());
    ASSERT_EQ(screen->pans.size(), 1u);
    EXPECT_EQ(screen->messages, (std::vector<int>{kIrPan}));
    const std::vector<int16_t> converted{50, 10, 100, 100, 20, 20, 10, 10};
    EXPECT_EQ(IrPoints(screen->pans[0]), converted);
    EXPECT_EQ(IrPoints(g), converted);
    EXPECT_EQ(mouse.m_Received.size(), 1u);

    shadow->SetGestureConverType(GESTURE_CONVERT_DEFAULT);
    Pan(PanRecord());
    EXPECT_EQ(mouse.m_Received.size(), 1u);
    EXPECT_EQ(screen->pans.size(), 1u);
    EXPECT_TRUE(owner.pans.empty());
    applicants[0]->ReleaseRes();
}

// Destination 2 hands the owner the pan with its points converted; any
// other destination hands it over unchanged.
TEST_F(ImageReviewPanTest, ApplicantDestinations)
{
    MakeMirror();
    EXPECT_EQ(applicants[0]->CapturePanRes(PRIORITY_NORMAL, MSG_DEST_APPLICANT_CONVERTED, "trace", true), SHORTLY);
    Pan(PanRecord());
    ASSERT_EQ(owner.pans.size(), 1u);
    EXPECT_EQ(IrPoints(owner.pans[0]), (std::vector<int16_t>{50, 10, 100, 100, 20, 20, 10, 10}));
    applicants[0]->ReleaseRes();

    EXPECT_EQ(applicants[1]->CapturePanRes(PRIORITY_NORMAL, MSG_DEST_APPLICANT, "area", true), SHORTLY);
    Pan(PanRecord());
    ASSERT_EQ(owner.pans.size(), 2u);
    EXPECT_EQ(IrPoints(owner.pans[1]), IrPoints(PanRecord()));
    EXPECT_TRUE(mouse.m_Received.empty());
    applicants[1]->ReleaseRes();
}

// The listing names the listed candidates in the manager's order, the
// first marked; a null list changes nothing. A regain through the manager
// brings a waiting candidate back and leaves the user alone.
TEST_F(ImageReviewPanTest, ListingAndRegain)
{
    EXPECT_EQ(applicants[0]->CapturePanRes(PRIORITY_LOW, MSG_DEST_APPLICANT, "first", true), SHORTLY);
    EXPECT_EQ(applicants[1]->CapturePanRes(PRIORITY_NORMAL, MSG_DEST_APPLICANT, "hidden", false), SHORTLY);
    EXPECT_EQ(applicants[2]->CapturePanRes(PRIORITY_HIGH, MSG_DEST_APPLICANT, "top", true), SHORTLY);
    std::vector<UTouchPadPanResApplicantInfo> listed;
    sender.SendSyncMessage(kIrPanManagerId, UTouchPadPanResManager::MSG_LIST_APPLICANTS, 0,
                           reinterpret_cast<intptr_t>(&listed));
    sender.SendSyncMessage(kIrPanManagerId, UTouchPadPanResManager::MSG_LIST_APPLICANTS, 0, 0);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].m_pApplicant, applicants[2].get());
    EXPECT_STREQ(listed[0].m_Name.CStr(), "top");
    EXPECT_TRUE(listed[0].m_bFirst);
    EXPECT_EQ(listed[1].m_pApplicant, applicants[0].get());
    EXPECT_STREQ(listed[1].m_Name.CStr(), "first");
    EXPECT_FALSE(listed[1].m_bFirst);

    // The user abdicates and regains through the manager; the one now using
    // it is left as it is.
    EXPECT_TRUE(applicants[2]->AbdicateRes());
    EXPECT_EQ(applicants[1]->CapturingResStatus(), RES_USING);
    sender.SendSyncMessage(kIrPanManagerId, UTouchPadPanResManager::MSG_REGAIN, 0,
                           reinterpret_cast<intptr_t>(applicants[1].get()));
    EXPECT_EQ(applicants[1]->CapturingResStatus(), RES_USING);
    sender.SendSyncMessage(kIrPanManagerId, UTouchPadPanResManager::MSG_REGAIN, 0,
                           reinterpret_cast<intptr_t>(applicants[2].get()));
    EXPECT_EQ(applicants[2]->CapturingResStatus(), RES_USING);
    sender.SendSyncMessage(kIrPanManagerId, UTouchPadPanResManager::MSG_REGAIN, 0, 0);
    EXPECT_EQ(applicants[2]->CapturingResStatus(), RES_USING);
    for (auto& a : applicants)
        a->ReleaseRes();
}
