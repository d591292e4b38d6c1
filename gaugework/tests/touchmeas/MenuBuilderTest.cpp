// The touch-menu builder: opening the pages on a top study (refused while
// the soft menu is off or measurement is off), following the current item,
// the jump and, after a failed jump, the studies highlighted before, the
// page flags, lighting the measured key, leaving measurement, the extra-page
// requests and the reset, the soft-key refresh and new soft keys, and a
// main page that is not made yet.

#include "TouchMeasScene.h"

#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "UCtrlAbstractFactory.h"
#include "ULabel.h"
#include "UMail.h"
#include "UMeasItemInfo.h"
#include "UMeasMainTouchPadPageAssistant.h"
#include "UMeasMenuCreateInfo.h"
#include "UMeasSoftKeyLayoutMng.h"
#include "UMeasStudyDesc.h"
#include "UMeasTouchMenuBuilder.h"
#include "UMeasTouchPadPagesAssistant.h"
#include "UMeasTouchPageRequest.h"
#include "UMeasTouchWidget.h"
#include "UPageAndTabItem.h"
#include "UPageCtrl.h"
#include "UPageTab.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadPagesManager.h"
#include "UTouchPadShadowActionManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace touchmeas_test;

namespace
{
// Drives the touch-menu builder by publishing messages at it and checks the pages, paths and lit
// keys that result. Small objects standing at fixed ids answer the builder's questions or record
// what it sends, and they are in place before the builder is made. Begin, End and Jump hand over
// item paths, TopStudy opens the menu that applies them, and Request opens or closes extra pages.
// Payloads travel as addresses in the LParam and results are checked right after publishing, so
// the tests depend on synchronous delivery. The last tests bypass the messages and call the pages
// manager or the builder directly.
constexpr int kLayerMask = (1 << 0) | (1 << 3);
constexpr int kMultiButtons = 0x100103B;
constexpr int kClearMultiButtons = 0x1001125;
using Path = std::vector<int32_t>;

// The receiver casts the number back to a pointer, so the object must outlive the handling of the
// message.
long long Addr(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

// Stands at the soft-menu manager's id: answers whether the soft menu is
// on (26244 with wParam 9) and hands out its menu (5416, none here).
class FakeSoftMenuManager : public UObject
{
public:
    FakeSoftMenuManager() : UObject(nullptr, 2474) {}
    // Other messages, and 26244 with another wParam, leave Result as the sender set it.
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 26244 && msg->WParam == 9)
            msg->Result = enabled;
        else if (msg->Message == 5416)
            msg->Result = 0;
    }
    long long enabled = 1;
};

// Stands at the GUI centre: notes the measurement menu's keys lit or
// darkened (wParam and the function id the lParam points to); the tool
// keys of the page are left out.
class KeyLightRecorder : public UObject
{
public:
    struct Light
    {
        // The high byte tells darkening from lighting: HighlightItem with false arrives as 0x101,
        // with true as 0x001.
        short wParam;
        int32_t funcId;
        // Lets EXPECT_EQ compare single lights and whole vectors of them.
        bool operator==(const Light& o) const { return wParam == o.wParam && funcId == o.funcId; }
    };
    KeyLightRecorder() : UObject(nullptr, 0x1000002) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 16781347)
            return;
        // The message check has to come first, since only this message is known to carry the
        // address of a function id. The id is copied out because the sender's variable may be gone
        // when the test looks at the lights. Both ends of the menu range count as menu keys.
        const int32_t n_func = *reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
        if (n_func >= kMenuStart && n_func <= kMenuEnd)
            lights.push_back({msg->WParam, n_func});
    }
    std::vector<Light> lights;
};

