// The image-review click and pan resources: who gets a tap or a pan, the
// main screen's mouse input made of them, the listing of the pan
// candidates and a regain asked through the manager.

#include "UTouchPadClickResApplicant.h"
#include "UTouchPadClickResManager.h"
#include "UTouchPadClickResUserInfo.h"
#include "UTouchPadPanResApplicantInfo.h"
#include "UTouchPadPanResUserInfo.h"

#include "IdRecorder.h"
#include "TouchPadTestSupport.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kIrClickManagerId = 0x2310001;
constexpr int kIrMouseManagerId = 0x100100A;
constexpr int kIrTap = 0x1001037;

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
