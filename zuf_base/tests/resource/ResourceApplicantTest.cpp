/*
 * Checks how applicants for a shared resource win, pass on and lose it, with the managers living
 * in the same process. A top-level applicant sends its requests as messages to the manager's id,
 * while a junior asks through its senior, which keeps a list of juniors with the current one in
 * front. Contexts, applicants and run modes write what reaches them into a shared list of names,
 * and the tests compare that list in order. A manager has to exist before a top-level applicant
 * can capture anything, and the list and the contexts are declared ahead of the applicants that
 * point to them.
 */
#include "CStringFunctions.h"
#include "CaptureLogOutput.h"
#include "ResourceTestSupport.h"
#include "UKeyResApplicant.h"
#include "UKeyResUserInfo.h"
#include "UModeResApplicant.h"
#include "URunMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace
{
// Adds nothing to the base fixture; it only gives these tests a name of their own.
class ResourceApplicantTest : public MainTaskTest
{
};

// Puts a question to a manager the way an outside object would, with a sender that has no parent
// and id 0 and lives only for the call. The answer is a plain number or, for some messages, a
// pointer carried in the long long.
long long Ask(int managerId, int message, short wParam, long long lParam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(managerId, message, wParam, lParam);
}
} // namespace

// --- copies --------------------------------------------------------------------------------

TEST_F(ResourceApplicantTest, ACopyStartsWithoutTheJuniorsOfItsOriginal)
{
    Names log;
    TestManager manager(kManagerId, nullptr);
    Context s(nullptr, 0, "s"), a(nullptr, 0, "a");
    // The second applicant differs from the first in its context, so after the assignment the
    // checks can tell whether that was really taken over.
    TestApplicant senior(&s, "S", &log), other(&s, "O", &log);
    TestApplicant junior(&a, "A", &log);
    junior.ResetSuperApplicant(&senior);
    // Both capture first, so the original has a junior in its list and a resource in use at the
    // moment it is copied.
    ASSERT_EQ(senior.Capture(2), SHORTLY);
    ASSERT_EQ(junior.Capture(3), SHORTLY);

    struct Case
    {
        const char* how;
        bool assign;
    };
    for (const Case& k : {Case{"copy construction", false}, Case{"assignment", true}})
    {
        SCOPED_TRACE(k.how);
        {
            // The copy lives only in this inner block. Its destructor has run by the time the
            // original is examined, which is where a copy that shared the junior entries would do
            // its damage.
            std::unique_ptr<TestApplicant> copy;
            if (k.assign)
            {
                copy = std::make_unique<TestApplicant>(other);
                *copy = senior;
            }
            else
            {
                copy = std::make_unique<TestApplicant>(senior);
            }
            // What identifies an applicant is copied: context, manager id and resource type. The
            // juniors are not, since each of them points back to one senior only.
            EXPECT_EQ(copy->GetJuniorAppCount(), 0);
            EXPECT_EQ(copy->GetCurJuniorApp(false), nullptr);
            EXPECT_EQ(copy->Context(), &s);
            EXPECT_EQ(copy->GetResManagerId(), kManagerId);
            EXPECT_EQ(copy->GetResType(), UString("TEST"));
        }
        // The original's entries outlive the copy.
        ASSERT_EQ(senior.GetJuniorAppCount(), 1);
        EXPECT_EQ(senior.GetJuniorApp(0), &junior);
        EXPECT_EQ(junior.CapturingResStatus(), RES_USING);
        EXPECT_EQ(junior.GetSuperApp(), &senior);
    }
}

