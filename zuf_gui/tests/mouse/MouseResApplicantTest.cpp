#include "MouseResUserInfo.h"
#include "UAbstractToolButtonSpec.h"
#include "UMessage.h"
#include "UMouseAcceleratorStrategy.h"
#include "UMouseResApplicant.h"
#include "UObject.h"
#include "UResManager.h"
#include "UTrackBallInfo.h"
#include "UTrackBallSideCaptionGenerator.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts the live copies of a description, so leaks and double frees show.
class CountedSpec : public UAbstractToolButtonSpec
{
public:
    explicit CountedSpec(int* live, std::string name) : m_Name(std::move(name)), m_pLive(live) { ++*m_pLive; }
    CountedSpec(const CountedSpec& other) : UAbstractToolButtonSpec(other), m_Name(other.m_Name), m_pLive(other.m_pLive)
    {
        ++*m_pLive;
    }
    ~CountedSpec() override { --*m_pLive; }
    UAbstractToolButtonSpec* Clone() const override { return new CountedSpec(*this); }
    std::string m_Name;

private:
    int* m_pLive;
};

class CountedAccelerator : public UMouseAcceleratorStrategy
{
public:
    explicit CountedAccelerator(int* live) : m_pLive(live) { ++*m_pLive; }
    CountedAccelerator(const CountedAccelerator& other) : UMouseAcceleratorStrategy(other), m_pLive(other.m_pLive)
    {
        ++*m_pLive;
    }
    ~CountedAccelerator() override { --*m_pLive; }
    void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) override
    {
        outDx = static_cast<short>(dx * 3);
        outDy = dy;
    }
    UMouseAcceleratorStrategy* Clone() override { return new CountedAccelerator(*this); }

private:
    int* m_pLive;
};

class Captions : public UTrackBallSideCaptionGenerator
{
public:
    UTrackBallSideCaptionGenerator* Clone() override { return new Captions(*this); }
    const char* GetLeftCaption() override { return "gen-left"; }
    const char* GetRightCaption() override { return "gen-right"; }
};

// What the manager was sent: the message and a copy of the request.
struct Received
{
    int message;
    std::unique_ptr<MouseResUserInfo> request;
};

// The mouse resource manager of the tests: the kernel's arbitration, plus a
// record of every other request.
class RecordingMouseManager : public UResManager
{
public:
    RecordingMouseManager() : UResManager(nullptr, ID_MOUSE_RES_MANAGER) {}

    const MouseResUserInfo* CurrentUser() const
    {
        return HasUser() ? dynamic_cast<const MouseResUserInfo*>(*m_pCurUser) : nullptr;
    }
    std::vector<Received> received;

protected:
    void Dispatch(UMessage* msg) override
    {
        // Only the change requests carry a mouse request.
        const bool change = (msg->Message >= 0x1001026 && msg->Message <= 0x1001028) ||
                            (msg->Message >= 0x10010C7 && msg->Message <= 0x10010CB);
        if (!change)
            return;
        const auto* request = reinterpret_cast<const MouseResUserInfo*>(static_cast<intptr_t>(msg->LParam));
        received.push_back({msg->Message, std::make_unique<MouseResUserInfo>(*request)});
    }
};

// A context that notes the mouse messages its applicant hands it.
class MouseContext : public UObject
{
public:
    MouseContext() : UObject(nullptr, 0) {}
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override
    {
        dispatched.push_back(msg->Message);
        return UObject::DispatchMouseMsg(msg);
    }
    std::vector<int> dispatched;
};

// The track-ball caption panel: hears of releases.
class CaptionPanel : public UObject
{
public:
    CaptionPanel() : UObject(nullptr, ID_TRACKBALL_CAPTION_PANEL) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        messages.push_back(msg->Message);
        params.push_back(msg->LParam);
    }
    std::vector<int> messages;
    std::vector<long long> params;
};

// Applicants talk to their manager with synchronous messages on the main
// task.
class MouseResApplicant : public MainTaskTest
{
};

long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

