// The touch-panel resource manager with two clients: who holds the panel
// across captures, changes, abdications, regains and releases (each change
// of what is shown rebuilds the container and tells the touch-image control
// and the shadow page-switch manager), compatible clients sharing their
// navigation, the shadow's enter, pause, resume and exit, the key and page
// routing to the container, the deferred deletions and the records that
// take their data model out of edit mode when freed.

#include "UTouchPadResManager.h"

#include "RudevUrudev.h"
#include "ResUserInfo.h"
#include "TouchPadResUserInfo.h"
#include "UMessage.h"
#include "USysLayer.h"
#include "UTouchPadActionInterface.h"
#include "UTouchPadCtrlMaker.h"
#include "UTouchPadResApplicant.h"
#include "UTouchpadDataModal.h"

#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRmModalA = 0x2300001;
constexpr int kRmModalB = 0x2300002;

// A maker naming its data model.
class RmMaker : public UTouchPadCtrlMaker
{
public:
    explicit RmMaker(int modal) : m_nModal(modal) {}
    void Make(UObject*) override {}
    UTouchPadCtrlMaker* Clone() const override { return new RmMaker(*this); }
    int GetModalId() const override { return m_nModal; }

private:
    int m_nModal;
};

// What reached a container, kept beyond its deletion.
struct RmContainerLog
{
    std::vector<int> spins;
    std::vector<std::pair<int, short>> pages;
    int deleted = 0;
};

class RmContainer : public UTouchPadActionInterface
{
public:
    RmContainer(RmContainerLog& log, bool active) : m_Log(log), m_bActive(active) {}
    ~RmContainer() override { ++m_Log.deleted; }
    void ActivePage(int page, short flag) override { m_Log.pages.emplace_back(page, flag); }
    void ActivePageByFuncID(int funcId, short flag) override { m_Log.pages.emplace_back(-funcId, flag); }
    int AskCurrentPageIndex() override { return 6; }
    void OnSpinAction(UMessage* msg) override { m_Log.spins.push_back(msg->Message); }
    bool IsActive() override { return m_bActive; }

private:
    RmContainerLog& m_Log;
    bool m_bActive;
};

class RmDataModal : public UTouchpadDataModal
{
public:
    explicit RmDataModal(int id) : UTouchpadDataModal(nullptr, id) {}
    int GetModalKind() override { return 1; }
};

// Counts its deletions.
class RmDoomed : public UObject
{
public:
    explicit RmDoomed(int& deleted) : UObject(nullptr, 0), m_Deleted(deleted) {}
    ~RmDoomed() override { ++m_Deleted; }

private:
    int& m_Deleted;
};

class TouchPadResManagerTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        sysLayer = std::make_unique<USysLayer>();
        manager = std::make_unique<UTouchPadResManager>(nullptr);
        image = std::make_unique<IdRecorder>(UTouchPadResManager::ID_TOUCH_IMAGE);
        shadowSwitch = std::make_unique<IdRecorder>(UTouchPadResManager::ID_SHADOW_SWITCH);
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        manager.reset();
        shadowSwitch.reset();
        image.reset();
        sysLayer.reset();
        TouchPadScene::TearDown();
    }

    long long Ask(int message, short wParam = 0, long long lParam = 0)
    {
        return asker.SendSyncMessage(UTouchPadResManager::ID, message, wParam, lParam);
    }
    // The data model id of the current user's standard maker, 0 for none.
    long long UserModal() { return Ask(UTouchPadResManager::MSG_CURRENT_DATA_MODAL); }
    TouchPadResUserInfo* UserRecord()
    {
        return reinterpret_cast<TouchPadResUserInfo*>(static_cast<intptr_t>(Ask(MSG_RES_USER_INFO)));
    }
    // The rebuild messages the touch-image control got, in order; the
    // shadow switch must have got the same.
    std::vector<int> Rebuilds()
    {
        EXPECT_EQ(image->Messages(), shadowSwitch->Messages());
        for (const IdRecorder::Received& r : image->m_Received)
            EXPECT_EQ(r.wParam, -1);
        return image->Messages();
    }
    void ClearRebuilds()
    {
        image->m_Received.clear();
        shadowSwitch->m_Received.clear();
    }
    // Gives the manager a container for the current user.
    void NewContainer(bool active = true)
    {
        manager->SetCurrentContainer(new RmContainer(containers, active));
    }

    UObject asker{nullptr, 0};
    UObject contextA{nullptr, 0};
    UObject contextB{nullptr, 0};
    std::unique_ptr<UTouchPadResApplicant> a = std::make_unique<UTouchPadResApplicant>(&contextA);
    std::unique_ptr<UTouchPadResApplicant> b = std::make_unique<UTouchPadResApplicant>(&contextB);
    RmMaker makerA{kRmModalA};
    RmMaker makerB{kRmModalB};
    RmContainerLog containers;
    touchtest::PublishRecorder published{UTouchPadResManager::PUB_USER_CHANGED,
                                         UTouchPadResManager::PUB_SHADOW_ASKED};
    std::unique_ptr<USysLayer> sysLayer;
    std::unique_ptr<UTouchPadResManager> manager;
    std::unique_ptr<IdRecorder> image;
    std::unique_ptr<IdRecorder> shadowSwitch;
};

