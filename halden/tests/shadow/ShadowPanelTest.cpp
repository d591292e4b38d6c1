// The shadow panel's controls: enable-state lists, caption colours, the
// fraction button's choices and their value protocol, the slice-edit
// button's reports, the page control's activation, and a shadow panel
// built through the shadow manager from the pages manager's hand-over.

#include "UTouchPadPagesManager.h"
#include "UTouchPadShadowAbstractPage.h"
#include "UTouchPadShadowAbstractPanel.h"
#include "UTouchPadShadowCustomButton.h"
#include "UTouchPadShadowFinishedButton.h"
#include "UTouchPadShadowFractionBtnPanel.h"
#include "UTouchPadShadowFractionBtnTimer.h"
#include "UTouchPadShadowFractionButton.h"
#include "UTouchPadShadowPageCtrl.h"
#include "UTouchPadShadowPageTab.h"
#include "UTouchPadShadowSliceEditButton.h"
#include "UTouchPadShadowSwitchButton.h"
#include "UTouchPadShadowSwitchWidget.h"
#include "UTouchPadTraceBase.h"

#include "HaldenTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include "UChildMessage.h"
#include "UCurProgressParam.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UTouchPadBottomFractionProgressBar.h"
#include "UTouchPadShadowActionManager.h"
#include "UTouchPadShadowSpec.h"
#include "UTouchPadSwitchButton.h"
#include "UUiQueue.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the shadow controls directly, with no real application behind them, and checks what they
// show and what they send. Before each test the fixture registers one function, kFunc, whose owner
// is a recorder that answers 1, and creates a page to serve as parent. A test then gives a control
// a spec, calls InitParam so that it reads its function and value, and feeds it messages, child
// messages or ticks. Results are read from the control itself, from the owner's record, from the
// page's mail or from the UI queue. The last test goes through the two manager singletons instead
// and has to put their state back.
constexpr int kFunc = 0x7A01;
constexpr int kOwnerId = 0x1009A01;
// Both the request for the current value (wParam 9) and the setting of a new one (wParam 4) reach
// the owner as this message, so the tests tell them apart by wParam.
constexpr int kMsgIn = 0x1009A10;
constexpr int kMsgOut = 0x1009A11;
constexpr int kButtonId = 0x1009A20;

// A page that counts how often a page control built it.
class CountingShadowPage : public UTouchPadShadowAbstractPage
{
public:
    // The page starts with no parent; the page control gives it its panel as logical parent later.
    // The counter is borrowed, so it must still exist whenever Construct can run.
    explicit CountingShadowPage(int* built) : UTouchPadShadowAbstractPage(0), m_pBuilt(built) {}
    void Construct() override { ++*m_pBuilt; }

private:
    int* m_pBuilt;
};

// The order in SetUp matters: the function item names kOwnerId as its owner, and a control's
// InitParam sends its request there, so item and recorder must both exist before a test
// initialises a control.
class ShadowPanelTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        UFuncItem item;
        // The owner id and the two message ids tie the function to the recorder below. The name
        // "Depth" is what a button shows as its caption when its spec sets none.
        item.SetDynFuncItem(kFunc, ScopedMenuFuncLibrary::ParamFunc, 0, kOwnerId, kMsgIn, kMsgOut, 0, 0,
                            UString("Depth"), 0, UString(""), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
        // The second argument is the recorder's answer. It is why an initialised fraction button
        // stands at index 1 and a switch comes up on.
        owner = std::make_unique<IdRecorder>(kOwnerId, 1);
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the page goes while the owner and the function item still
        // exist. The item sits in a library singleton and would otherwise remain there for the
        // next test.
        delete page;
        owner.reset();
        UFuncLibrary::GetInstance()->RemoveDynFuncitem(kFunc);
        TouchPadScene::TearDown();
    }

    // Builds a spec for kFunc with the given number of choices. Spec(3), for example, holds icons
    // Sub0 to Sub2 with captions "Choice 0" to "Choice 2"; Spec(0) has no choices and no caption.
    static UTouchPadShadowSpec Spec(int subs)
    {
        UTouchPadShadowSpec spec(kFunc, 0, 0, 80, 60, ShadowSpecType_Default);
        spec.SetIconFileName("Icon");
        for (int i = 0; i < subs; ++i)
        {
            UTouchPadShadowSpec sub(kFunc, 0, 0, 80, 60, ShadowSpecType_Default);
            sub.SetIconFileName("Sub" + std::to_string(i));
            sub.SetCaption("Choice " + std::to_string(i));
            // The sub-spec lives for one pass of the loop, so the address passed here is valid
            // only during this call.
            spec.AddSubShadowSpec(&sub);
        }
        return spec;
    }

    ScopedMenuFuncLibrary functions;
    std::unique_ptr<IdRecorder> owner;
    touchtest::TouchPadTestPage* page = nullptr;
};