class MenuBuilderTest : public TouchMeasScene
{
protected:
    // The shared managers are reset before the builder is made, because its page assistants are
    // already registered once the constructor returns. The back flag is a static, so its value is
    // saved here and put back in TearDown.
    void SetUp() override
    {
        TouchMeasScene::SetUp();
        m_bSavedBack = RudevUrudev::s_IsBackZuvavir;
        RudevUrudev::s_IsBackZuvavir = false;
        UTouchPadPagesManager::Release();
        UTouchPadShadowActionManager::ResetForTesting();
        // With measurement off a top study is refused, so most tests need this to be on.
        manager->measuring = 1;
        funcs = RegisterTree();
        builder = std::make_unique<UMeasTouchMenuBuilder>(nullptr, UMeasTouchMenuBuilder::OBJECT_ID);
    }
    // Undoes SetUp in reverse: the builder goes first, while the pages manager and the scene it
    // works with still exist. Clearing the mailbox keeps mail left by one test from being served
    // in the next.
    void TearDown() override
    {
        builder.reset();
        UTouchPadPagesManager::Release();
        UTouchPadShadowActionManager::ResetForTesting();
        UMail::TheMailBox.Clear();
        RudevUrudev::s_IsBackZuvavir = m_bSavedBack;
        TouchMeasScene::TearDown();
    }

    static void Publish(int n_msg, short w_param, long long l_param)
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(n_msg, w_param, l_param);
    }
    // The info is a local, so its address holds only until Publish returns. b_app decides whether
    // the spec counts as an application package, which the soft-key refresh depends on.
    void TopStudy(bool b_app = true, short w_param = 0)
    {
        UMeasMenuCreateInfo info;
        info.m_nPackageId = 7;
        info.m_nStudyId = kTop;
        info.m_eViewType = static_cast<MEAS_VIEW_TYPE>(1);
        info.m_bAppMeas = b_app;
        Publish(UMeasTouchMenuBuilder::MSG_TOP_STUDY, w_param, Addr(&info));
    }
    // A path runs from the item outwards to the top study, for example {kSubLen, kSub, kTop}.
    // Begin and End send the same message and differ only in the wParam, 1 or 0.
    static void Begin(const Path& path) { Publish(UMeasTouchMenuBuilder::MSG_BEGIN_END, 1, Addr(&path)); }
    static void End(const Path& path) { Publish(UMeasTouchMenuBuilder::MSG_BEGIN_END, 0, Addr(&path)); }
    static void Jump(const Path& path) { Publish(UMeasTouchMenuBuilder::MSG_JUMP, 0, Addr(&path)); }
    // An extra-page request the builder frees.
    static void Request(int32_t n_kind, bool b_show)
    {
        // The last field is false, which hands the request over to the builder; the caller must
        // not touch it after publishing. With true the sender keeps it, as one test does with a
        // request on the stack.
        auto* p = new UMeasTouchPageRequest{n_kind, b_show, false};
        Publish(UMeasTouchMenuBuilder::MSG_TOUCH_PAGE_EVENT, UMeasTouchMenuBuilder::EVENT_PAGE_REQUEST, Addr(p));
    }
    // Asks the builder's own record, while IsRunning asks the assistant. The tests check both so
    // that the two cannot drift apart. A kind without build info counts as not open.
    bool IsOpen(int32_t n_kind) const
    {
        const UMeasTouchPageBuildInfo* p = builder->GetBuildInfo(n_kind);
        return p != nullptr && !p->bClosed;
    }
    bool IsRunning(int32_t n_kind) const
    {
        const UMeasTouchPageBuildInfo* p = builder->GetBuildInfo(n_kind);
        return p != nullptr && p->pAssistant->IsRunningState();
    }
    // Entered (running or suspended): the page and its extend exist.
    bool IsEntered(int32_t n_kind) const
    {
        const UMeasTouchPageBuildInfo* p = builder->GetBuildInfo(n_kind);
        return p != nullptr && p->pAssistant->GetOwnExtend() != nullptr;
    }
    // Null until the main page has been entered, and null again after it is left.
    UMeasTouchWidget* MainPage() const { return builder->GetMainAssistant()->GetPageWidget(); }

    ScopedPageFactory factory;
    FakeSoftMenuManager softMenu;
    // The mask is 1 + 8 = 9, and a spec made by a top study is expected to carry this value as its
    // image types.
    IdRecorder layer{2469, kLayerMask};
    IdRecorder multiButtons{kMultiButtons};
    KeyLightRecorder gui;
    std::map<int32_t, int32_t> funcs;
    std::unique_ptr<UMeasTouchMenuBuilder> builder;
    bool m_bSavedBack = false;
};