TEST_F(TouchPadResManagerTest, PanelFollowsTheUserAcrossPriorities)
{
    const int standard = UTouchPadResManager::MSG_SHOW_STANDARD;
    EXPECT_EQ(a->CaptureTouchPadRes(&makerA, nullptr, PRIORITY_NORMAL, GESTURE_CONVERT_DEFAULT), SHORTLY);
    EXPECT_EQ(UserModal(), kRmModalA);
    NewContainer();
    EXPECT_EQ(b->CaptureTouchPadRes(&makerB, nullptr, PRIORITY_HIGH, GESTURE_CONVERT_DEFAULT), SHORTLY);
    EXPECT_EQ(UserModal(), kRmModalB);
    EXPECT_EQ(containers.deleted, 1);
    // A weaker capture waits and shows nothing new.
    EXPECT_EQ(a->CaptureTouchPadRes(&makerA, nullptr, PRIORITY_LOW, GESTURE_CONVERT_DEFAULT), NOT_SHORTLY);
    EXPECT_EQ(UserModal(), kRmModalB);
    EXPECT_EQ(Rebuilds(), (std::vector<int>{standard, standard}));
    EXPECT_EQ(published.LParamsOf(UTouchPadResManager::PUB_USER_CHANGED).size(), 3u);

    ClearRebuilds();
    EXPECT_TRUE(b->AbdicateRes());
    EXPECT_EQ(UserModal(), kRmModalA);
    EXPECT_TRUE(b->RegainRes(false));
    EXPECT_EQ(UserModal(), kRmModalB);
    b->ReleaseRes();
    EXPECT_EQ(UserModal(), kRmModalA);
    EXPECT_EQ(Rebuilds(), (std::vector<int>{standard, standard, standard}));

    // A change of the user's makers rebuilds and publishes.
    ClearRebuilds();
    a->ChangeTouchPadRes(&makerB, nullptr, GESTURE_CONVERT_NONE);
    EXPECT_EQ(UserModal(), kRmModalB);
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_GESTURE_TYPE), GESTURE_CONVERT_NONE);
    EXPECT_EQ(Rebuilds(), (std::vector<int>{standard}));
    EXPECT_EQ(published.LParamsOf(UTouchPadResManager::PUB_USER_CHANGED).size(), 4u);
    a->ReleaseRes();
}