TEST(TrackBallInfo, CopiesItsTextsAndPrefersTheGeneratorsCaptions)
{
    char icon[] = "icon";
    UTrackBallInfo stored(icon, "caption", "left", "right", 7);
    icon[0] = 'X'; // the record keeps its own copy
    EXPECT_STREQ(stored.GetIcon(), "icon");
    EXPECT_STREQ(stored.GetLeftCap(), "left");
    stored.SetLeftCap(stored.GetLeftCap()); // replacing with its own text is safe
    EXPECT_STREQ(stored.GetLeftCap(), "left");

    Captions generator;
    UTrackBallInfo generated("i", "c", &generator, 3);
    generated.SetLeftCap("stored");
    EXPECT_STREQ(generated.GetLeftCap(), "gen-left");
    EXPECT_STREQ(generated.GetRightCap(), "gen-right");
    EXPECT_NE(generated.GetSideCaptionGenerator(), &generator); // a clone

    UTrackBallInfo copy(generated);
    EXPECT_STREQ(copy.GetCaption(), "c");
    EXPECT_NE(copy.GetCaption(), generated.GetCaption());
    EXPECT_EQ(copy.GetGroupId(), 3);
    EXPECT_STREQ(copy.GetLeftCap(), "gen-left");

    copy.Init(nullptr);
    EXPECT_EQ(copy.GetIcon(), nullptr);
    EXPECT_EQ(copy.GetCaption(), nullptr);
    EXPECT_EQ(copy.GetLeftCap(), nullptr);
    EXPECT_EQ(copy.GetRightCap(), nullptr);
    EXPECT_EQ(copy.GetSideCaptionGenerator(), nullptr);
    EXPECT_EQ(copy.GetGroupId(), 3); // kept
    copy.Init(&copy);
    copy = stored;
    EXPECT_STREQ(copy.GetRightCap(), "right");
    EXPECT_EQ(copy.GetGroupId(), 7);
}

TEST(MouseResUserInfo, ClonesOwnCopiesAndSharesTheCursorStrategy)
{
    int specs = 0, accelerators = 0;
    {
        MouseResUserInfo info;
        EXPECT_EQ(info.m_nPriority, PRIORITY_NORMAL);
        EXPECT_TRUE(info.m_bFree);
        EXPECT_EQ(info.m_TrackBallInfo.GetGroupId(), -1);
        info.m_pToolButtonSpec = new CountedSpec(&specs, "spec");
        info.m_pAccelerator = new CountedAccelerator(&accelerators);
        info.m_pCursorStrategy = reinterpret_cast<UCursorStrategy*>(0x10);
        info.m_nCursorX = -5;
        info.m_TrackBallInfo.SetCaption("cap");
        std::unique_ptr<ResUserInfo> clone(info.Clone());
        auto* copy = dynamic_cast<MouseResUserInfo*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(specs, 2);
        EXPECT_EQ(accelerators, 2);
        EXPECT_NE(copy->m_pToolButtonSpec, info.m_pToolButtonSpec);
        EXPECT_EQ(copy->m_pCursorStrategy, info.m_pCursorStrategy);
        EXPECT_EQ(copy->m_nCursorX, -5);
        EXPECT_STREQ(copy->m_TrackBallInfo.GetCaption(), "cap");
        copy->FreeRes();
        EXPECT_EQ(specs, 1);
        EXPECT_EQ(accelerators, 1);
        EXPECT_EQ(copy->m_TrackBallInfo.GetCaption(), nullptr);
    }
    EXPECT_EQ(specs, 0);
    EXPECT_EQ(accelerators, 0);
}