TEST_F(MenuBuilderTest, StartsWithEveryPageRegisteredAndNoneEntered)
{
    EXPECT_EQ(builder->GetPackageSpec(), nullptr);
    ASSERT_NE(builder->GetMainAssistant(), nullptr);
    EXPECT_GE(builder->GetMainAssistantId(), 0);
    EXPECT_FALSE(builder->GetMainAssistant()->IsRunningState());
    EXPECT_TRUE(builder->GetMainAssistant()->IsCanBeEnterSuspendState());
    EXPECT_STREQ(builder->GetMainAssistant()->GetAssistantInformation().CStr(), "Meas");
    // These kinds are the ones requested elsewhere as PAGE_FLC (0), PAGE_PELVIC (1) and
    // PAGE_VMAPPING (2). Kind 3 is the first without build info.
    for (int32_t n_kind : {0, 1, 2})
    {
        const UMeasTouchPageBuildInfo* p = builder->GetBuildInfo(n_kind);
        ASSERT_NE(p, nullptr) << n_kind;
        EXPECT_TRUE(p->bClosed);
        EXPECT_EQ(p->pAssistant->GetPageKind(), n_kind);
        EXPECT_NE(p->nAssistantId, builder->GetMainAssistantId());
    }
    EXPECT_EQ(builder->GetBuildInfo(3), nullptr);
    // Registering again keeps the one assistant.
    const int n_id = builder->GetMainAssistantId();
    builder->InitTouchPadPagesAssistant();
    EXPECT_EQ(builder->GetMainAssistantId(), n_id);
}

// Follows the values of TopStudy into the spec: view type 1 and the application flag come from the
// published info, while the image types come from the object standing at the layer id.
TEST_F(MenuBuilderTest, ATopStudyOpensTheMainPageForItsPackage)
{
    TopStudy();
    UTouchMeasItemPackageSpec* p_spec = builder->GetPackageSpec();
    ASSERT_NE(p_spec, nullptr);
    EXPECT_EQ(p_spec->GetMeasId(), kTop);
    EXPECT_EQ(p_spec->GetImageTypes(), kLayerMask);
    EXPECT_EQ(p_spec->GetCurrentViewType(), 1);
    EXPECT_TRUE(p_spec->IsApplicationPackage());
    EXPECT_FALSE(p_spec->GetSecondFlag());
    EXPECT_TRUE(builder->GetMainAssistant()->IsRunningState());
    EXPECT_EQ(builder->GetMainAssistant()->GetDisplayStyle(), MultiTab_HideBar);
    EXPECT_EQ(builder->GetMainAssistant()->GetDisplayMode(), UnShareDisplayMode);
    ASSERT_NE(MainPage(), nullptr);
    // The page was opened for the spec: its tabs stand.
    EXPECT_NE(MainPage()->GetPageCtrl(), nullptr);
    // Without a study description every page flag is off.
    EXPECT_FALSE(p_spec->m_bHasSubStudy || p_spec->m_bCPPExport || p_spec->m_bMethodPanel || p_spec->m_bStrain ||
                 p_spec->m_bElasExport);
}

TEST_F(MenuBuilderTest, NothingOpensWhileTheSoftMenuOrMeasurementIsOff)
{
    // Each pass closes just one gate: first the soft menu is off while measuring is 1, then the
    // soft menu is on while measuring is 0. Either one alone must be enough to refuse the menu.
    for (const bool b_menu_off : {true, false})
    {
        SCOPED_TRACE(b_menu_off);
        softMenu.enabled = b_menu_off ? 0 : 1;
        manager->measuring = b_menu_off ? 1 : 0;
        TopStudy();
        EXPECT_EQ(builder->GetPackageSpec(), nullptr);
        EXPECT_FALSE(builder->GetMainAssistant()->IsRunningState());
    }
    // A spec made before stays as it was.
    softMenu.enabled = 1;
    manager->measuring = 1;
    TopStudy();
    UTouchMeasItemPackageSpec* p_first = builder->GetPackageSpec();
    ASSERT_NE(p_first, nullptr);
    softMenu.enabled = 0;
    // Asks for a non-application package on purpose. If the refused request had altered the
    // existing spec in place, the address would still match but the application flag would have
    // turned false.
    TopStudy(false);
    EXPECT_EQ(builder->GetPackageSpec(), p_first);
    EXPECT_TRUE(builder->GetPackageSpec()->IsApplicationPackage());
}