TEST_F(TouchPadResManagerTest, CompatibleClientsShareTheNavigation)
{
    TouchPadResUserInfo first;
    first.m_pApplicant = a.get();
    first.m_pStandardMaker = makerA.Clone();
    first.m_bCompatible = true;
    first.m_Navs = {11, 12, 13};
    first.m_nNavActivePageId = 12;
    Ask(MSG_RES_CAPTURE, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&first)));
    ASSERT_EQ(UserModal(), kRmModalA);

    b->SetResCompatible(true);
    b->SetNeedDoNave(true);
    EXPECT_EQ(b->CaptureTouchPadRes(&makerB, nullptr, PRIORITY_HIGH, GESTURE_CONVERT_DEFAULT), SHORTLY);
    TouchPadResUserInfo* user = UserRecord();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->m_Navs, (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(user->m_nNavActivePageId, 12);
    // The maker shown carries the navigation too.
    ASSERT_NE(user->m_pStandardMaker, nullptr);
    EXPECT_EQ(user->m_pStandardMaker->GetNavs(), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ(user->m_pStandardMaker->GetNavActivePageId(), 12);
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_NEED_NAVIGATION), 1);

    // A change of the compatible user keeps its shadow flag and empties its
    // navigation.
    user->m_bInShadow = true;
    b->ChangeTouchPadRes(&makerA, &makerB, GESTURE_CONVERT_DEFAULT);
    user = UserRecord();
    EXPECT_TRUE(user->m_Navs.empty());
    EXPECT_TRUE(user->m_bInShadow);
    EXPECT_EQ(UserModal(), kRmModalA);
    b->ReleaseRes();
    a->ReleaseRes();
}

TEST_F(TouchPadResManagerTest, ShadowEntersPausesResumesAndExits)
{
    const int shadow = UTouchPadResManager::MSG_SHOW_SHADOW;
    const int standard = UTouchPadResManager::MSG_SHOW_STANDARD;
    // Pausing or resuming outside the shadow does nothing.
    Ask(UTouchPadResManager::MSG_PAUSE_SHADOW);
    Ask(UTouchPadResManager::MSG_RESUME_SHADOW);
    // Without a shadow maker entering changes nothing but is published.
    Ask(UTouchPadResManager::MSG_ENTER_SHADOW);
    a->CaptureTouchPadRes(&makerA, nullptr, PRIORITY_NORMAL, GESTURE_CONVERT_DEFAULT);
    Ask(UTouchPadResManager::MSG_ENTER_SHADOW);
    EXPECT_FALSE(manager->IsShadowMode());
    EXPECT_EQ(published.LParamsOf(UTouchPadResManager::PUB_SHADOW_ASKED).size(), 2u);
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_SHADOW_SHOWN), 0);

    b->CaptureTouchPadRes(&makerB, &makerA, PRIORITY_HIGH, GESTURE_CONVERT_DEFAULT);
    ClearRebuilds();
    Ask(UTouchPadResManager::MSG_ENTER_SHADOW);
    EXPECT_TRUE(manager->IsShadowMode());
    EXPECT_TRUE(UserRecord()->m_bInShadow);
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_SHADOW_SHOWN), 1);
    Ask(UTouchPadResManager::MSG_PAUSE_SHADOW);
    Ask(UTouchPadResManager::MSG_PAUSE_SHADOW);
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_SHADOW_SHOWN), 0);
    Ask(UTouchPadResManager::MSG_RESUME_SHADOW);
    Ask(UTouchPadResManager::MSG_RESUME_SHADOW);
    Ask(UTouchPadResManager::MSG_EXIT_SHADOW);
    EXPECT_FALSE(manager->IsShadowMode());
    EXPECT_FALSE(UserRecord()->m_bInShadow);
    EXPECT_EQ(Rebuilds(), (std::vector<int>{shadow, standard, shadow, standard}));
    EXPECT_EQ(published.LParamsOf(UTouchPadResManager::PUB_SHADOW_ASKED).size(), 3u);
    b->ReleaseRes();
    a->ReleaseRes();
}