// The first record of the button's function leaves its usability as it
// is; the next one changes it and ends the check.
TEST_F(ShadowPanelTest, EnableStatesApplyTheFirstChange)
{
    auto* button = new UTouchPadShadowCustomButton(page, 0, 0, 0, 80, 60);
    UTouchPadShadowSpec spec = Spec(0);
    // The spec has to come before InitParam, as it carries the function id from which the caption
    // is looked up.
    button->SetShadowBtnSpec(&spec);
    button->InitParam();
    ASSERT_FALSE(button->IsDisabled());
    EXPECT_EQ(button->GetFuncId(), kFunc);
    EXPECT_STREQ(button->GetCaption(), "Depth");
    EXPECT_STREQ(button->GetPasteImgName(), "Icon_Normal");

    // Traced from an enabled button: the first record is for another function and is skipped, the
    // second asks for the state it already has, the third disables it and ends the scan. Had the
    // fourth been applied too, the button would be enabled again and the check below would fail.
    const UFuncEnState records[] = {{kFunc + 1, false}, {kFunc, true}, {kFunc, false}, {kFunc, true}};
    // wParam is the number of records and lParam the address of the first, so the count must match
    // the array, and the array must live until the message has been handled.
    page->PublishMessage(UTouchPadShadowCustomButton::MSG_FUNC_ENABLE, 4,
                         static_cast<long long>(reinterpret_cast<intptr_t>(records)));
    EXPECT_TRUE(button->IsDisabled());

    const UFuncEnState again[] = {{kFunc, true}};
    page->PublishMessage(UTouchPadShadowCustomButton::MSG_FUNC_ENABLE, 1,
                         static_cast<long long>(reinterpret_cast<intptr_t>(again)));
    EXPECT_FALSE(button->IsDisabled());
}

TEST_F(ShadowPanelTest, FontColoursByState)
{
    // The controls here are locals, so they are destroyed at the end of the body, before TearDown
    // deletes their parent page.
    UTouchPadShadowCustomButton custom(page, 0, 0, 0, 80, 60);
    EXPECT_EQ(custom.GetFontColor(UWidget::STATE_NORMAL), 0x7CC8u);
    EXPECT_EQ(custom.GetFontColor(UWidget::STATE_FLOAT), 0x7CC8u);
    EXPECT_EQ(custom.GetFontColor(UWidget::STATE_SINK), 0x4A9Au);
    EXPECT_EQ(custom.GetFontColor(UWidget::STATE_DISABLE), 0x404040u);
    custom.SetFontColor(UWidget::STATE_FLOAT, 0x123456);
    EXPECT_EQ(custom.GetFontColor(UWidget::STATE_FLOAT), 0x123456u);
    UTouchPadShadowFinishedButton finished(page, 0, 0, 0, 80, 60);
    EXPECT_EQ(finished.GetFontColor(UWidget::STATE_SINK), 0xFFFFFFu);
    UTouchPadShadowSliceEditButton slice(page, 0, 0, 0, 80, 60);
    EXPECT_EQ(slice.GetType(), 143);
    EXPECT_EQ(slice.GetFontColor(UWidget::STATE_ACTIVE), 0x00FF00u);
    EXPECT_EQ(custom.GetType(), 142);
}