TEST_F(MouseResApplicant, CaptureSendsTheRequestAndTheManagerKeepsItsOwnCopies)
{
    RecordingMouseManager manager;
    MouseContext context;
    UMouseResApplicant applicant(&context, ID_MOUSE_RES_MANAGER);
    int specs = 0, accelerators = 0;
    {
        CountedSpec spec(&specs, "tool");
        UTrackBallInfo info("icon", "caption", "l", "r", 4);
        ScopedAssertRecorder asserts;
        const ResourceCaptureResult result = applicant.CaptureMouseRes(
            false, false, PRIORITY_HIGH, true, &spec, true, new CountedAccelerator(&accelerators), 9, &info);
        EXPECT_EQ(result, SHORTLY);
        EXPECT_EQ(asserts.Count(), 0u);
        const MouseResUserInfo* user = manager.CurrentUser();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->m_pApplicant, &applicant);
        EXPECT_EQ(user->m_nPriority, PRIORITY_HIGH);
        EXPECT_FALSE(user->m_bAbsolute);
        EXPECT_FALSE(user->m_bFree);
        EXPECT_TRUE(user->m_bCursorVisible);
        EXPECT_TRUE(user->m_bRestoreCursor);
        EXPECT_EQ(user->m_nMoveCollection, 9);
        ASSERT_NE(user->m_pToolButtonSpec, nullptr);
        EXPECT_NE(user->m_pToolButtonSpec, &spec);
        EXPECT_EQ(static_cast<CountedSpec*>(user->m_pToolButtonSpec)->m_Name, "tool");
        ASSERT_NE(user->m_pAccelerator, nullptr);
        short dx = 0, dy = 0;
        user->m_pAccelerator->CalcMouseMove(2, 1, dx, dy);
        EXPECT_EQ(dx, 6);
        EXPECT_STREQ(user->m_TrackBallInfo.GetIcon(), "icon");
        EXPECT_EQ(user->m_TrackBallInfo.GetGroupId(), 4);
        // The given accelerator went with the call; the manager holds a clone.
        EXPECT_EQ(accelerators, 1);
        EXPECT_EQ(specs, 2);
    }
    applicant.ReleaseRes();
    EXPECT_EQ(manager.CurrentUser(), nullptr);
    EXPECT_EQ(accelerators, 0);
    EXPECT_EQ(specs, 0);
}

TEST_F(MouseResApplicant, AFreeCaptureIsAbsoluteAndNeverRestoresTheCursor)
{
    RecordingMouseManager manager;
    MouseContext context;
    UMouseResApplicant applicant(&context, ID_MOUSE_RES_MANAGER);
    struct Case
    {
        bool absolute;
        bool free;
        bool restore;
        bool restored;
        size_t reports;
    };
    const Case cases[] = {{true, true, true, false, 0}, {false, true, true, false, 1},
                          {false, false, true, true, 0}, {true, false, false, false, 0}};
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        applicant.CaptureMouseRes(c.absolute, c.free, PRIORITY_NORMAL, false, nullptr, c.restore, nullptr, 0, nullptr);
        const MouseResUserInfo* user = manager.CurrentUser();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->m_bRestoreCursor, c.restored);
        EXPECT_EQ(asserts.Count(), c.reports) << ::testing::PrintToString(asserts.Reported());
        if (c.reports == 1)
        {
            EXPECT_EQ(asserts.Reported()[0], "is_absolute");
        }
        // No track-ball info: group -1 and no texts.
        EXPECT_EQ(user->m_TrackBallInfo.GetGroupId(), -1);
        EXPECT_EQ(user->m_TrackBallInfo.GetCaption(), nullptr);
        EXPECT_EQ(user->m_pToolButtonSpec, nullptr);
        applicant.ReleaseRes();
    }
}

