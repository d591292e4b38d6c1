/*
 * The tests run USREngineResApplicant against a small manager built on UResManager and look at
 * both ends: the status the applicant reports, and what the manager keeps or receives. Capture
 * requests pass through the manager's arbitration and end up among its candidates, where
 * KeptRequest finds them. Scene changes travel as messages instead, and Dispatch turns them into
 * SceneNotice entries. Where a test has a manager, it is declared before the applicants, so it
 * outlives them.
 */
#include "../resource/ResourceTestSupport.h"
#include "CaptureLogOutput.h"
#include "SpeechTestSupport.h"
#include "USREngineResApplicant.h"
#include "USREngineResApplicantTestAccess.h"
#include "USREngineResUserInfo.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Access = USREngineResApplicantTestAccess;

// What the engine manager was told about a scene.
struct SceneNotice
{
    UMail* sender;
    short change;
    bool engineRequest; // lParam held a USREngineResUserInfo
    UResourceApplicant* applicant;
    // Reads -1 when the message carried no record, and refuse then reads true, so a missing record
    // cannot pass for the request the tests expect.
    int priority;
    bool refuse;
    Names scenes;
};

// Stands in for the engine manager, which lies outside the library: it
// arbitrates like any manager and notes the scene messages it is sent.
class EngineManager : public UResManager
{
public:
    EngineManager() : UResManager(nullptr, ID_SRENGINE_RES_MANAGER) {}

    // The request the manager keeps for applicant, null when there is none
    // or when it lost its scenes on the way.
    const USREngineResUserInfo* KeptRequest(const UResourceApplicant* applicant) const
    {
        for (const ResUserInfo* info : m_Candidates)
            if (info->m_pApplicant == applicant)
                return dynamic_cast<const USREngineResUserInfo*>(info);
        return nullptr;
    }

    // In order of arrival. The entries pile up until a test clears them, so a count covers
    // everything since the last clear.
    std::vector<SceneNotice> notices;
    int others = 0;

protected:
    void Dispatch(UMessage* msg) override
    {
        // Other messages must leave before LParam is read, because only for a scene message is it
        // taken as the address of a request record.
        if (msg->Message != MSG_SRENGINE_SCENE)
        {
            ++others;
            return;
        }
        // LParam carries the record's address as an integer. The fields and scene names are copied
        // out during the call, so a notice stays readable whatever happens to the record later.
        auto* info = reinterpret_cast<ResUserInfo*>(static_cast<intptr_t>(msg->LParam));
        // A null info gives a null request, and so does a record of the plain base type. The
        // notice can therefore tell an engine request from one that has lost its scenes.
        auto* request = dynamic_cast<USREngineResUserInfo*>(info);
        notices.push_back({msg->Sender, msg->WParam, request != nullptr, info ? info->m_pApplicant : nullptr,
                           info ? info->m_nPriority : -1, info ? info->m_bRefuse : true,
                           request ? ToNames(request->mScenes) : Names{}});
    }
};

// Adds nothing to MainTaskTest; it gives these tests a suite name of their own.
class SREngineApplicantTest : public MainTaskTest
{
};
} // namespace