// Only an index of a sub-spec is taken; a chosen one is sent to the owner
// with code 4.
TEST_F(ShadowPanelTest, FractionButtonChoices)
{
    UCurProgressParam progress(4, "");
    // The progress says 3 while the owner answers 1, so the index checked below shows which of the
    // two wins after InitParam.
    progress.SetCurrentValue(3);
    UTouchPadShadowSpec spec = Spec(4);
    spec.SetCurrentProgress(&progress);
    // The last argument decides whether the button has a progress bar; with false, as in the next
    // test, GetBar returns null.
    auto* button = new UTouchPadShadowFractionButton(page, 0, 0, 0, 80, 60, true);
    button->SetShadowBtnSpec(&spec);
    button->InitParam();
    ASSERT_EQ(owner->m_Received.size(), 1u);
    EXPECT_EQ(owner->m_Received[0].message, kMsgIn);
    EXPECT_EQ(owner->m_Received[0].wParam, 9);
    EXPECT_EQ(button->GetCurIndex(), 1) << "the owner's answer";
    EXPECT_EQ(button->GetIconFileName(), "Sub1");
    EXPECT_EQ(button->GetBar()->GetTotal(), 4);
    // Drops the initial request so that the checks below see only what SetCurIndex sends.
    owner->m_Received.clear();

    // With four sub-specs the valid indexes are 0 to 3, so 4 is the first one past the end. A
    // refused index leaves index and icon alone and sends nothing to the owner.
    button->SetCurIndex(4, true);
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_EQ(button->GetIconFileName(), "Sub1");
    EXPECT_TRUE(owner->m_Received.empty());
    button->SetCurIndex(-1, true);
    EXPECT_TRUE(owner->m_Received.empty());

    button->SetCurIndex(2, true);
    EXPECT_EQ(button->GetCurIndex(), 2);
    EXPECT_EQ(button->GetIconFileName(), "Sub2");
    EXPECT_EQ(button->GetBar()->GetCurrentValue(), 2);
    ASSERT_EQ(owner->m_Received.size(), 1u);
    EXPECT_EQ(owner->m_Received[0].message, kMsgIn);
    EXPECT_EQ(owner->m_Received[0].wParam, 4);
    EXPECT_EQ(owner->m_Received[0].lParam, 2);
}

// A tap opens the panel of the choices, a chosen row closes it and sets
// the value; an open panel closes by itself after three seconds.
TEST_F(ShadowPanelTest, FractionPanelOpensAndCloses)
{
    UTouchPadShadowSpec spec = Spec(3);
    auto* button = new UTouchPadShadowFractionButton(page, 0, 0, 0, 80, 60, false);
    button->SetShadowBtnSpec(&spec);
    button->InitParam();
    EXPECT_EQ(button->GetBar(), nullptr);
    EXPECT_EQ(button->GetTimer()->GetName(), "UTouchPadShadowFractionBtnTimer");
    // Opens the panel by a direct call in place of a tap; it gets one row for each of the three
    // sub-specs.
    button->CreateButtonPanel();
    ASSERT_TRUE(button->IsPanelOpen());
    ASSERT_NE(button->GetPanel(), nullptr);
    EXPECT_EQ(button->GetPanel()->GetButtonCount(), 3);
    EXPECT_STREQ(button->GetPanel()->GetButton(2)->GetCaption(), "Choice 2");
    owner->m_Received.clear();
    // The fourth field carries the chosen row. Row 2 differs from the index 1 that the owner gave
    // at InitParam, so the change is visible.
    UChildMessage chosen{0, UTouchPadShadowFractionButton::MAIL_ROW_CHOSEN, 0, 2, 0};
    button->HandleChildMessage(&chosen);
    EXPECT_FALSE(button->IsPanelOpen());
    EXPECT_EQ(button->GetPanel(), nullptr);
    EXPECT_EQ(button->GetCurIndex(), 2);
    ASSERT_EQ(owner->m_Received.size(), 1u);
    EXPECT_EQ(owner->m_Received[0].lParam, 2);

    button->CreateButtonPanel();
    // Ticks takes microseconds here: 2,999,000 stays just under the three seconds, and 2,000 more
    // brings the total to 3,001,000, just past them.
    Ticks(1, 2999000);
    EXPECT_TRUE(button->IsPanelOpen());
    Ticks(1, 2000);
    EXPECT_FALSE(button->IsPanelOpen());
    EXPECT_EQ(button->GetPanel(), nullptr);
}