TEST_F(ResourceApplicantTest, ACopyOfAJuniorJoinsTheSameSeniorAndIsLetGoWithIt)
{
    Context s(nullptr, 0, "s"), a(nullptr, 0, "a");
    // Held by pointer so that the senior can be destroyed before its juniors. No manager is needed
    // yet, because joining a senior sends no request.
    auto senior = std::make_unique<TestApplicant>(&s, "S", nullptr);
    TestApplicant junior(&a, "A", nullptr);
    junior.ResetSuperApplicant(senior.get());

    TestApplicant copy(junior);
    EXPECT_EQ(copy.GetSuperApp(), senior.get());
    // The junior and its copy each have an entry of their own, made by joining alone: neither has
    // captured anything.
    EXPECT_EQ(senior->GetJuniorAppCount(), 2);
    EXPECT_TRUE(copy.BeJuniorAppOf(senior.get()));

    // Destroying the senior turns both into top-level applicants, which then
    // ask the manager themselves.
    senior.reset();
    EXPECT_EQ(copy.GetSuperApp(), nullptr);
    EXPECT_EQ(junior.GetSuperApp(), nullptr);
    TestManager manager(kManagerId, nullptr);
    EXPECT_EQ(junior.Capture(2), SHORTLY);
    EXPECT_EQ(junior.CapturingResStatus(), RES_USING);
    // Released by hand because the manager, declared last, is destroyed before the junior. At this
    // point it can still take the message.
    junior.ReleaseRes();
}

TEST_F(ResourceApplicantTest, AJuniorThatReleasedIsStillLetGoWithItsSenior)
{
    TestManager manager(kManagerId, nullptr);
    Context s(nullptr, 0, "s"), a(nullptr, 0, "a");
    // Both are held by pointer because the test destroys them in either order.
    auto senior = std::make_unique<TestApplicant>(&s, "S", nullptr);
    auto junior = std::make_unique<TestApplicant>(&a, "A", nullptr);
    junior->ResetSuperApplicant(senior.get());
    ASSERT_EQ(junior->Capture(2), SHORTLY);
    junior->ReleaseRes();
    // The release took the junior out of the list; it still asks through
    // the senior.
    EXPECT_EQ(senior->GetJuniorAppCount(), 0);
    EXPECT_EQ(junior->GetSuperApp(), senior.get());
    // Capturing again puts the junior back into the senior's list, without another call to
    // ResetSuperApplicant.
    EXPECT_EQ(junior->Capture(2), SHORTLY);
    EXPECT_EQ(senior->GetJuniorAppCount(), 1);
    junior->ReleaseRes();

    // A senior going first clears the pointer even of a junior without an
    // entry (its destructor read the freed senior).
    senior.reset();
    EXPECT_EQ(junior->GetSuperApp(), nullptr);
    junior.reset();

    // A junior going first leaves no trace in its senior either.
    senior = std::make_unique<TestApplicant>(&s, "S", nullptr);
    junior = std::make_unique<TestApplicant>(&a, "A", nullptr);
    junior->ResetSuperApplicant(senior.get());
    ASSERT_EQ(junior->Capture(2), SHORTLY);
    junior->ReleaseRes();
    junior.reset();
    senior.reset();
}

// --- notices to the context ----------------------------------------------------------------------

TEST_F(ResourceApplicantTest, SuspendAndResumeReachTheContextAndPassToTheLeadingJunior)
{
    Names log;
    Context s(nullptr, 0, "s", &log), a(nullptr, 0, "a", &log), b(nullptr, 0, "b", &log);
    TestApplicant senior(&s, "S", nullptr), junior(&a, "A", nullptr), other(&b, "B", nullptr);
    junior.ResetSuperApplicant(&senior);
    other.ResetSuperApplicant(&senior);
    ASSERT_EQ(junior.Capture(2), SHORTLY); // the senior holds nothing: no manager is asked

    const std::string id = Hex(kManagerId);
    struct Case
    {
        bool resume;
        bool flag;
        Names expected;
    };
    // The flag shows as the lowest bit of the message sent to the senior's context: 0x1001040
    // without it, 0x1001041 with it, and 2 more for a resume. The junior's context gets the
    // message with that bit set whatever the flag was.
    const Case cases[] = {
        {false, false, {"s got 0x1001040 " + id, "a got 0x1001041 " + id}},
        {false, true, {"s got 0x1001041 " + id, "a got 0x1001041 " + id}},
        {true, false, {"s got 0x1001042 " + id, "a got 0x1001043 " + id}},
        {true, true, {"s got 0x1001043 " + id, "a got 0x1001043 " + id}},
    };
    for (const Case& k : cases)
    {
        log.clear();
        if (k.resume)
            senior.OnResume(&other, k.flag);
        else
            senior.OnSuspend(&other, k.flag);
        EXPECT_EQ(log, k.expected) << k.resume << k.flag;
    }

    log.clear();
    // These two notices name the context on the other side and the type of resource. A null
    // context is allowed and is written as such.
    senior.OnResCapturedBy(&b);
    senior.OnResReleasedBy(nullptr);
    EXPECT_EQ(log, (Names{"s captured-by b TEST", "s released-by null TEST"}));
}