// A single menu item whose id is a study is enough to turn on m_bHasSubStudy, and it leaves the
// export flag off. Without a description both are off, as the test of the main page shows.
TEST_F(MenuBuilderTest, TheStudyDescriptionSetsThePageFlags)
{
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    UMeasItemInfo sub;
    sub.m_nItemId = kSub;
    sub.SetCaption("Touch Sub");
    desc.AddMenuItems({sub});
    manager->desc = &desc;
    TopStudy();
    ASSERT_NE(builder->GetPackageSpec(), nullptr);
    EXPECT_TRUE(builder->GetPackageSpec()->m_bHasSubStudy);
    EXPECT_FALSE(builder->GetPackageSpec()->m_bCPPExport);
    manager->desc = nullptr;
}

// The path arrives before any menu exists, so the builder has to keep it until the top study opens
// one. The highlighted studies are the path without its first id: {kSubLen, kSub, kTop} gives
// {kSub, kTop}. The key lit belongs to the id that was dropped.
TEST_F(MenuBuilderTest, TheMeasuredItemIsSelectedAndLit)
{
    const Path vec_item = {kSubLen, kSub, kTop};
    Begin(vec_item);
    EXPECT_EQ(builder->GetCurrentItemPath(), vec_item);
    TopStudy();
    EXPECT_EQ(builder->GetCurrHighlightStudy(), (Path{kSub, kTop}));
    ASSERT_EQ(gui.lights.size(), 1U);
    EXPECT_EQ(gui.lights[0], (KeyLightRecorder::Light{1, funcs[kSubLen]}));
}

// The jump is followed only because End has emptied the current path. A jump selects studies but
// lights no key, since lighting stands for an item being measured.
TEST_F(MenuBuilderTest, AnEndedItemGivesWayToTheJump)
{
    Begin({kSubLen, kSub, kTop});
    End({kSubLen, kSub, kTop});
    EXPECT_TRUE(builder->GetCurrentItemPath().empty());
    Jump({kTwoLen, kTwo, kTop});
    TopStudy();
    EXPECT_EQ(builder->GetCurrHighlightStudy(), (Path{kTwo, kTop}));
    // No item is measured: no key is lit.
    EXPECT_TRUE(gui.lights.empty());
}

TEST_F(MenuBuilderTest, AJumpThatCannotBeFollowedFollowsTheStudiesHighlightedBefore)
{
    Begin({kInnerLen, kInner, kSub, kTop});
    TopStudy();
    // The first spec is marked: the one built again may take its address,
    // but not its mark.
    constexpr int32_t kFirstSpecMark = -7;
    ASSERT_NE(builder->GetPackageSpec(), nullptr);
    builder->GetPackageSpec()->SoftKeyLayout()[kFirstSpecMark] = kFirstSpecMark;
    // Taken as a copy, because building the menu again sets the highlighted studies anew.
    const Path vec_before = builder->GetCurrHighlightStudy();
    ASSERT_EQ(vec_before, (Path{kInner, kSub, kTop}));
    End({kInnerLen, kInner, kSub, kTop});
    // The route cannot be followed through 999999, so the builder puts the studies highlighted
    // before in its place. That is why GetJumpPath afterwards returns {kInner, kSub, kTop} and not
    // the path sent here.
    Jump({kUnlisted, 999999, kTop});
    TopStudy(true, 1);
    ASSERT_NE(builder->GetPackageSpec(), nullptr);
    EXPECT_EQ(builder->GetPackageSpec()->SoftKeyLayout().count(kFirstSpecMark), 0u);
    EXPECT_EQ(builder->GetJumpPath(), vec_before);
    EXPECT_EQ(builder->GetCurrHighlightStudy(), vec_before);
}