// In the pre state a release says nothing, but the corner (delete) icon
// tells the logical parent with the state.
TEST_F(ShadowPanelTest, SliceEditCornerReportsThePreState)
{
    UTouchPadShadowSpec spec = Spec(0);
    spec.SetPreFile("Pre");
    spec.SetStandardFile("Standard");
    spec.SetSelectedFile("Selected");
    auto* button = new UTouchPadShadowSliceEditButton(page, 0, 0, 0, 80, 60);
    button->SetShadowBtnSpec(&spec);
    // The corner's report goes to the logical parent, so it must be the page for TakeMail to find
    // it.
    button->SetLogicalParent(page);
    ASSERT_NE(button->GetCornerIcon(), nullptr);
    EXPECT_EQ(button->GetCornerIcon()->GetWidth(), 20);
    button->SetCurrentState(SLICE_BTN_STATE_PRE);
    EXPECT_STREQ(button->GetPasteImgName(), "Pre");
    EXPECT_FALSE(button->GetCornerIcon()->GetMouseTransparent());
    // Discards the mail gathered during the setup, so that the empty result after the release
    // speaks for the release alone.
    page->TakeMail();

    UMessage up = WidgetMessages::Mouse(0x1001036, 10, 10);
    button->MouseLBUp(&up);
    EXPECT_TRUE(page->TakeMail().empty());

    // The message carries the corner icon's own id as sender, which marks the click as coming from
    // the corner.
    UChildMessage corner{button->GetCornerIcon()->GetId(), UTouchPadShadowSliceEditButton::MAIL_CHILD_CLICKED, 0, 0, 0};
    button->HandleChildMessage(&corner);
    const auto mail = page->TakeMail();
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].id, 0x10020C0);
    EXPECT_EQ(mail[0].wParam, 2);
    // The report passes the address of the spec that the button holds, not of the local one given
    // to SetShadowBtnSpec.
    EXPECT_EQ(mail[0].lParam, static_cast<long long>(reinterpret_cast<intptr_t>(button->GetShadowBtnSpec())));

    // Once selected, neither the corner nor the button itself takes the mouse any more.
    button->SetCurrentState(SLICE_BTN_STATE_SELECTED);
    EXPECT_STREQ(button->GetPasteImgName(), "Selected");
    EXPECT_TRUE(button->GetCornerIcon()->GetMouseTransparent());
    EXPECT_TRUE(button->GetMouseTransparent());
    button->SetCurrentState(SLICE_BTN_STATE_HIDDEN);
    EXPECT_STREQ(button->GetCaption(), "");
}

