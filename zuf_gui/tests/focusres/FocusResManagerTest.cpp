/*
 * Probe messages sent to a focus manager are followed to the context that receives them.
 * Applicants tie a context to the manager's id and capture or release the focus with a priority;
 * the manager passes a probe on to the current holder, or down to that holder's current junior.
 * The contexts write to one shared log, so its order shows who had the focus at each send. The
 * manager has to be created before an applicant captures.
 */
#include "UFocusResApplicant.h"
#include "UFocusResManager.h"
#include "UMessage.h"
#include "UObject.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kManagerId = 0x1000510;
constexpr int kSenderId = 0x1000511;
constexpr int kProbe = 0x2000123;

// The fields are copied while the message is being handled, so the checks can run after the send
// has returned.
struct Delivery
{
    std::string to;
    const void* sender;
    long long result;
    int64_t receiver;
    int16_t wParam;
};

class FocusContext : public UObject
{
public:
    FocusContext(std::string name, std::vector<Delivery>* log) : UObject(nullptr, 0), m_Name(std::move(name)), m_pLog(log)
    {
    }
    void HandleMessage(UMessage* msg) override
    {
        // Other messages are left out, so the log's size counts probes alone.
        if (msg->Message == kProbe)
            m_pLog->push_back({m_Name, msg->Sender, msg->Result, msg->Receiver, msg->WParam});
    }

private:
    std::string m_Name;
    std::vector<Delivery>* m_pLog;
};

// Opens TerminateUse and the HasUser state to the tests, which otherwise work through applicants.
class TestFocusManager : public UFocusResManager
{
public:
    TestFocusManager() : UFocusResManager(nullptr, kManagerId) {}
    using UFocusResManager::TerminateUse;
    bool HasHolder() const { return HasUser(); }
};

class FocusResManagerTest : public MainTaskTest
{
protected:
    // A synchronous message from an object of its own, so the sender is set.
    long long Send(short wParam)
    {
        UObject sender(nullptr, kSenderId);
        return sender.SendSyncMessage(kManagerId, kProbe, wParam, 0);
    }

    std::vector<Delivery> m_Log;
};

int64_t AddressOf(const void* p)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(p));
}
} // namespace

TEST_F(FocusResManagerTest, MessagesReachOnlyTheHoldersContextWithSenderClearedAndResultZero)
{
    TestFocusManager manager;
    FocusContext a("a", &m_Log), b("b", &m_Log);
    UFocusResApplicant appA(&a, kManagerId), appB(&b, kManagerId);

    Send(1); // nobody holds the focus
    EXPECT_TRUE(m_Log.empty());

    EXPECT_EQ(appA.CaptureRes(PRIORITY_NORMAL), SHORTLY);
    // A lower priority does not displace the holder: "b" asks with LOW while "a" holds with
    // NORMAL, and probe 2 still goes to "a".
    EXPECT_EQ(appB.CaptureRes(PRIORITY_LOW), NOT_SHORTLY);
    Send(2);
    ASSERT_EQ(m_Log.size(), 1u);
    EXPECT_EQ(m_Log[0].to, "a");
    // Send uses a live object as sender, so null here means the manager cleared it on the way.
    EXPECT_EQ(m_Log[0].sender, nullptr);
    EXPECT_EQ(m_Log[0].result, 0);
    EXPECT_EQ(m_Log[0].receiver, AddressOf(&a));
    EXPECT_EQ(m_Log[0].wParam, 2);

    // The highest priority takes the focus from "a", so probe 3 goes to "b". When "b" releases,
    // "a" gets the focus back without capturing again and receives probe 4. Probe 5 finds no
    // holder, which leaves three entries.
    EXPECT_EQ(appB.CaptureRes(PRIORITY_HIGHEST), SHORTLY);
    Send(3);
    appB.ReleaseRes();
    Send(4);
    appA.ReleaseRes();
    Send(5);
    ASSERT_EQ(m_Log.size(), 3u);
    EXPECT_EQ(m_Log[1].to, "b");
    EXPECT_EQ(m_Log[1].wParam, 3);
    EXPECT_EQ(m_Log[2].to, "a");
    EXPECT_EQ(m_Log[2].wParam, 4);
    EXPECT_FALSE(manager.HasHolder());
}

TEST_F(FocusResManagerTest, TheMessageGoesDownToTheCurrentJunior)
{
    TestFocusManager manager;
    FocusContext page("page", &m_Log), left("left", &m_Log), right("right", &m_Log);
    UFocusResApplicant senior(&page, kManagerId), first(&left, kManagerId), second(&right, kManagerId);
    first.ResetSuperApplicant(&senior);
    second.ResetSuperApplicant(&senior);
    senior.CaptureRes(PRIORITY_NORMAL);
    Send(1);
    // LOW is below the senior's NORMAL, yet "left" receives probe 3 once "right" has released.
    // Juniors compete with each other, not with their senior.
    first.CaptureRes(PRIORITY_LOW);
    second.CaptureRes(PRIORITY_HIGH);
    Send(2);
    second.ReleaseRes();
    Send(3);
    ASSERT_EQ(m_Log.size(), 3u);
    EXPECT_EQ(m_Log[0].to, "page");
    EXPECT_EQ(m_Log[1].to, "right");
    EXPECT_EQ(m_Log[2].to, "left");
    // The receiver names the holder's context, where the chain starts.
    EXPECT_EQ(m_Log[1].receiver, AddressOf(&page));
    first.ReleaseRes();
    senior.ReleaseRes();
}

TEST_F(FocusResManagerTest, TerminatingWithoutCandidatesChangesNothing)
{
    TestFocusManager manager;
    FocusContext a("a", &m_Log);
    UFocusResApplicant app(&a, kManagerId);
    ResUserInfo request(&app);
    ScopedAssertRecorder asserts;
    manager.TerminateUse(&request);
    // With no holder even a null request passes without an assert. The same call below, made while
    // "a" holds the focus, raises the count from 0 to 1 and leaves the holder in place.
    manager.TerminateUse(nullptr);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_FALSE(manager.HasHolder());

    app.CaptureRes(PRIORITY_NORMAL);
    manager.TerminateUse(nullptr); // a requester without applicant is reported
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(manager.HasHolder());
    // The request names the holder's own applicant, and the use ends without a call to ReleaseRes.
    manager.TerminateUse(&request);
    EXPECT_FALSE(manager.HasHolder());
}