// Sets both a current item and a jump first, so that each of the paths has something to lose when
// measurement is left.
TEST_F(MenuBuilderTest, LeavingMeasurementClosesTheMainPageAndForgetsThePaths)
{
    Begin({kLenA, kTop});
    Jump({kTwoLen, kTwo, kTop});
    TopStudy();
    ASSERT_TRUE(builder->GetMainAssistant()->IsRunningState());
    Publish(UMeasTouchMenuBuilder::MSG_MEAS_LEFT, 0, 0);
    EXPECT_FALSE(builder->GetMainAssistant()->IsRunningState());
    EXPECT_EQ(builder->GetPackageSpec(), nullptr);
    EXPECT_TRUE(builder->GetCurrentItemPath().empty());
    EXPECT_TRUE(builder->GetJumpPath().empty());
    EXPECT_TRUE(builder->GetCurrHighlightStudy().empty());
}

// Separates three outcomes. An empty path, or one whose first id has no function, is passed over
// silently; a path of one id with no study behind it is reported through an assert; a full path
// sends a key light. None of the first two kinds may light a key.
TEST_F(MenuBuilderTest, HighlightingNeedsAFunctionItem)
{
    ScopedAssertRecorder asserts;
    builder->HighlightItem({kUnlisted, kTop}, true);
    builder->HighlightItem({}, true);
    EXPECT_TRUE(gui.lights.empty());
    EXPECT_EQ(asserts.Count(), 0U);
    builder->HighlightItem({kLenA}, true);
    EXPECT_TRUE(gui.lights.empty());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    // The function is looked up by the first id of the path, the item itself.
    EXPECT_EQ(UMeasTouchMenuBuilder::GetFuncId({kLenB, kTop}), funcs[kLenB]);
    builder->HighlightItem({kLenB, kTop}, false);
    builder->HighlightItem({kLenB, kTop}, true);
    EXPECT_EQ(gui.lights,
              (std::vector<KeyLightRecorder::Light>{{0x101, funcs[kLenB]}, {0x001, funcs[kLenB]}}));
}

TEST_F(MenuBuilderTest, ExtraPageRequestsOpenAndCloseOnlyWhatChanges)
{
    Request(UMeasTouchPadPagesAssistant::PAGE_PELVIC, true);
    EXPECT_TRUE(IsOpen(1));
    EXPECT_TRUE(IsRunning(1));
    // Showing an open page changes nothing; the request is freed all the
    // same (the leak check sees it).
    Request(UMeasTouchPadPagesAssistant::PAGE_PELVIC, true);
    EXPECT_TRUE(IsOpen(1));
    EXPECT_TRUE(IsRunning(1));
    // A request the sender keeps is left alone.
    UMeasTouchPageRequest kept{UMeasTouchPadPagesAssistant::PAGE_PELVIC, false, true};
    Publish(UMeasTouchMenuBuilder::MSG_TOUCH_PAGE_EVENT, UMeasTouchMenuBuilder::EVENT_PAGE_REQUEST, Addr(&kept));
    EXPECT_FALSE(IsOpen(1));
    EXPECT_FALSE(IsRunning(1));
    EXPECT_EQ(kept.nPageKind, UMeasTouchPadPagesAssistant::PAGE_PELVIC);
    // Hiding a closed page changes nothing either.
    Request(UMeasTouchPadPagesAssistant::PAGE_PELVIC, false);
    EXPECT_FALSE(IsOpen(1));
    // A null request is ignored.
    Publish(UMeasTouchMenuBuilder::MSG_TOUCH_PAGE_EVENT, UMeasTouchMenuBuilder::EVENT_PAGE_REQUEST, 0);
}