TEST_F(SREngineApplicantTest, ClaimsTheEngineWithItsOwnCopyOfTheScenes)
{
    EngineManager manager;
    Context c(nullptr, 0, "c");
    USREngineResApplicant app(&c);
    EXPECT_EQ(app.GetResType(), UString("SRENGINE"));
    EXPECT_EQ(app.GetResManagerId(), ID_SRENGINE_RES_MANAGER);
    EXPECT_EQ(app.Context(), &c);

    UStringArray scenes = ToArray({"Main", "Review"});
    // With no rival the engine is granted inside this call, which is why the status is already
    // RES_USING on the next line and no messages have to be pumped.
    EXPECT_EQ(app.CaptureSREngineRes(scenes, PRIORITY_HIGH), SHORTLY);
    EXPECT_EQ(app.CapturingResStatus(), RES_USING);

    // The caller's list may change afterwards; the request does not.
    scenes.insert(UString("Later"));
    const USREngineResUserInfo* kept = manager.KeptRequest(&app);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(ToNames(kept->mScenes), (Names{"Main", "Review"}));
    EXPECT_EQ(kept->m_nPriority, PRIORITY_HIGH);
    EXPECT_FALSE(kept->m_bRefuse);

    // A copy names the same engine and context.
    USREngineResApplicant copy(app);
    EXPECT_EQ(copy.GetResType(), UString("SRENGINE"));
    EXPECT_EQ(copy.GetResManagerId(), ID_SRENGINE_RES_MANAGER);
    EXPECT_EQ(copy.Context(), &c);
    // The copy takes over the identity but not the claim: app still holds the engine here, while
    // the copy has never asked for it.
    EXPECT_EQ(copy.CapturingResStatus(), RES_NOT_CANDIDATE);

    app.ReleaseRes();
    EXPECT_EQ(app.CapturingResStatus(), RES_NOT_CANDIDATE);
    EXPECT_EQ(manager.KeptRequest(&app), nullptr);
}

// Applicants form a chain in which only the senior is known to the manager. The junior's request
// must therefore show up under the senior's name, with the junior's scenes and priority in place
// of the senior's own "Main" at PRIORITY_NORMAL.
TEST_F(SREngineApplicantTest, AJuniorsScenesReachTheManagerThroughItsSenior)
{
    EngineManager manager;
    Context s(nullptr, 0, "s"), a(nullptr, 0, "a");
    USREngineResApplicant senior(&s), junior(&a);
    junior.ResetSuperApplicant(&senior);
    ASSERT_EQ(senior.CaptureSREngineRes(ToArray({"Main"}), PRIORITY_NORMAL), SHORTLY);
    ASSERT_EQ(junior.CaptureSREngineRes(ToArray({"Dialog"}), PRIORITY_HIGH), SHORTLY);

    // The senior asks again on behalf of its leading junior.
    const USREngineResUserInfo* kept = manager.KeptRequest(&senior);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(ToNames(kept->mScenes), (Names{"Dialog"}));
    EXPECT_EQ(kept->m_nPriority, PRIORITY_HIGH);
    EXPECT_EQ(manager.KeptRequest(&junior), nullptr);
}

TEST_F(SREngineApplicantTest, NoticesReachTheContextNamingTheEngine)
{
    EngineManager manager;
    Names log;
    Context a(nullptr, 0, "a", &log), b(nullptr, 0, "b", &log);
    USREngineResApplicant first(&a), second(&b);
    ASSERT_EQ(first.CaptureSREngineRes(ToArray({"Main"}), PRIORITY_NORMAL), SHORTLY);

    const std::string id = Hex(ID_SRENGINE_RES_MANAGER);
    // The second applicant outranks the first and takes the engine during this call. Only the
    // loser's context is told, with the manager's id as the last part of the logged line.
    ASSERT_EQ(second.CaptureSREngineRes(ToArray({"Alarm"}), PRIORITY_HIGHEST), SHORTLY);
    EXPECT_EQ(log, (Names{"a got 0x1001040 " + id}));

    log.clear();
    // Once the higher claim is gone the first applicant gets the engine back without asking again,
    // since its request stayed with the manager.
    second.ReleaseRes();
    EXPECT_EQ(log, (Names{"a got 0x1001042 " + id}));
    EXPECT_EQ(first.CapturingResStatus(), RES_USING);

    log.clear();
    // Called directly, without the manager, these two reach the context as notices that name the
    // other context and the resource type rather than the manager's id.
    first.OnResCapturedBy(&b);
    first.OnResReleasedBy(&b);
    EXPECT_EQ(log, (Names{"a captured-by b SRENGINE", "a released-by b SRENGINE"}));
}

