// The cursor tool-button description and the transferrer that hands the
// mouse to the neighbouring registered applicant.

#include "UCursorToolButtonSpec.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UMouseResTransferrer.h"
#include "UObject.h"
#include "UResManager.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kManagerId = 0x100100A;

// A context that notes who gave the mouse up to it.
class HandOverContext : public UObject
{
public:
    HandOverContext(int id, std::string name, std::vector<std::string>* log)
        : UObject(nullptr, id), m_Name(std::move(name)), m_pLog(log)
    {
    }
    void OnResReleasedBy(UObject* by, const UString& resource) override
    {
        const auto* from = dynamic_cast<HandOverContext*>(by);
        m_pLog->push_back(m_Name + " from " + (from ? from->m_Name : std::string("?")) + " (" +
                          resource.CStr() + ")");
    }
    std::string m_Name;

private:
    std::vector<std::string>* m_pLog;
};

class MouseResTransferrerTest : public MainTaskTest
{
protected:
    // Captures for each context in turn, the last one ending as the holder.
    void CaptureAll(std::initializer_list<UMouseResApplicant*> apps)
    {
        for (UMouseResApplicant* app : apps)
            ASSERT_EQ(app->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr),
                      SHORTLY);
    }
    // The context of the mouse's holder, as the manager answers it.
    int HolderId() { return static_cast<int>(host.SendSyncMessage(kManagerId, MSG_RES_USER_CONTEXT_ID, 0, 0)); }

    std::vector<std::string> log;
    UObject host{nullptr, 0};
    UResManager manager{nullptr, kManagerId};
    UMouseResTransferrer transferrer{&manager};
    HandOverContext a{0x2000D01, "a", &log}, b{0x2000D02, "b", &log}, c{0x2000D03, "c", &log};
    UMouseResApplicant appA{&a, kManagerId}, appB{&b, kManagerId}, appC{&c, kManagerId};
};
} // namespace

TEST(CursorToolButtonSpecTest, KeepsItsFieldsAndCopiesTheApplicant)
{
    UObject context(nullptr, 0x2000D10);
    UMouseResApplicant app(&context, kManagerId);
    UCursorToolButtonSpec spec(3, "LCD_Cursor_Measure", "measure", 42);
    EXPECT_EQ(spec.GetGroupIndex(), 3);
    EXPECT_EQ(spec.GetPicName(), "LCD_Cursor_Measure");
    EXPECT_EQ(spec.GetTip(), "measure");
    EXPECT_EQ(spec.GetId(), 42);
    EXPECT_EQ(spec.m_pResApp, nullptr);

    spec.m_pResApp = &app;
    std::unique_ptr<UAbstractToolButtonSpec> clone(spec.Clone());
    auto* copy = dynamic_cast<UCursorToolButtonSpec*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &spec);
    EXPECT_EQ(copy->m_pResApp, &app);
    EXPECT_EQ(copy->GetGroupIndex(), 3);
    EXPECT_EQ(copy->GetPicName(), "LCD_Cursor_Measure");
    EXPECT_EQ(copy->GetTip(), "measure");
    EXPECT_EQ(copy->GetId(), 42);

    const UCursorToolButtonSpec noTexts(-1, nullptr, nullptr, -1);
    EXPECT_EQ(noTexts.GetPicName(), "");
    EXPECT_EQ(noTexts.GetTip(), "");
}

TEST_F(MouseResTransferrerTest, StandsAtItsIdUnderTheManager)
{
    EXPECT_EQ(transferrer.GetId(), UMouseResTransferrer::Id_MouseResTransferrer);
    EXPECT_EQ(transferrer.CurIndex(), -1);
    EXPECT_TRUE(transferrer.Apps().empty());
}

TEST_F(MouseResTransferrerTest, RegistersTheUsingApplicantOnceAndReportsNull)
{
    ScopedAssertRecorder asserts;
    // A senior's current junior is what uses the mouse below it.
    UMouseResApplicant junior(&c, kManagerId);
    junior.ResetSuperApplicant(&appC);
    ASSERT_EQ(junior.CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr),
              SHORTLY);

    transferrer.Register(&appA);
    transferrer.Register(&appA);
    transferrer.Register(&appC);
    transferrer.Register(nullptr);
    const std::vector<UResourceApplicant*> expected{&appA, &junior};
    EXPECT_EQ(transferrer.Apps(), expected);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"app"});

    transferrer.Unregister(nullptr);
    transferrer.Unregister(&appC);
    EXPECT_EQ(transferrer.Apps(), std::vector<UResourceApplicant*>{&appA});
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"app", "app"}));
}