TEST_F(ResourceApplicantTest, DispatchReachesTheDeepestCurrentJunior)
{
    Names log;
    Context s(nullptr, 0, "s", &log), a(nullptr, 0, "a", &log), k(nullptr, 0, "k", &log);
    TestApplicant senior(&s, "S", &log), middle(&a, "M", &log);
    UKeyResApplicant keys(&k, kManagerId);
    middle.ResetSuperApplicant(&senior);
    keys.ResetSuperApplicant(&middle);

    UMessage msg = MakeMessage(nullptr, 0, 0x1000777, 0, 0);
    // The chain is already linked, but nobody has captured, so there is no current junior and the
    // senior handles the message itself.
    senior.Dispatch(&msg);
    EXPECT_EQ(log, (Names{"S dispatch 0x1000777"}));

    // Captured from the middle outwards: each capture makes that applicant the current junior of
    // the one above it, which completes the path that Dispatch follows.
    ASSERT_EQ(middle.Capture(2), SHORTLY);
    ASSERT_EQ(keys.CaptureKeyRes(false, PRIORITY_NORMAL, "Update"), SHORTLY);
    // With false only the senior's own list is consulted; with true the search goes on down to the
    // last current junior.
    EXPECT_EQ(senior.GetCurJuniorApp(false), &middle);
    EXPECT_EQ(senior.GetCurJuniorApp(true), &keys);
    EXPECT_EQ(senior.GetCurUsingApp(), &keys);
    EXPECT_EQ(keys.GetCurUsingApp(), &keys);
    log.clear();
    senior.Dispatch(&msg);
    // Exactly one receiver: the message ends at the context of the deepest applicant, and neither
    // of the two above it logs a dispatch.
    EXPECT_EQ(log, (Names{"k handles 0x1000777"}));
    // The applicant leads among the juniors but is not using the resource, since the senior at the
    // top has not captured and no manager was asked.
    EXPECT_EQ(keys.CapturingResStatus(), RES_LEADING_JUNIOR);
}

// --- structure -------------------------------------------------------------------------------------

TEST_F(ResourceApplicantTest, JuniorQueriesAndBrokenStructureAreReported)
{
    // Collects failed assertions of the library so that they can be counted by their text while
    // the code runs on.
    ScopedCaptureLog reports;
    Context c(nullptr, 0, "c");
    TestApplicant top(&c, "T", nullptr), mid(&c, "M", nullptr), low(&c, "L", nullptr);
    TestApplicant foreign(&c, "F", nullptr, kManagerId + 1);
    mid.ResetSuperApplicant(&top);
    low.ResetSuperApplicant(&mid);
    EXPECT_TRUE(low.BeJuniorAppOf(&mid));
    // Being a junior counts through several levels, upwards only. The check that follows shows
    // that these questions raise no report.
    EXPECT_TRUE(low.BeJuniorAppOf(&top));
    EXPECT_FALSE(top.BeJuniorAppOf(&low));
    EXPECT_EQ(reports.AssertCount(), 0);

    EXPECT_EQ(top.GetJuniorApp(1), nullptr);
    // With one junior in the list, 0 is the only valid index. Both sides of the range are tried,
    // which makes two reports.
    EXPECT_EQ(top.GetJuniorApp(-1), nullptr);
    EXPECT_EQ(reports.AssertCount("0 <= index && count > index"), 2);

    // A senior for another manager is reported; a loop of seniors refused.
    foreign.ResetSuperApplicant(&top);
    EXPECT_EQ(reports.AssertCount("nullptr == supper_app || supper_app->m_nResManagerId == m_nResManagerId"), 1);
    // Taken off again so that the count of juniors at the end of this part is that of the proper
    // chain alone.
    foreign.ResetSuperApplicant(nullptr);
    // Low stands under mid and mid under top, so this would close a ring, and the next line would
    // make an applicant its own senior. Walking up such a chain would never end; top stays without
    // a senior and keeps its one junior.
    top.ResetSuperApplicant(&low);
    top.ResetSuperApplicant(&top);
    EXPECT_EQ(top.GetSuperApp(), nullptr);
    EXPECT_EQ(top.GetJuniorAppCount(), 1);

    // An applicant needs a context; without one it still answers.
    TestApplicant orphan(nullptr, "O", nullptr);
    EXPECT_EQ(reports.AssertCount("context"), 1);
    EXPECT_EQ(orphan.CapturingResStatus(), RES_NOT_CANDIDATE);

    // Priorities out of range are reported.
    TestManager manager(kManagerId, nullptr);
    orphan.Capture(PRIORITY_HIGHEST + 1);
    EXPECT_EQ(reports.AssertCount("info.m_nPriority >= PRIORITY_LOWEST && info.m_nPriority <= PRIORITY_HIGHEST"), 1);
    orphan.ReleaseRes();
}