// A scene change gets through only if each applicant on the way up is the current one of its
// senior. Whoever makes the change, the notice is sent in the name of the top applicant, because
// that is the only one the manager knows.
TEST_F(SREngineApplicantTest, OnlyTheEffectiveUserChangesScenesAndTheTopApplicantSpeaks)
{
    EngineManager manager;
    Context t(nullptr, 0, "t"), a(nullptr, 0, "a"), b(nullptr, 0, "b"), d(nullptr, 0, "d"), e(nullptr, 0, "e");
    // top leads nothing itself; leading (A) and waiting (B) juniors; deep
    // juniors under each.
    USREngineResApplicant top(&t), leading(&a), waiting(&b), underLeading(&d), underWaiting(&e);
    leading.ResetSuperApplicant(&top);
    waiting.ResetSuperApplicant(&top);
    underLeading.ResetSuperApplicant(&leading);
    underWaiting.ResetSuperApplicant(&waiting);
    ASSERT_EQ(top.CaptureSREngineRes(ToArray({"Main"}), PRIORITY_NORMAL), SHORTLY);
    ASSERT_EQ(leading.CaptureSREngineRes(ToArray({"Dialog"}), PRIORITY_HIGH), SHORTLY);
    // The leading junior already holds the place with PRIORITY_HIGH, so this lower request has to
    // wait.
    ASSERT_EQ(waiting.CaptureSREngineRes(ToArray({"List"}), PRIORITY_LOW), NOT_SHORTLY);
    ASSERT_EQ(underLeading.CaptureSREngineRes(ToArray({"Field"}), PRIORITY_NORMAL), SHORTLY);
    // Succeeds although its senior is waiting, because it competes only among that senior's
    // juniors. Being current there is not enough to reach the manager, as the last case shows.
    ASSERT_EQ(underWaiting.CaptureSREngineRes(ToArray({"Row"}), PRIORITY_NORMAL), SHORTLY);

    struct Case
    {
        const char* who;
        USREngineResApplicant* app;
        bool add;
        // Whether the manager should receive exactly one notice; when false it must receive none.
        bool sent;
        // The list expected in the notice. It holds the added scene after an add and is empty
        // after a drop, so a drop does not name its scene here.
        Names scenes;
    };
    const Case cases[] = {
        {"top adds", &top, true, true, {"Menu"}},
        {"top drops", &top, false, true, {}},
        {"leading junior adds", &leading, true, true, {"Menu"}},
        {"leading junior drops", &leading, false, true, {}},
        {"current junior of the leading junior adds", &underLeading, true, true, {"Menu"}},
        {"current junior of the leading junior drops", &underLeading, false, true, {}},
        {"waiting junior adds", &waiting, true, false, {}},
        {"waiting junior drops", &waiting, false, false, {}},
        {"current junior of a waiting junior adds", &underWaiting, true, false, {}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.who);
        // Keeps the notices of earlier cases out of this one's count.
        manager.notices.clear();
        if (k.add)
            Access::AddSRScene(*k.app, UString("Menu"));
        else
            Access::DelSRScene(*k.app, UString("Menu"));
        if (!k.sent)
        {
            EXPECT_TRUE(manager.notices.empty());
            continue;
        }
        ASSERT_EQ(manager.notices.size(), 1u);
        const SceneNotice& n = manager.notices[0];
        // The sender is the context of top even when a junior two levels down made the change.
        EXPECT_EQ(n.sender, static_cast<UMail*>(&t));
        EXPECT_EQ(n.change, k.add ? SRENGINE_SCENE_ADD : SRENGINE_SCENE_DEL);
        EXPECT_TRUE(n.engineRequest);
        EXPECT_EQ(n.applicant, &top);
        // This is the priority top asked with, even for the leading junior, which captured with
        // PRIORITY_HIGH.
        EXPECT_EQ(n.priority, PRIORITY_NORMAL);
        EXPECT_FALSE(n.refuse);
        EXPECT_EQ(n.scenes, k.scenes);
    }
}

