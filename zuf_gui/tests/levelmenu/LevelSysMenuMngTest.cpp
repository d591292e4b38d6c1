// The system menu on two levels: the main menu built from the entrances,
// what a trigger message leads to (a user interface asked for, or the super
// menu taken back), the return to the main menu at the next idle tick, and
// the check of the super-menu applicant's state. The menu resource manager
// is a recorder at its id.

#include "ULevelSysMenuMng.h"

#include "MenuResUserInfo.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ScopedMainTask.h"
#include "ScopedMenuFuncLibrary.h"
#include "UCascadingMenuData.h"
#include "UElemData.h"
#include "UElemPackagetData.h"
#include "UMenuResApplicant.h"
#include "UMessage.h"
#include "UObject.h"
#include "UiQueueReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// The menu resource manager as the level manager's applicants ask it: it
// notes every request with the applicant that made it, answers the state
// question with a chosen state and keeps the item ids of captured menus.
class RecordingMenuResManager : public UObject
{
public:
    struct Request
    {
        int message;
        short wParam;
        long long lParam;
        const UResourceApplicant* applicant;
    };

    RecordingMenuResManager() : UObject(nullptr, UMenuResApplicant::ID_MENU_RES_MANAGER) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        const UResourceApplicant* applicant = nullptr;
        if (IsResourceRequest(msg->Message))
        {
            const auto* info = reinterpret_cast<const ResUserInfo*>(static_cast<intptr_t>(msg->LParam));
            applicant = info != nullptr ? info->m_pApplicant : nullptr;
            if (const auto* menu = dynamic_cast<const MenuResUserInfo*>(info);
                menu != nullptr && msg->Message == MSG_RES_CAPTURE)
            {
                capturedPriority = info->m_nPriority;
                capturedIds = ItemIds(dynamic_cast<const UCascadingMenuData*>(menu->m_pMenuData));
            }
        }
        requests.push_back({msg->Message, msg->WParam, msg->LParam, applicant});
        msg->Result = msg->Message == MSG_RES_STATUS ? status : 0;
    }

    // The requests of one message id.
    std::vector<Request> Of(int message) const
    {
        std::vector<Request> out;
        for (const Request& r : requests)
            if (r.message == message)
                out.push_back(r);
        return out;
    }

    static std::vector<int64_t> ItemIds(const UCascadingMenuData* menu)
    {
        std::vector<int64_t> ids;
        if (menu == nullptr || menu->GetBodySpec() == nullptr)
            return ids;
        for (int i = 0; i < menu->GetBodySpec()->GetChildCount(); ++i)
            ids.push_back(menu->GetBodySpec()->GetChildAt(i)->GetItemId());
        return ids;
    }

    std::vector<Request> requests;
    long long status = RES_WAITING;
    int capturedPriority = -1;
    std::vector<int64_t> capturedIds;

private:
    static bool IsResourceRequest(int message)
    {
        return message == MSG_RES_CAPTURE || message == MSG_RES_RELEASE || message == MSG_RES_CHANGE ||
               message == MSG_RES_STATUS || message == MSG_RES_ABDICATE || message == MSG_RES_REGAIN;
    }
};

constexpr int kLevelTriggerA = 0x7101;
constexpr int kLevelTriggerB = 0x7102;
constexpr int kLevelTriggerBack = 0x7103;
constexpr int kLevelUnknownMessage = 0x7199;
} // namespace

class LevelSysMenuMngTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Keys.Set(UCascadingMenuData::VisibleMaxNumKey, "7");
        // The user-interface queue looks up the kind of each function.
        m_Functions.UseStaticTable();
        m_pSavedSuper = RudevUrudev::GetSysSuperMenuResApp();
    }
    void TearDown() override { RudevUrudev::SetSysSuperMenuResApp(m_pSavedSuper); }

    long long Send(int message, long long lParam = 0)
    {
        return m_Host.SendSyncMessage(ULevelSysMenuMng::kObjectId, message, 0, lParam);
    }
    void Publish(int message) { m_Host.PublishMessage(message, 0, 0); }

    // Two entrances share a trigger; the last one leads back to the super
    // menu.
    std::vector<USubMenuEntrance> Entrances() const
    {
        return {USubMenuEntrance(501, kLevelTriggerA, 3001), USubMenuEntrance(502, kLevelTriggerA, 3002),
                USubMenuEntrance(503, kLevelTriggerB, 3003),
                USubMenuEntrance(504, kLevelTriggerBack, USubMenuEntrance::kToSuperMenu)};
    }

    ScopedMainTask m_MainTask;
    ScopedLayoutKeys m_Keys;
    ScopedMenuFuncLibrary m_Functions;
    UiQueueReader m_Queue;
    RecordingMenuResManager m_Manager;
    UObject m_Host{nullptr, 0};
    UResourceApplicant* m_pSavedSuper = nullptr;
};

