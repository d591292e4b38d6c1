/*
 * Drives one back end through its numeric commands and checks three things: the answer Send
 * returns, the state left behind and the changes the observer received. Commands reach the
 * parameter pack, the image list or an added controller, and changes arrive as id=value pairs,
 * grouped by the last GUID byte of the image they concern. The tests clear the observer's
 * deliveries wherever earlier steps have already announced something.
 */
#include "BackEndTestSupport.h"
#include "ParamValueRng.h"
#include "ScopedAssertRecorder.h"
#include "UBeImgController.h"
#include "UChildMessage.h"
#include "UFinegrainVelmoraParamPack.h"
#include "URect.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
using Strings = std::vector<std::string>;

// Two images side by side, index 0 on the left. The back end keeps working on this very pack
// object, so a test can alter a field after SetUp and the next command sees it.
struct BackEnd : BackEndTest {
    UFinegrainVelmoraParamPack pack;
    int deleted = 0; // controllers destroyed; outlives the back end of TearDown
    void SetUp() override
    {
        BackEndTest::SetUp();
        backEnd->AddImageParam(0, 0, 0, 400, 300);
        backEnd->AddImageParam(1, 400, 0, 800, 300);
        backEnd->SetParamSource(&pack, nullptr);
    }
};

// Action 4 sets the level, 2 raises it and 3 lowers it, each limited to 0..total-1. Send answers 1
// even when nothing changes, but a change is recorded only when the stored level differs, and then
// under the first image alone.
TEST_F(BackEnd, SmoothingLevelAdjustmentsAreLimitedAndRecorded)
{
    struct Case {
        int total, old;
        short action;
        long long value;
        int stored;
        Strings changes;
    };
    // With 5 levels and level 1, lowering by 3 gives -2, stored as 0. Raising 2 by LLONG_MAX - 1
    // passes the largest long long by one, so the limit must not depend on a plain signed sum.
    // With one level the range is 0..0, and raising changes nothing.
    const Case cases[] = {
        {5, 0, 4, 7, 4, {"1:4394=4", "1:4686=0"}},
        {5, 1, 3, 3, 0, {"1:4394=0", "1:4686=0"}},
        {5, 2, 4, 2, 2, {}},
        {5, 3, 2, 1, 4, {"1:4394=4", "1:4686=0"}},
        {5, 4, 2, 1, 4, {}},
        {5, 2, 2, LLONG_MAX - 1, 4, {"1:4394=4", "1:4686=0"}},
        {5, 2, 3, LLONG_MIN + 5, 4, {"1:4394=4", "1:4686=0"}}, // old - value overflows nothing: limited
        {5, 2, 4, -3, 0, {"1:4394=0", "1:4686=0"}},
        {3, 0, 2, 1, 1, {"1:4394=1", "1:4686=0"}},
        {1, 0, 2, 1, 0, {}},
        {0, 0, 4, 3, 0, {}}, // no levels: nothing stored, nothing recorded
        {0, 0, 3, 1, 0, {}},
    };
    for (const Case& c : cases) {
        pack.TotalSmoothLevel = c.total;
        pack.CurSmoothLeve = c.old;
        observer.deliveries.clear();
        EXPECT_EQ(Send(4394, c.action, c.value), 1) << c.total << " " << c.old << " " << c.value;
        EXPECT_EQ(pack.CurSmoothLeve, c.stored) << c.total << " " << c.old << " " << c.value;
        EXPECT_EQ(observer.Flat(), c.changes) << c.total << " " << c.old << " " << c.value;
    }
}

// For the flag, action 4 takes any nonzero value as true, while 2 switches it on and 3 switches it
// off, even with a value of 0.
TEST_F(BackEnd, SmoothedImageFlagAndCurrentFrame)
{
    struct Case {
        bool before;
        short action;
        long long value;
        bool after;
        Strings changes;
    };
    const Case cases[] = {
        {true, 4, 5, true, {}},
        {true, 4, 0, false, {"1:4393=0", "1:4686=0"}},
        {false, 4, 1, true, {"1:4393=1", "1:4686=0"}},
        {false, 2, 0, true, {"1:4393=1", "1:4686=0"}},
        {true, 3, 0, false, {"1:4393=0", "1:4686=0"}},
    };
    for (const Case& c : cases) {
        pack.SmoothParamImg = c.before;
        observer.deliveries.clear();
        EXPECT_EQ(Send(4393, c.action, c.value), 1);
        EXPECT_EQ(pack.SmoothParamImg, c.after);
        EXPECT_EQ(observer.Flat(), c.changes);
        EXPECT_EQ(Send(4393, 9, 0), c.after ? 1 : 0);
    }
    observer.deliveries.clear();
    // The frame number is cut to its low 32 bits: 0x100000005 is recorded as 5, and -1 stays -1.
    // Unlike the two smoothing parameters, it brings no 4686 with it.
    EXPECT_EQ(Send(4710, 4, 0x100000005LL), 1);
    EXPECT_EQ(Send(4710, 4, -1), 1);
    EXPECT_EQ(observer.Flat(), (Strings{"1:4710=5", "1:4710=-1"}));
    EXPECT_EQ(Send(4711, 4, 1), 0);
}