TEST_F(TouchPadResManagerTest, KeysAndPagesReachAnActiveContainerOnly)
{
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_GESTURE_TYPE), UTouchPadResManager::kNoUserGestureType);
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_CURRENT_PAGE_INDEX), 0);
    Ask(UTouchPadResManager::MSG_KEY_FIRST);
    a->ChangeActivePage(3, 1);
    EXPECT_EQ(a->AskCurrentUser(), nullptr);

    a->CaptureTouchPadRes(&makerA, nullptr, PRIORITY_NORMAL, static_cast<GESTURE_CONVERT_TYPE>(7));
    EXPECT_EQ(Ask(UTouchPadResManager::MSG_GESTURE_TYPE), 7);
    for (bool active : {false, true})
    {
        SCOPED_TRACE(active);
        containers.spins.clear();
        NewContainer(active);
        for (int key = UTouchPadResManager::MSG_KEY_FIRST; key <= UTouchPadResManager::MSG_KEY_LAST; ++key)
            Ask(key);
        Ask(UTouchPadResManager::MSG_KEY_LAST + 1);
        std::vector<int> expected;
        if (active)
            for (int key = UTouchPadResManager::MSG_KEY_FIRST; key <= UTouchPadResManager::MSG_KEY_LAST; ++key)
                expected.push_back(key);
        EXPECT_EQ(containers.spins, expected);
    }
    a->ChangeActivePage(3, 1);
    a->ChangeActivePageByFuncID(40, 2);
    EXPECT_EQ(containers.pages, (std::vector<std::pair<int, short>>{{3, 1}, {-40, 2}}));
    EXPECT_EQ(a->AskCurrentpageIndex(), 6);
    EXPECT_EQ(a->AskCurrentUser(), manager->GetCurrentContainer());
    a->ReleaseRes();
}

TEST_F(TouchPadResManagerTest, BadRequestsAreReported)
{
    ScopedAssertRecorder asserts;
    // Without a user the data model query answers 0 after the report.
    EXPECT_EQ(UserModal(), 0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"info"}));
    asserts.Clear();
    EXPECT_EQ(a->CaptureTouchPadRes(&makerA, nullptr, static_cast<ResApplicantPRI>(5), GESTURE_CONVERT_DEFAULT),
              SHORTLY);
    // The applicant's check, then the framework's own on the way.
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "priority >= PRIORITY_LOWEST && priority <= PRIORITY_HIGHEST");
    EXPECT_EQ(UserRecord()->m_nPriority, 5);
    asserts.Clear();
    Ask(0x1001199);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    a->ReleaseRes();
}

TEST_F(TouchPadResManagerTest, DeferredDeletionsRunOnceSoonAfter)
{
    int deleted = 0;
    Ask(UTouchPadResManager::MSG_DELETE_LATER, 0, static_cast<long long>(reinterpret_cast<intptr_t>(new RmDoomed(deleted))));
    Ask(UTouchPadResManager::MSG_DELETE_LATER, 0, static_cast<long long>(reinterpret_cast<intptr_t>(new RmDoomed(deleted))));
    EXPECT_EQ(deleted, 0);
    Ticks(1, 1000);
    EXPECT_EQ(deleted, 2);
    Ticks(3, 1000);
    EXPECT_EQ(deleted, 2);
    // What is still waiting when the manager goes is deleted with it.
    Ask(UTouchPadResManager::MSG_DELETE_LATER, 0, static_cast<long long>(reinterpret_cast<intptr_t>(new RmDoomed(deleted))));
    manager.reset();
    EXPECT_EQ(deleted, 3);
}

TEST_F(TouchPadResManagerTest, FreedRecordsTakeTheirDataModalOutOfEditMode)
{
    RmDataModal modalA(kRmModalA);
    RmDataModal modalB(kRmModalB);
    modalA.EnterEditMode();
    ASSERT_TRUE(modalA.IsEditMode());
    {
        TouchPadResUserInfo record;
        record.m_pStandardMaker = makerA.Clone();
        std::unique_ptr<ResUserInfo> copy(record.Clone());
        EXPECT_TRUE(modalA.IsEditMode());
    }
    EXPECT_FALSE(modalA.IsEditMode());

    // The client that becomes the user again after another leaves its
    // panel's edit mode too.
    a->CaptureTouchPadRes(&makerA, nullptr, PRIORITY_NORMAL, GESTURE_CONVERT_DEFAULT);
    b->CaptureTouchPadRes(&makerB, nullptr, PRIORITY_HIGH, GESTURE_CONVERT_DEFAULT);
    modalA.EnterEditMode();
    b->ReleaseRes();
    EXPECT_EQ(UserModal(), kRmModalA);
    EXPECT_FALSE(modalA.IsEditMode());
    a->ReleaseRes();
}
} // namespace