TEST_F(LevelSysMenuMngTest, EntranceRecordsKeepTheirOrderOfFields)
{
    const USubMenuEntrance byDefault;
    EXPECT_EQ(byDefault.mFuncId, -10);
    EXPECT_EQ(byDefault.mTarget, -10);
    EXPECT_EQ(byDefault.mTrigger, 0);
    // Made as (function, trigger, target), kept as (function, target,
    // trigger).
    const USubMenuEntrance made(11, 22, 33);
    EXPECT_EQ(made.mFuncId, 11);
    EXPECT_EQ(made.mTrigger, 22);
    EXPECT_EQ(made.mTarget, 33);
    const auto* raw = reinterpret_cast<const int32_t*>(&made);
    EXPECT_EQ(raw[0], 11);
    EXPECT_EQ(raw[1], 33);
    EXPECT_EQ(raw[2], 22);
    USubMenuEntrance assigned;
    assigned = made;
    EXPECT_EQ(assigned.mTarget, 33);
}

TEST_F(LevelSysMenuMngTest, TheMainMenuHoldsOneCommandPerEntranceAndIsCapturedOnAsk)
{
    std::vector<USubMenuEntrance> entrances = Entrances();
    auto manager = std::make_unique<ULevelSysMenuMng>(nullptr, entrances);
    // The manager keeps its own copy of the entrances.
    entrances.clear();
    EXPECT_STREQ(manager->GetClassName(), "ULevelSysMenuMng");
    EXPECT_EQ(UObject::GetDestObj(ULevelSysMenuMng::kObjectId), manager.get());
    EXPECT_EQ(RudevUrudev::GetSysSuperMenuResApp(), manager->GetSuperMenuApplicant());
    EXPECT_NE(manager->GetSuperMenuApplicant(), manager->GetMainMenuApplicant());
    EXPECT_EQ(manager->GetMainMenuApplicant()->GetResType(), "MENU");
    EXPECT_EQ(manager->GetMainMenuApplicant()->GetContextType(), "");
    EXPECT_EQ(manager->GetMainMenu()->ItemsNumPerPage(), 7);
    EXPECT_THAT(RecordingMenuResManager::ItemIds(manager->GetMainMenu()), ::testing::ElementsAre(501, 502, 503, 504));
    EXPECT_EQ(manager->GetChosenIndex(), -1);
    EXPECT_FALSE(manager->IsReturnPending());
    EXPECT_TRUE(m_Manager.requests.empty());

    manager->CaptureMainMenu();
    const auto captures = m_Manager.Of(MSG_RES_CAPTURE);
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].applicant, manager->GetMainMenuApplicant());
    EXPECT_EQ(m_Manager.capturedPriority, PRIORITY_NORMAL);
    EXPECT_THAT(m_Manager.capturedIds, ::testing::ElementsAre(501, 502, 503, 504));

    manager.reset();
    EXPECT_EQ(RudevUrudev::GetSysSuperMenuResApp(), nullptr);
    EXPECT_EQ(UObject::GetDestObj(ULevelSysMenuMng::kObjectId), nullptr);
}