// Action 9 asks for the value; action 39 takes the address of a ParamValueRng and refills it. The
// 9 put in beforehand must vanish, and zero levels give an empty list but still the answer 1.
TEST_F(BackEnd, QuestionsAnswerTheLevelAndItsRange)
{
    pack.TotalSmoothLevel = 3;
    pack.CurSmoothLeve = 2;
    EXPECT_EQ(Send(4394, 9, 0), 2);
    ParamValueRng range;
    range.mValues = {9};
    EXPECT_EQ(Send(4394, 39, reinterpret_cast<intptr_t>(&range)), 1);
    EXPECT_EQ(range.GetDataType(), 0);
    EXPECT_EQ(range.mValues, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(range.mDispValues, (std::vector<int>{0, 1, 2}));
    pack.TotalSmoothLevel = 0;
    EXPECT_EQ(Send(4394, 39, reinterpret_cast<intptr_t>(&range)), 1);
    EXPECT_TRUE(range.mValues.empty());
    EXPECT_EQ(Send(4394, 39, 0), 0); // no range object
    EXPECT_EQ(Send(4395, 9, 0), 0);
    EXPECT_TRUE(observer.deliveries.empty());
}

TEST_F(BackEnd, WithoutAPackOrImagesNothingBreaks)
{
    backEnd->SetParamSource(nullptr, nullptr);
    EXPECT_EQ(Send(4394, 4, 1), 0);
    EXPECT_EQ(Send(4393, 4, 1), 0);
    EXPECT_EQ(Send(4394, 9, 0), 0);
    // An image list emptied by 3773: the pack changes, nothing is recorded.
    backEnd->SetParamSource(&pack, nullptr);
    EXPECT_EQ(Send(3773, 0, 0), 1);
    observer.deliveries.clear();
    pack.TotalSmoothLevel = 5;
    EXPECT_EQ(Send(4394, 4, 3), 1);
    EXPECT_EQ(pack.CurSmoothLeve, 3);
    EXPECT_TRUE(observer.deliveries.empty());
}

class AnsweringController : public UBeImgController {
public:
    AnsweringController(UCommandHandler* h, int* deleted) : UBeImgController(h), m_pDeleted(deleted) {}
    // Counts through a pointer because the back end may destroy the controller as late as
    // TearDown, when a local of the test body would be gone.
    ~AnsweringController() override { ++*m_pDeleted; }
    // The result is written for every id, and the return value alone tells whether the command was
    // handled. So 3001 must come back as 0, not as the 42 written here.
    bool OnCommand(int id, short, long long lParam, long long& result) override
    {
        result = lParam * 2;
        return id == 3000;
    }
    bool HandleSiblingChildRequest(UChildMessage* request) override
    {
        request->Result = 42;
        return request->Message == 900;
    }

private:
    int* m_pDeleted;
};

// The back end owns the controllers it is given: 3773 deletes them along with the images. Both
// 3772 and 3773 announce two changes per image, in list order.
TEST_F(BackEnd, CommandsAnnounceAndReleaseImagesAndReachControllers)
{
    backEnd->AddController(new AnsweringController(backEnd.get(), &deleted));
    EXPECT_EQ(Send(3000, 0, 21), 42);
    EXPECT_EQ(Send(3001, 0, 21), 0);
    EXPECT_EQ(Send(3772, 0, 0), 1);
    EXPECT_EQ(observer.Flat(), (Strings{"1:4690=0", "1:4693=1", "2:4690=0", "2:4693=1"}));
    observer.deliveries.clear();
    EXPECT_EQ(Send(3773, 0, 0), 1);
    EXPECT_EQ(observer.Flat(), (Strings{"1:4691=1", "1:4693=0", "2:4691=1", "2:4693=0"}));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(backEnd->GetControllerCount(), 0u);
    EXPECT_EQ(backEnd->GetImageCount(), 0u);
    EXPECT_EQ(Send(3000, 0, 21), 0); // the controllers went with 3773

    ScopedAssertRecorder asserts;
    EXPECT_EQ(Send(2000, 0, 0), 0);
    EXPECT_EQ(asserts.Count(), 0u);
    // An unhandled 2000 is answered 0 silently, whereas 5000 also raises an assertion. The
    // recorder accumulates, so the last check lists both reports.
    EXPECT_EQ(Send(5000, 0, 0), 0);
    EXPECT_EQ(asserts.Reported(), (Strings{"false"}));
    EXPECT_EQ(Send(3772, 0, 0), 1); // no images: reported, answered
    EXPECT_EQ(asserts.Reported(), (Strings{"false", "mImgParamContainer.size() > 0"}));
}

TEST_F(BackEnd, ImageLookUps)
{
    const UGUID first = UBackEndImgParam::GuidOfIndex(0), second = UBackEndImgParam::GuidOfIndex(1);
    EXPECT_EQ(first.BytePointer()[15], 1);
    EXPECT_EQ(backEnd->GetImageKind(second), 1);
    EXPECT_EQ(backEnd->GetImageKind(UBackEndImgParam::GuidOfIndex(7)), 0);
    EXPECT_TRUE(backEnd->IsLeftImage(first));
    EXPECT_FALSE(backEnd->IsLeftImage(second));
    EXPECT_FALSE(backEnd->IsLeftImage(UBackEndImgParam::GuidOfIndex(7)));
    URect rect(1, 2, 3, 4);
    backEnd->GetImageRect(second, rect);
    EXPECT_EQ(rect.Left(), 400);
    EXPECT_EQ(rect.Right(), 800);
    // An unknown GUID leaves the rectangle untouched, so the 400 of the previous call must still
    // be there.
    backEnd->GetImageRect(UBackEndImgParam::GuidOfIndex(7), rect);
    EXPECT_EQ(rect.Left(), 400);
    EXPECT_EQ(backEnd->FindImageParamByRect(URect(400, 0, 800, 300)), second);
    // The look-up needs the exact rectangle. Every miss here yields the same GUID, which belongs
    // to no image.
    const UGUID none = backEnd->FindImageParamByRect(URect(0, 0, 1, 1));
    EXPECT_EQ(backEnd->FindImageParamByRect(URect(5, 5, 6, 6)), none);
    EXPECT_NE(none, first);
    EXPECT_NE(none, second);
    EXPECT_EQ(backEnd->FindImageParam(none), nullptr);
    UBackEndSystem* single = UBackEndSystem::GetInstance();
    EXPECT_EQ(single, backEnd.get());
}

TEST_F(BackEnd, OneImageIsNeverTheLeftOne)
{
    UBackEndSystem* raw = backEnd.get();
    // The temporary result lives until the end of the full statement, long enough for the
    // reference. Index 0 was the left image beside a second one; alone, it is not.
    raw->OnCommand(3773, 0, 0, *std::make_unique<long long>());
    raw->AddImageParam(0, 0, 0, 10, 10);
    EXPECT_FALSE(raw->IsLeftImage(UBackEndImgParam::GuidOfIndex(0)));
}

TEST_F(BackEnd, ChildRequestsAskWhetherAGuidIsTheBackEnd)
{
    backEnd->AddController(new AnsweringController(backEnd.get(), &deleted));
    const UGUID own = Id_BackEndSystem, other = UBackEndImgParam::GuidOfIndex(0);
    // The request carries the address of a GUID, so own and other must outlive the call. Result
    // starts at -1 to show that the answer is really written.
    UChildMessage request{0, 17182, 0, reinterpret_cast<intptr_t>(&own), -1};
    backEnd->HandleChildRequest(&request);
    EXPECT_EQ(request.Result, 1);
    request.LParam = reinterpret_cast<intptr_t>(&other);
    backEnd->HandleChildRequest(&request);
    EXPECT_EQ(request.Result, 0);
    UChildMessage sibling{0, 900, 0, 0, 0};
    backEnd->HandleChildRequest(&sibling);
    EXPECT_EQ(sibling.Result, 42);
}

TEST_F(BackEnd, CreationAndDestructionAreAnnounced)
{
    UBackEndSystem::AnnounceBackEndSystem(backEnd.get());
    backEnd.reset();
    EXPECT_EQ(UBackEndSystem::GetInstance(), nullptr);
    ASSERT_EQ(observer.deliveries.size(), 2u);
    EXPECT_EQ(observer.deliveries[0], (UChangeSet{{Id_BackEndSystem, {{4918, 1}}}}));
    EXPECT_EQ(observer.deliveries[1], (UChangeSet{{Id_BackEndSystem, {{4919, 0}}}}));
}
} // namespace