TEST_F(ResourceApplicantTest, PositionsInTheJuniorList)
{
    Context c(nullptr, 0, "c");
    TestApplicant senior(&c, "S", nullptr), a(&c, "A", nullptr), b(&c, "B", nullptr);
    a.ResetSuperApplicant(&senior);
    b.ResetSuperApplicant(&senior);
    // Both juniors are in the list by now, but an entry counts as current user only after a
    // capture, so position 0 is refused as well.
    EXPECT_FALSE(senior.IsCurrentUser(&a));
    // The literal 0 picks the overload that takes an index, because int is an exact match and a
    // null pointer would need a conversion.
    EXPECT_FALSE(senior.IsCurrentUser(0));
    ASSERT_EQ(b.Capture(2), SHORTLY);
    // The capture moved this junior to the front although the other one joined first.
    EXPECT_EQ(senior.GetJuniorApp(0), &b);
    EXPECT_TRUE(senior.IsCurrentUser(&b));
    EXPECT_TRUE(senior.IsCurrentUser(0));
    EXPECT_FALSE(senior.IsCurrentUser(1));
    // A position past the end of the list is answered with false.
    EXPECT_FALSE(senior.IsCurrentUser(5));
    a.Capture(2);
    b.ReleaseRes();
    // Each release removes just the caller's entry: the count goes from 2 to 1 and then to 0,
    // though neither junior has left its senior.
    EXPECT_EQ(senior.GetJuniorAppCount(), 1);
    a.ReleaseRes();
    EXPECT_EQ(senior.GetJuniorAppCount(), 0);
}

// --- the manager's other messages --------------------------------------------------------------

TEST_F(ResourceApplicantTest, TheManagerNamesItsUser)
{
    TestManager manager(kManagerId, nullptr);
    Context a(nullptr, 0x1000301, "a");
    TestApplicant applicant(&a, "A", nullptr);

    // Without a user both questions are answered with 0, which the caller of the second has to
    // read as a null pointer.
    EXPECT_EQ(Ask(kManagerId, MSG_RES_USER_CONTEXT_ID, 0, 0), 0);
    EXPECT_EQ(Ask(kManagerId, MSG_RES_USER_INFO, 0, 0), 0);
    ASSERT_EQ(applicant.Capture(3), SHORTLY);
    EXPECT_EQ(Ask(kManagerId, MSG_RES_USER_CONTEXT_ID, 0, 0), 0x1000301);
    // Asking for position 1 gives 0, since the only applicant sits at position 0.
    EXPECT_EQ(Ask(kManagerId, MSG_RES_USER_CONTEXT_ID, 1, 0), 0);
    // The answer carries a pointer to the record of the current user. It is read here while the
    // applicant still holds the resource, and the test does not touch it after the release.
    auto* user = reinterpret_cast<ResUserInfo*>(static_cast<intptr_t>(Ask(kManagerId, MSG_RES_USER_INFO, 0, 0)));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->m_pApplicant, &applicant);
    EXPECT_EQ(user->m_nPriority, 3);
    applicant.ReleaseRes();
}