TEST_F(SREngineApplicantTest, BadInputIsReportedAndSendsNothing)
{
    ScopedCaptureLog reports;
    EngineManager manager;
    Context c(nullptr, 0, "c");
    USREngineResApplicant app(&c);

    Access::AddSRScene(app, UString());
    Access::DelSRScene(app, UString(""));
    EXPECT_TRUE(manager.notices.empty());
    EXPECT_EQ(reports.AssertCount("!scene.IsEmpty()"), 2);

    // One step above PRIORITY_HIGHEST is the nearest value outside the range that the report
    // quotes.
    app.CaptureSREngineRes(UStringArray(), static_cast<ResApplicantPRI>(PRIORITY_HIGHEST + 1));
    EXPECT_EQ(reports.AssertCount("info.m_nPriority >= PRIORITY_LOWEST && info.m_nPriority <= PRIORITY_HIGHEST"), 1);
    app.ReleaseRes();

    // Without a context the applicant is reported, yet its scenes still reach
    // the manager from a stand-in sender.
    USREngineResApplicant orphan(nullptr);
    EXPECT_EQ(reports.AssertCount("context"), 1);
    Access::AddSRScene(orphan, UString("Main"));
    // The notices were not cleared since the start of the test, so a count of one also proves that
    // the out-of-range capture above sent no scene message.
    ASSERT_EQ(manager.notices.size(), 1u);
    EXPECT_NE(manager.notices[0].sender, nullptr);
    EXPECT_EQ(manager.notices[0].applicant, &orphan);
    EXPECT_EQ(manager.notices[0].scenes, (Names{"Main"}));
}

// No manager exists in this test. The capture must fail without leaving the applicant a candidate,
// scene changes must go nowhere, and the final count of zero shows that none of this is treated as
// a programming error.
TEST_F(SREngineApplicantTest, WithoutTheEngineManagerRequestsFailQuietly)
{
    ScopedCaptureLog reports;
    Context c(nullptr, 0, "c");
    USREngineResApplicant app(&c);
    EXPECT_EQ(app.CaptureSREngineRes(ToArray({"Main"}), PRIORITY_NORMAL), NOT_SHORTLY);
    EXPECT_EQ(app.CapturingResStatus(), RES_NOT_CANDIDATE);
    Access::AddSRScene(app, UString("Main"));
    Access::DelSRScene(app, UString("Main"));
    EXPECT_EQ(reports.AssertCount(), 0);
}

// --- the request record -------------------------------------------------------------------------

TEST_F(SREngineApplicantTest, ARequestCloneOwnsItsScenesAndFreeResEmptiesThem)
{
    USREngineResUserInfo plain;
    EXPECT_EQ(plain.m_pApplicant, nullptr);
    EXPECT_EQ(plain.m_nPriority, PRIORITY_NORMAL);
    EXPECT_FALSE(plain.m_bRefuse);
    EXPECT_EQ(plain.mScenes.size(), 0);

    Context c(nullptr, 0, "c");
    USREngineResApplicant app(&c);
    // Priority and refusal differ from the defaults checked above, so a clone that left these
    // fields at their defaults would be noticed.
    USREngineResUserInfo info(&app, PRIORITY_LOW, true, ToArray({"Main", "Dialog", "Alarm"}));

    // Through the base, as managers and seniors clone requests.
    const ResUserInfo& asBase = info;
    // The unique_ptr owns the clone; copy below is a second view of the same object and must not
    // be deleted. The cast succeeds only if Clone, called through the base, builds the derived
    // type with its scenes.
    std::unique_ptr<ResUserInfo> clone(asBase.Clone());
    auto* copy = dynamic_cast<USREngineResUserInfo*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_pApplicant, &app);
    EXPECT_EQ(copy->m_nPriority, PRIORITY_LOW);
    EXPECT_TRUE(copy->m_bRefuse);
    EXPECT_EQ(ToNames(copy->mScenes), (Names{"Main", "Dialog", "Alarm"}));

    // Emptying the source first shows that the clone has a list of its own: it still holds all
    // three names afterwards.
    info.FreeRes();
    EXPECT_EQ(info.mScenes.size(), 0);
    EXPECT_EQ(ToNames(copy->mScenes), (Names{"Main", "Dialog", "Alarm"}));
    // Called through the base pointer, this must still reach the derived version, or the scenes
    // seen through copy would remain.
    clone->FreeRes();
    EXPECT_EQ(copy->mScenes.size(), 0);
}