TEST_F(MouseResApplicant, ChangesGoToTheManagerWithOneFieldSet)
{
    RecordingMouseManager manager;
    MouseContext context;
    UMouseResApplicant applicant(&context, ID_MOUSE_RES_MANAGER);
    applicant.CaptureMouseRes(true, true, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
    applicant.SetCursorPosi(-12, 34);
    applicant.SetCursorVisible(true);
    auto* strategy = reinterpret_cast<UCursorStrategy*>(0x20);
    applicant.SetCursorStrategy(strategy);
    applicant.ResetTrackBallIcon("ico");
    applicant.ResetTrackBallCaption("cap");
    applicant.ResetLeftKeyCaption("left");
    applicant.ResetRightKeyCaption("right");
    applicant.ResetGroupId(5);
    ASSERT_EQ(manager.received.size(), 8u);
    const int messages[] = {0x1001026, 0x1001027, 0x1001028, 0x10010C7, 0x10010C8, 0x10010C9, 0x10010CA, 0x10010CB};
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(manager.received[i].message, messages[i]) << i;
        EXPECT_EQ(manager.received[i].request->m_pApplicant, &applicant) << i;
    }
    const auto& r = manager.received;
    EXPECT_EQ(r[0].request->m_nCursorX, -12);
    EXPECT_EQ(r[0].request->m_nCursorY, 34);
    EXPECT_TRUE(r[1].request->m_bCursorVisible);
    EXPECT_FALSE(r[0].request->m_bCursorVisible); // only the one field is set
    EXPECT_EQ(r[2].request->m_pCursorStrategy, strategy);
    EXPECT_STREQ(r[3].request->m_TrackBallInfo.GetIcon(), "ico");
    EXPECT_EQ(r[3].request->m_TrackBallInfo.GetCaption(), nullptr);
    EXPECT_STREQ(r[4].request->m_TrackBallInfo.GetCaption(), "cap");
    EXPECT_STREQ(r[5].request->m_TrackBallInfo.GetLeftCap(), "left");
    EXPECT_STREQ(r[6].request->m_TrackBallInfo.GetRightCap(), "right");
    EXPECT_EQ(r[7].request->m_TrackBallInfo.GetGroupId(), 5);
    EXPECT_EQ(r[6].request->m_TrackBallInfo.GetGroupId(), -1);
    applicant.ReleaseRes();
}

TEST_F(MouseResApplicant, AJuniorChangesOnlyWhileItsSeniorsServeIt)
{
    RecordingMouseManager manager;
    MouseContext context;
    UMouseResApplicant senior(&context, ID_MOUSE_RES_MANAGER);
    UMouseResApplicant first(&context, ID_MOUSE_RES_MANAGER);
    UMouseResApplicant second(&context, ID_MOUSE_RES_MANAGER);
    first.ResetSuperApplicant(&senior);
    second.ResetSuperApplicant(&senior);
    senior.CaptureMouseRes(true, true, PRIORITY_NORMAL, false, nullptr, false, nullptr, 0, nullptr);
    first.CaptureMouseRes(true, true, PRIORITY_HIGH, false, nullptr, false, nullptr, 0, nullptr);
    second.CaptureMouseRes(true, true, PRIORITY_LOW, false, nullptr, false, nullptr, 0, nullptr);
    ASSERT_NE(manager.CurrentUser(), nullptr);
    EXPECT_EQ(manager.CurrentUser()->m_pApplicant, &senior);

    second.SetCursorPosi(1, 2); // the senior serves `first`: nothing is sent
    EXPECT_TRUE(manager.received.empty());
    first.SetCursorPosi(3, 4); // sent for the top of the chain
    ASSERT_EQ(manager.received.size(), 1u);
    EXPECT_EQ(manager.received[0].request->m_pApplicant, &senior);
    EXPECT_EQ(manager.received[0].request->m_nCursorX, 3);
    first.ReleaseRes();
    second.ReleaseRes();
    senior.ReleaseRes();
}

TEST_F(MouseResApplicant, DispatchReachesTheContextAndReleasesReachTheCaptionPanel)
{
    MouseContext context;
    CaptionPanel panel;
    UMouseResApplicant applicant(&context, ID_MOUSE_RES_MANAGER);
    UMessage msg{};
    msg.Message = 0x1001029;
    applicant.OnDispatch(&msg);
    EXPECT_EQ(context.dispatched, std::vector<int>{0x1001029});
    UMouseResApplicant other(&context, ID_MOUSE_RES_MANAGER);
    applicant.NotifyOnReleasingRes(&other);
    ASSERT_EQ(panel.messages, std::vector<int>{0x1001016});
    EXPECT_EQ(panel.params[0], AddressOf(&other));
}