TEST_F(ResourceApplicantTest, RequestsWithoutARecordOrManagerAreHarmless)
{
    ScopedCaptureLog reports;
    {
        TestManager manager(kManagerId, nullptr);
        // Each of the six requests arrives with a null record. Each is answered with 0 and
        // reported once, which accounts for the count of 6 below.
        for (int message : {MSG_RES_CAPTURE, MSG_RES_RELEASE, MSG_RES_CHANGE, MSG_RES_STATUS, MSG_RES_ABDICATE,
                            MSG_RES_REGAIN})
            EXPECT_EQ(Ask(kManagerId, message, 0, 0), 0) << Hex(message);
        EXPECT_EQ(reports.AssertCount("info"), 6);
    }
    // No object has the manager's id: nothing is captured or released.
    Context c(nullptr, 0, "c");
    TestApplicant applicant(&c, "A", nullptr);
    EXPECT_EQ(applicant.Capture(2), NOT_SHORTLY);
    EXPECT_EQ(applicant.CapturingResStatus(), RES_NOT_CANDIDATE);
    // Giving up and regaining both need a manager to agree, so they fail without one, while the
    // release below has no answer to give and simply does nothing.
    EXPECT_FALSE(applicant.AbdicateRes());
    EXPECT_FALSE(applicant.RegainRes(false));
    applicant.ReleaseRes();
}

TEST_F(ResourceApplicantTest, KeyRequestsCarryTheirFlagAndName)
{
    // Keeps a copy of the last capture it was given.
    class KeyManager : public UResManager
    {
    public:
        KeyManager() : UResManager(nullptr, kManagerId) {}
        std::unique_ptr<ResUserInfo> last;

    protected:
        ResourceCaptureResult EndowUse(const ResUserInfo* requester) override
        {
            // The requester's record is cloned because it is only known to be there during the
            // call. The clone keeps the derived type, which the dynamic_cast further down depends
            // on.
            last.reset(requester->Clone());
            // The base class still decides, so the captures succeed as they would with an ordinary
            // manager.
            return UResManager::EndowUse(requester);
        }
    } manager;
    Context c(nullptr, 0, "c");
    UKeyResApplicant keys(&c, kManagerId);
    EXPECT_EQ(keys.GetResType(), UString("KEY"));

    struct Case
    {
        bool flag;
        const char* name;
        const char* expected;
    };
    // A null name arrives as an empty text, just like "". The same applicant captures three times
    // without releasing in between, and every request still reaches the manager with its new
    // values.
    for (const Case& k : {Case{true, "Update", "Update"}, Case{false, "", ""}, Case{false, nullptr, ""}})
    {
        EXPECT_EQ(keys.CaptureKeyRes(k.flag, PRIORITY_HIGH, k.name), SHORTLY);
        auto* info = dynamic_cast<UKeyResUserInfo*>(manager.last.get());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->m_bDisable, k.flag);
        EXPECT_EQ(info->m_Name, UString(k.expected));
        EXPECT_EQ(info->m_nPriority, PRIORITY_HIGH);
        EXPECT_EQ(info->m_pApplicant, &keys);
    }
    keys.ReleaseRes();
}

// --- run modes ------------------------------------------------------------------------------------