TEST_F(MouseResTransferrerTest, FollowsTheManagersUserChangesOnly)
{
    transferrer.Register(&appA);
    transferrer.Register(&appB);
    CaptureAll({&appA});
    EXPECT_EQ(transferrer.CurIndex(), 0);
    CaptureAll({&appB});
    EXPECT_EQ(transferrer.CurIndex(), 1);
    // An unlisted holder leaves the index.
    CaptureAll({&appC});
    EXPECT_EQ(transferrer.CurIndex(), 1);
    // Listed now, c holds the mouse at index 2; the same message from
    // another object is not the manager's and moves nothing.
    transferrer.Register(&appC);
    UObject other(nullptr, 0x2000D20);
    other.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, MSG_RES_USER_CHANGED, 0, 0);
    EXPECT_EQ(transferrer.CurIndex(), 1);
    manager.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, MSG_RES_USER_CHANGED, 0, 0);
    EXPECT_EQ(transferrer.CurIndex(), 2);
    // A release changes the holder too.
    appC.ReleaseRes();
    EXPECT_EQ(transferrer.CurIndex(), 1);
}

struct UnregisterCase
{
    const char* name;
    int holder;   // the index of the holder before
    int removed;  // the index unregistered
    int expected; // the index after
};

class TransferrerTableTest : public MainTaskTest
{
};

TEST_F(TransferrerTableTest, UnregisteringKeepsTheIndexOnTheHolder)
{
    const UnregisterCase cases[] = {
        {"after the holder", 0, 2, 0},
        {"before the holder", 2, 0, 1},
        {"the holder in the middle", 1, 1, 1},
        {"the holder at the end", 2, 2, 1},
        {"the only entry before the holder", 1, 0, 0},
    };
    for (const UnregisterCase& t : cases)
    {
        SCOPED_TRACE(t.name);
        std::vector<std::string> log;
        UResManager manager(nullptr, kManagerId);
        UMouseResTransferrer transferrer(&manager);
        HandOverContext a{0x2000D01, "a", &log}, b{0x2000D02, "b", &log}, c{0x2000D03, "c", &log};
        UMouseResApplicant appA{&a, kManagerId}, appB{&b, kManagerId}, appC{&c, kManagerId};
        UMouseResApplicant* apps[] = {&appA, &appB, &appC};
        for (UMouseResApplicant* app : apps)
            transferrer.Register(app);
        ASSERT_EQ(apps[t.holder]->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0,
                                                  nullptr),
                  SHORTLY);
        ASSERT_EQ(transferrer.CurIndex(), t.holder);
        transferrer.Unregister(apps[t.removed]);
        EXPECT_EQ(transferrer.CurIndex(), t.expected);
        EXPECT_EQ(transferrer.Apps().size(), 2u);
    }
}

struct SwitchCase
{
    const char* name;
    int message;
    std::vector<int> steps; // the holder's index after each switch
};

TEST_F(MouseResTransferrerTest, SwitchingHandsTheMouseRoundTheListBothWays)
{
    transferrer.Register(&appA);
    transferrer.Register(&appB);
    transferrer.Register(&appC);
    HandOverContext* contexts[] = {&a, &b, &c};
    const SwitchCase cases[] = {
        {"right, wrapping after the last", UMouseResTransferrer::MSG_SWITCH_RIGHT, {1, 2, 0, 1}},
        {"left, wrapping before the first", UMouseResTransferrer::MSG_SWITCH_LEFT, {0, 2, 1, 0}},
    };
    // All three wait at one priority; a holds the mouse.
    CaptureAll({&appC, &appB, &appA});
    ASSERT_EQ(transferrer.CurIndex(), 0);
    for (const SwitchCase& t : cases)
    {
        SCOPED_TRACE(t.name);
        for (int expected : t.steps)
        {
            const int before = transferrer.CurIndex();
            log.clear();
            host.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, t.message, 0, 0);
            EXPECT_EQ(transferrer.CurIndex(), expected);
            EXPECT_EQ(HolderId(), contexts[expected]->GetId());
            // The new holder hears who gave the mouse up.
            EXPECT_EQ(log, std::vector<std::string>{contexts[expected]->m_Name + " from " +
                                                     contexts[before]->m_Name + " (MOUSE)"});
        }
    }
}

TEST_F(MouseResTransferrerTest, SwitchingNeedsTwoApplicantsAndAKnownHolder)
{
    ScopedAssertRecorder asserts;
    CaptureAll({&appB, &appA});
    transferrer.Register(&appA);
    host.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, UMouseResTransferrer::MSG_SWITCH_RIGHT, 0, 0);
    EXPECT_EQ(HolderId(), a.GetId());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(asserts.Count(), 0u);

    // Registered after the last user change: no previous applicant is
    // known. The hand-over starts at the list's edge, reported, and nobody
    // is named as the giver.
    transferrer.Register(&appB);
    transferrer.Unregister(&appA);
    transferrer.Register(&appA);
    ASSERT_EQ(transferrer.CurIndex(), -1);
    host.SendSyncMessage(UMouseResTransferrer::Id_MouseResTransferrer, UMouseResTransferrer::MSG_SWITCH_LEFT, 0, 0);
    EXPECT_EQ(HolderId(), a.GetId());
    EXPECT_EQ(transferrer.CurIndex(), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0<=mCurIndex && mCurIndex<size"});
}