// Activating the standard tab twice keeps its page shown and builds it
// once; the custom tab shows the other page.
TEST_F(ShadowPanelTest, PageControlBuildsEachPageOnce)
{
    int standardBuilt = 0, customBuilt = 0;
    auto* panel = new UTouchPadShadowAbstractPanel(page, 0, 0, 0, kTouchW, kTouchH);
    UTouchPadShadowPageCtrl ctrl(panel, 0);
    auto* standardTab = new UTouchPadShadowPageTab(panel, 0, 0, 0, 60, 30);
    auto* customTab = new UTouchPadShadowPageTab(panel, 0, 60, 0, 60, 30);
    auto* standardPage = new CountingShadowPage(&standardBuilt);
    auto* customPage = new CountingShadowPage(&customBuilt);
    // Setting a page also builds and activates it at once, with its tab, and gives it the
    // control's panel as logical parent.
    ctrl.SetStandardPage(standardTab, standardPage);
    EXPECT_EQ(standardBuilt, 1);
    EXPECT_TRUE(standardTab->IsActive());
    EXPECT_EQ(standardTab->GetWidgetState(), UWidget::STATE_ACTIVE);
    EXPECT_EQ(ctrl.GetCurrentPage(), standardPage);
    EXPECT_EQ(standardPage->GetLogicalparent(), panel);

    ctrl.SetActive(standardTab);
    EXPECT_EQ(standardBuilt, 1);
    EXPECT_TRUE(standardPage->IsActive());
    EXPECT_EQ(ctrl.GetCurrentPage(), standardPage);

    // Setting the custom page takes the activation away from the standard tab and page, so one
    // page is active at a time.
    ctrl.SetCustomPage(customTab, customPage);
    EXPECT_EQ(customBuilt, 1);
    EXPECT_FALSE(standardTab->IsActive());
    EXPECT_FALSE(standardPage->IsActive());
    EXPECT_TRUE(customTab->IsActive());
    EXPECT_EQ(ctrl.GetCurrentPage(), customPage);
    // Going back and forth must reuse the built pages; both counters stay at 1.
    ctrl.SetActive(standardTab);
    ctrl.SetActive(customTab);
    EXPECT_EQ(standardBuilt, 1);
    EXPECT_EQ(customBuilt, 1);
    EXPECT_EQ(customPage->GetType(), 255);
}

// The switch widget reads the owner's value and posts the new one when
// toggled.
TEST_F(ShadowPanelTest, SwitchWidgetPostsTheToggle)
{
    UTouchPadShadowSpec spec = Spec(0);
    auto* widget = new UTouchPadShadowSwitchWidget(page, 0, 0, 0, 100, 60);
    widget->SetShadowBtnSpec(&spec);
    widget->InitParam();
    ASSERT_NE(widget->GetSwitch(), nullptr);
    EXPECT_TRUE(widget->GetSwitch()->GetStateOn()) << "the owner answered 1";
    UPoint at;
    widget->GetSwitch()->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 20);
    EXPECT_EQ(at.GetY(), 7);
    // Empties the queue so that the single event expected below can only come from the two calls
    // that follow.
    UUiQueue::Clear();
    widget->EnableSwitch(false);
    UChildMessage toggled{0, UTouchPadShadowSwitchWidget::MAIL_SWITCH_TOGGLED, 0, 0, 0};
    widget->HandleChildMessage(&toggled);
    const auto events = touchtest::TakeUi1Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].funcId, kFunc);
    EXPECT_EQ(events[0].value, 5) << "a new value";
    EXPECT_EQ(events[0].amount, 0);
}

TEST_F(ShadowPanelTest, SwitchButtonFollowsTheValue)
{
    // Must stand before the first InitParam, which is called without a function id on purpose and
    // reports an assertion; the recorder collects it for the comparison.
    ScopedAssertRecorder asserts;
    UTouchPadShadowSwitchButton button(page, 0, 0, 0, 60, 30);
    button.InitParam();
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"FUNCID_UNDEF != func_item.GetFuncId()"});
    button.AddImages(0, "Off");
    button.AddImages(1, "On");
    button.SetFuncId(kFunc);
    button.InitParam();
    EXPECT_EQ(button.GetCurrentState(), 1);
    EXPECT_STREQ(button.GetPasteImgName(), "On");
    // No image was added for state 7, so the name becomes empty and "On" does not linger.
    button.SetCurrentState(7);
    EXPECT_STREQ(button.GetPasteImgName(), "");
}