TEST_F(LevelSysMenuMngTest, TriggersLeadToTheirFirstEntrance)
{
    struct TriggerCase
    {
        int message;
        std::vector<UStandardUi> queued;
        int regains;
        int chosen;
    };
    const TriggerCase cases[] = {
        // The first of two entrances with the trigger wins.
        {kLevelTriggerA, {{3001, 2, 0}}, 0, 0},
        {kLevelTriggerB, {{3003, 2, 0}}, 0, 2},
        // Back to the super menu: the queue is never touched.
        {kLevelTriggerBack, {}, 1, 3},
        // Not an entrance's trigger: nothing happens, the choice stays.
        {kLevelUnknownMessage, {}, 0, -1},
    };
    for (const TriggerCase& c : cases)
    {
        SCOPED_TRACE(c.message);
        ULevelSysMenuMng manager(nullptr, Entrances());
        m_Manager.requests.clear();
        ScopedAssertRecorder asserts;
        Send(c.message);
        EXPECT_EQ(UiQueueReader::Take(), c.queued);
        const auto regains = m_Manager.Of(MSG_RES_REGAIN);
        ASSERT_EQ(static_cast<int>(regains.size()), c.regains);
        for (const auto& r : regains)
        {
            EXPECT_EQ(r.applicant, manager.GetSuperMenuApplicant());
            EXPECT_EQ(r.wParam, 0);
        }
        EXPECT_EQ(manager.GetChosenIndex(), c.chosen);
        EXPECT_TRUE(asserts.Reported().empty());
        // Only the super-menu applicant's state is asked, and only for an
        // entrance.
        const auto asked = m_Manager.Of(MSG_RES_STATUS);
        EXPECT_EQ(asked.size(), c.chosen >= 0 ? 1u : 0u);
        for (const auto& r : asked)
            EXPECT_EQ(r.applicant, manager.GetSuperMenuApplicant());
    }
}

TEST_F(LevelSysMenuMngTest, ASuperMenuInAnotherStateIsReportedAndTheEntranceStillTaken)
{
    for (long long status : {RES_NOT_CANDIDATE, RES_USING, RES_LEADING_JUNIOR})
    {
        SCOPED_TRACE(status);
        m_Manager.status = status;
        ULevelSysMenuMng manager(nullptr, Entrances());
        ScopedAssertRecorder asserts;
        Send(kLevelTriggerB);
        EXPECT_THAT(asserts.Reported(),
                    ::testing::ElementsAre("REQUESTED_BUT_NOT_USING==mSysSuperMenuResApp->CapturingResStatus()"));
        EXPECT_EQ(UiQueueReader::Take(), (std::vector<UStandardUi>{{3003, 2, 0}}));
        EXPECT_EQ(manager.GetChosenIndex(), 2);
    }
}

TEST_F(LevelSysMenuMngTest, AReturnOpensTheMainMenuOnceAtTheNextIdleTick)
{
    ULevelSysMenuMng manager(nullptr, Entrances());
    m_Manager.requests.clear();
    // An idle tick without a return changes nothing.
    Publish(ULevelSysMenuMng::MSG_IDLE_TICK);
    EXPECT_TRUE(m_Manager.requests.empty());

    Publish(ULevelSysMenuMng::MSG_RETURN_TO_MAIN);
    EXPECT_TRUE(manager.IsReturnPending());
    EXPECT_TRUE(m_Manager.requests.empty());
    for (int tick = 0; tick < 5; ++tick)
        Publish(ULevelSysMenuMng::MSG_IDLE_TICK);
    EXPECT_FALSE(manager.IsReturnPending());
    const auto regains = m_Manager.Of(MSG_RES_REGAIN);
    ASSERT_EQ(regains.size(), 1u);
    EXPECT_EQ(regains[0].applicant, manager.GetMainMenuApplicant());
    EXPECT_EQ(regains[0].wParam, 0);
    const auto opens = m_Manager.Of(UMenuResApplicant::MSG_OPEN_CLOSE);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].lParam, 1);
    // The menu is regained before it is opened.
    EXPECT_EQ(m_Manager.requests.front().message, MSG_RES_REGAIN);
    EXPECT_EQ(m_Manager.requests.back().message, UMenuResApplicant::MSG_OPEN_CLOSE);
    EXPECT_TRUE(UiQueueReader::Take().empty());
}

TEST_F(LevelSysMenuMngTest, AManagerGoneHearsNoMore)
{
    {
        ULevelSysMenuMng manager(nullptr, Entrances());
        Publish(ULevelSysMenuMng::MSG_RETURN_TO_MAIN);
    }
    m_Manager.requests.clear();
    Publish(ULevelSysMenuMng::MSG_IDLE_TICK);
    EXPECT_TRUE(m_Manager.Of(UMenuResApplicant::MSG_OPEN_CLOSE).empty());
}