// Kind 5 has no build info, so the assert on it is the one expected. The known pages must stay
// closed, and the request still belongs to the builder, so it has to be freed on this path too.
TEST_F(MenuBuilderTest, ARequestForAnUnknownPageIsReportedAndFreed)
{
    ScopedAssertRecorder asserts;
    Request(5, true);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"pBuildInfo"}));
    for (int32_t n_kind : {0, 1, 2})
        EXPECT_FALSE(IsOpen(n_kind));
}

TEST_F(MenuBuilderTest, AResetClosesEveryOpenExtraPage)
{
    Request(UMeasTouchPadPagesAssistant::PAGE_FLC, true);
    Request(UMeasTouchPadPagesAssistant::PAGE_VMAPPING, true);
    // IsEntered is used instead of IsRunning because it also holds for a page that is suspended
    // while another one is in front.
    ASSERT_TRUE(IsEntered(0));
    ASSERT_TRUE(IsEntered(2));
    Publish(UMeasTouchMenuBuilder::MSG_TOUCH_PAGE_EVENT, UMeasTouchMenuBuilder::EVENT_RESET, 0);
    for (int32_t n_kind : {0, 1, 2})
    {
        EXPECT_FALSE(IsOpen(n_kind)) << n_kind;
        EXPECT_FALSE(IsEntered(n_kind)) << n_kind;
    }
    // A reset must leave the records usable: the same page can be requested again and runs.
    Request(UMeasTouchPadPagesAssistant::PAGE_VMAPPING, true);
    EXPECT_TRUE(IsOpen(2));
    EXPECT_TRUE(IsRunning(2));
}

TEST_F(MenuBuilderTest, ThePageCloseRequestOfAnExtraPageReachesTheBuilderThroughTheMailbox)
{
    Request(UMeasTouchPadPagesAssistant::PAGE_PELVIC, true);
    ASSERT_TRUE(IsRunning(1));
    UObject child_of_page(nullptr, 0);
    // The page asks for its own closing: a posted request that the message
    // loop hands to the subscribers.
    auto* p_request = new UMeasTouchPageRequest{1, false, false};
    // Posting only puts the request into the mailbox. The test plays the message loop by taking
    // the mail out and handing it to the builder, which frees the request, so p_request is not
    // used afterwards.
    child_of_page.PostMessage(-10, UMeasTouchMenuBuilder::MSG_TOUCH_PAGE_EVENT,
                              UMeasTouchMenuBuilder::EVENT_PAGE_REQUEST, Addr(p_request));
    UMessage msg{};
    ASSERT_TRUE(UMail::TheMailBox.Get(msg));
    builder->HandleSyncMessage(&msg);
    EXPECT_FALSE(IsOpen(1));
    EXPECT_FALSE(IsRunning(1));
}

TEST_F(MenuBuilderTest, TheSoftKeyRefreshIsForApplicationPackagesOnly)
{
    TopStudy(false);
    ASSERT_NE(builder->GetPackageSpec(), nullptr);
    // Drops whatever opening the menu may have sent, so that the check below sees the refresh
    // alone.
    multiButtons.m_Received.clear();
    UMessage refresh{};
    refresh.Message = UMeasTouchMenuBuilder::MSG_SOFT_KEY_REFRESH;
    refresh.LParam = 0;
    builder->HandleSyncMessage(&refresh);
    EXPECT_TRUE(multiButtons.m_Received.empty());

    TopStudy(true);
    // A made-up layout that the refresh must replace as a whole; if the new keys were merged into
    // it, the entry 9 would survive and the comparison with the queried keys would fail.
    builder->GetPackageSpec()->SoftKeyLayout() = {{9, 9}};
    builder->HandleSyncMessage(&refresh);
    // The recorder was not cleared after the second top study, so one message here also means that
    // opening the menu sent none to these buttons.
    EXPECT_EQ(multiButtons.Messages(), (std::vector<int>{kClearMultiButtons}));
    std::map<int32_t, int32_t> map_expected;
    UMeasSoftKeyLayoutMng::QueryKeys(true, nullptr, map_expected);
    EXPECT_EQ(builder->GetPackageSpec()->SoftKeyLayout(), map_expected);

    // Measurement off: nothing.
    multiButtons.m_Received.clear();
    manager->measuring = 0;
    builder->HandleSyncMessage(&refresh);
    EXPECT_TRUE(multiButtons.m_Received.empty());
}