namespace
{
// Notes entering and leaving in the list it is given, which it does not own and which must outlive
// it.
class TestRunMode : public URunMode
{
public:
    explicit TestRunMode(Names* log) : m_pLog(log) {}
    ~TestRunMode() override = default;
    int OnEnterMode() override
    {
        m_pLog->push_back("enter");
        // The result of the base class is passed on, so the logging does not change what the
        // caller is told.
        return URunMode::OnEnterMode();
    }
    void OnExitMode() override { m_pLog->push_back("exit"); }

private:
    Names* m_pLog;
};

// A mode manager that answers the run-mode query as the GUI's does (0 for
// the user) and can be told to answer captures with a fixed value.
class ModeManager : public UResManager
{
public:
    ModeManager() : UResManager(nullptr, ID_MODE_RES_MANAGER) {}
    // A negative value means that no answer is forced and the normal decision applies.
    int forcedAnswer = -1;

protected:
    ResourceCaptureResult EndowUse(const ResUserInfo* requester) override
    {
        // The forced number is cast without a check, so that a value outside the known answers can
        // be sent as well. The base class is skipped, and no user is recorded for such a request.
        if (forcedAnswer >= 0)
            return static_cast<ResourceCaptureResult>(forcedAnswer);
        return UResManager::EndowUse(requester);
    }
    void Dispatch(UMessage* msg) override
    {
        if (msg->Message != MSG_RES_RUN_MODE_QUERY)
            return;
        auto* info = reinterpret_cast<ResUserInfo*>(static_cast<intptr_t>(msg->LParam));
        // HasUser() comes first because there is no current record to dereference without a user,
        // and a null record in the message is caught before it is compared.
        msg->Result = (HasUser() && info && **m_pCurUser == *info) ? 1 : 0;
    }
};
} // namespace

TEST_F(ResourceApplicantTest, RunModesEnterAndLeaveThroughTheModeResource)
{
    ScopedCaptureLog reports;
    ModeManager manager;
    Names log;
    Context c(nullptr, 0, "c");
    TestRunMode mode(&log), stronger(&log);
    // A mode has no applicant until it is first entered; until then its status is 0.
    EXPECT_EQ(mode.RunModeStatus(), 0);
    EXPECT_EQ(mode.GetModeApp(), nullptr);

    EXPECT_EQ(mode.EnterRunMode(&c, PRIORITY_NORMAL), SHORTLY);
    ASSERT_NE(mode.GetModeApp(), nullptr);
    EXPECT_EQ(mode.GetModeApp()->GetResType(), UString("MODE"));
    EXPECT_EQ(mode.RunModeStatus(), RES_USING);
    EXPECT_TRUE(mode.GetModeApp()->IsMyRunMode());

    // The higher priority takes the resource from the first mode, which is not made to leave: the
    // log shows two entries and no exit. It has merely stopped being the running mode.
    EXPECT_EQ(stronger.EnterRunMode(&c, PRIORITY_HIGH), SHORTLY);
    EXPECT_FALSE(mode.GetModeApp()->IsMyRunMode());
    EXPECT_EQ(log, (Names{"enter", "enter"}));
    EXPECT_EQ(reports.AssertCount(), 0);

    // A weaker mode cannot start while the stronger one holds "MODE": its
    // request is withdrawn.
    log.clear();
    // Withdraws the first mode's old request, so that the attempt below is a new one made against
    // a stronger user.
    mode.ExitRunMode();
    EXPECT_EQ(mode.EnterRunMode(&c, PRIORITY_NORMAL), NOT_SHORTLY);
    EXPECT_EQ(reports.AssertCount("false"), 1);
    EXPECT_EQ(mode.RunModeStatus(), RES_NOT_CANDIDATE);
    EXPECT_EQ(stronger.RunModeStatus(), RES_USING);

    stronger.ExitRunMode();
    EXPECT_EQ(stronger.RunModeStatus(), RES_NOT_CANDIDATE);
    // One exit for each of the two modes that had been entered. The refused attempt in between
    // added neither an entry nor an exit.
    EXPECT_EQ(log, (Names{"exit", "exit"}));

    // Any other answer of the manager is reported and passed on.
    manager.forcedAnswer = 5;
    EXPECT_EQ(mode.EnterRunMode(&c, PRIORITY_NORMAL), 5);
    // The count includes the report from the refused mode above, so this last call adds one.
    EXPECT_EQ(reports.AssertCount("false"), 2);
}

TEST_F(ResourceApplicantTest, ReleaseStrArrFreesLibraryTextsAndIgnoresNull)
{
    // Nothing is compared here: the text has to be released by the counterpart of the function
    // that allocated it, and a null pointer has to pass without effect.
    ReleaseStrArr(Strdup("made by the library"));
    ReleaseStrArr(nullptr);
}