// The pages manager hands the displayed assistant's shadow assistant to
// the shadow manager; entering shadow asks it for its data, where the
// application builds its panel: a page control, buttons and the tracing
// surface over the touch screen.
TEST_F(ShadowPanelTest, PanelBuiltThroughTheShadowManager)
{
    // Both managers are singletons, so anything an earlier test left in them is cleared first.
    UTouchPadPagesManager::Release();
    UTouchPadShadowActionManager::ResetForTesting();
    ZufLayoutInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const short savedW = info->GetSecondScreenWidth(), savedH = info->GetSecondScreenHeight();
    info->SetSecondScreenWidth(kTouchW);
    info->SetSecondScreenHeight(kTouchH);

    haldentest::PagesLedger ledger;
    auto* pages = new haldentest::CountingPagesAssistant("M", &ledger);
    const int id = UTouchPadPagesManager::Instance()->RegisterTouchPadPagesAssistant(pages);
    auto* shadow = new haldentest::TestShadowAssistant;
    // The state is fetched before the assistant is handed over; afterwards the test reads through
    // it and no longer through the shadow pointer.
    auto state = shadow->State();
    std::unique_ptr<UTouchPadShadowAbstractPanel> panel;
    UTouchPadShadowPageCtrl* ctrl = nullptr;
    int built = 0;
    // Runs when the assistant is asked for its data, during EnterShadow. It captures locals by
    // reference, so panel, ctrl and built must outlive the shadow session.
    state->onEnter = [&] {
        panel = std::make_unique<UTouchPadShadowAbstractPanel>(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
        new UTouchPadTraceBase(panel.get());
        ctrl = new UTouchPadShadowPageCtrl(panel.get(), 0);
        auto* shadowPage = new CountingShadowPage(&built);
        ctrl->SetStandardPage(new UTouchPadShadowPageTab(panel.get(), 0, 0, 0, 60, 30), shadowPage);
        auto* button = new UTouchPadShadowCustomButton(panel.get(), kButtonId, 10, 40, 80, 60);
        UTouchPadShadowSpec spec = Spec(0);
        button->SetShadowBtnSpec(&spec);
        button->InitParam();
    };
    // The shadow assistant is registered under the id of the pages assistant. Entry to that id is
    // what displays the assistant and makes the hand-over, so both registrations come before
    // RequestEntry.
    UTouchPadPagesManager::Instance()->SetStartRunOnAllEndAssistantId(id);
    UTouchPadPagesManager::Instance()->RegisterTouchPadShadowAssistant(id, shadow);
    UTouchPadPagesManager::Instance()->RequestEntry(id, UnShareDisplayMode);
    UAbstractTouchPadShadowActionAssistant* handed = UTouchPadShadowActionManager::Instance()->GetActionAssistant();
    ASSERT_NE(handed, nullptr);

    UTouchPadShadowActionManager::Instance()->EnterShadow();
    EXPECT_EQ(state->asked, 1);
    ASSERT_NE(panel, nullptr);
    // The panel's builder kept no pointer to the surface, so it is found by id; the cast gives
    // null if the child has another type.
    auto* trace = dynamic_cast<UTouchPadTraceBase*>(panel->ChildWithId(UTouchPadTraceBase::kTraceId));
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->GetWidth(), kTouchW);
    EXPECT_EQ(trace->GetHeight(), kTouchH);
    auto* button = dynamic_cast<UTouchPadShadowCustomButton*>(panel->ChildWithId(kButtonId));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetCaption(), "Depth");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(ctrl->GetCurrentPage()->GetLogicalparent(), panel.get());

    // Leaves shadow before the managers are released, and destroys the panel only after that,
    // while the fixture's function item and touch layer still exist. The screen size belongs to a
    // shared object and is put back for later tests.
    UTouchPadShadowActionManager::Instance()->ExitShadow();
    UTouchPadPagesManager::Release();
    UTouchPadShadowActionManager::ResetForTesting();
    panel.reset();
    ledger.FreeLeftovers();
    info->SetSecondScreenWidth(savedW);
    info->SetSecondScreenHeight(savedH);
}
} // namespace