TEST_F(MenuBuilderTest, NewSoftKeysWithoutMainPageOnlyClearTheButtons)
{
    std::map<int32_t, int32_t> keys = {{0, 1000152}};
    UMessage msg{};
    msg.Message = UMeasTouchMenuBuilder::MSG_NEW_SOFT_KEYS;
    msg.LParam = Addr(&keys);
    // No top study has been published, so there is no page to receive the keys and clearing the
    // buttons is all that is left to do.
    ASSERT_EQ(MainPage(), nullptr);
    builder->HandleSyncMessage(&msg);
    EXPECT_EQ(multiButtons.Messages(), (std::vector<int>{kClearMultiButtons}));
    msg.LParam = 0;
    builder->HandleSyncMessage(&msg);
    // Still the one message from before: a null key map is ignored and does not clear the buttons
    // a second time.
    EXPECT_EQ(multiButtons.Messages(), (std::vector<int>{kClearMultiButtons}));
}

// The main page's assistant with its page list and active page in reach.
class ProbedMainAssistant : public UMeasMainTouchPadPageAssistant
{
public:
    using UMeasMainTouchPadPageAssistant::GetActivePage;
    // Returns the live list by reference. The test compares the pointer from GetActivePage with
    // the address of an element, which could not match in a copy.
    std::vector<UPageAndTabItem>& Pages() { return PagesList(); }
};

TEST_F(MenuBuilderTest, TheMainAssistantMakesOnePageUnderACaptionlessTab)
{
    auto* p_main = new ProbedMainAssistant;
    const int n_id = UTouchPadPagesManager::Instance()->RegisterTouchPadPagesAssistant(p_main);
    // Entering creates the page and its tab, and leaving empties the list again. The assistant
    // itself outlives the exit, since its list and priority are read afterwards.
    UTouchPadPagesManager::Instance()->RequestEntry(n_id, UnShareDisplayMode);
    ASSERT_EQ(p_main->Pages().size(), 1U);
    EXPECT_EQ(p_main->GetDisplayPriority(), TouchPadPagesPriority_High);
    UMeasTouchWidget* p_page = p_main->GetPageWidget();
    ASSERT_NE(p_page, nullptr);
    EXPECT_EQ(p_main->Pages()[0].GetPage(), p_page);
    EXPECT_EQ(UObject::GetDestObj(p_page->GetId()), p_page);
    ASSERT_NE(p_main->Pages()[0].GetTab(), nullptr);
    EXPECT_EQ(p_main->Pages()[0].GetTab()->GetFuncId(), -1);
    EXPECT_STREQ(p_main->Pages()[0].GetTab()->GetCaption(), "");
    // No target tab: the base's first page; a target no tab has: the first
    // page all the same.
    EXPECT_EQ(p_main->GetActivePage(), &p_main->Pages()[0]);
    // The only tab has function id -1, so 4711 matches none and the choice falls back to the first
    // page.
    p_main->SetTargetTabFuncId(4711);
    EXPECT_EQ(p_main->GetActivePage(), &p_main->Pages()[0]);
    UTouchPadPagesManager::Instance()->RequestExit(n_id, true);
    EXPECT_TRUE(p_main->Pages().empty());
    EXPECT_EQ(p_main->GetPageWidget(), nullptr);
    EXPECT_EQ(p_main->GetDisplayPriority(), TouchPadPagesPriority_Normal);
}

TEST_F(MenuBuilderTest, OpeningWithoutSpecIsReported)
{
    ScopedAssertRecorder asserts;
    builder->OpenMenu(nullptr, nullptr, false);
    // Guards the index below; only the first report is compared, so later ones are allowed.
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported()[0], "p_spec");
}
} // namespace
