// The measurement command buttons: a release starts the item and asks the
// view to select it, the function framework's notifications select, tick
// and disable, the spread button's list (arrow and caption releases, the
// close after 4 s on the stepped clock, another list opening, a choice
// without child ids), the sub-title button, expand groups of three and two,
// the blank place and the add-panel buttons.

#include "TouchMeasScene.h"

#include "UChildMessage.h"
#include "UMail.h"
#include "UMeasCmdButton.h"
#include "UTouchEditNullMeasButton.h"
#include "UTouchMeasExpandGroupButton.h"
#include "UTouchMeasSpreadButton.h"
#include "UTouchMeasSubTitleButton.h"
#include "UTouchPadAddPanelReturnButton.h"
#include "UTouchPadDropDownBoxCalloutBox.h"
#include "UTouchPadMeasAddPanelReturnBtnInfo.h"
#include "UTouchPadMeasAddPanelStudyButton.h"
#include "USinglePtn.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace touchmeas_test;

namespace
{
constexpr int kDown = 0x1001035;
constexpr int kUp = 0x1001036;
constexpr int kReqCanEnterEdit = 0x10020B7;

// Calls the handler directly, so no hit test picks the button. The point is in page coordinates,
// not the button's: a button whose top is at 100 is tapped at y 130.
void Press(UTouchPadButton* button, short x, short y)
{
    UMessage down = WidgetMessages::Mouse(kDown, x, y);
    button->MouseLBDown(&down);
}
void Release(UTouchPadButton* button, short x, short y)
{
    UMessage up = WidgetMessages::Mouse(kUp, x, y);
    button->MouseLBUp(&up);
}
// The default point lies inside a 202 by 146 button at the page's corner and left of a spread
// button's arrow, which begins at x 151 or later.
void Tap(UTouchPadButton* button, short x = 40, short y = 40)
{
    Press(button, x, y);
    Release(button, x, y);
}
// The function ids queued to start, oldest first.
std::vector<int> Started()
{
    // Taking the events empties the queue, so each call returns just the starts since the last
    // one. An event of another kind fails the test but its id is still listed.
    std::vector<int> ids;
    for (const UStandardUi& ui : touchtest::TakeUi1Events())
    {
        EXPECT_EQ(ui.value, UMeasCmdButton::kUiStart);
        ids.push_back(ui.funcId);
    }
    return ids;
}
// The messages posted to an object and waiting in the mailbox, taken out.
std::vector<UMessage> TakePosted(int receiver)
{
    // The receiver is widened through uint32_t, so a negative id is compared as its unsigned
    // 32-bit value: -1 matches 4294967295, not a sign-extended -1.
    std::vector<UMessage> out;
    std::vector<UMessage> others;
    UMessage msg{};
    while (UMail::TheMailBox.Get(msg))
        (msg.Receiver == static_cast<int64_t>(static_cast<uint32_t>(receiver)) ? out : others).push_back(msg);
    // Other receivers' messages go back only after the mailbox has run empty; putting them back
    // inside the loop would fetch them again without end. They keep their order.
    for (const UMessage& m : others)
        UMail::TheMailBox.Put(m);
    return out;
}
// The message carries the address of this function's own parameter, which is valid only until
// HandleSyncMessage returns. The same message must not be posted for later delivery.
void SendState(UObject& to, int message, short wParam, int32_t funcId)
{
    UMessage msg = WidgetMessages::Make(message, wParam, static_cast<long long>(reinterpret_cast<intptr_t>(&funcId)));
    to.HandleSyncMessage(&msg);
}

// Gives each test a 1000 by 800 page at the corner of the touch application layer. Buttons are
// made with the page as parent, and most tests leave them there; the one taken out with
// RemoveFromParent is deleted by its test.
class CmdButtonsTest : public TouchMeasScene
{
protected:
    void SetUp() override
    {
        // The scene comes first because the page is created on its TouchAppLayer().
        TouchMeasScene::SetUp();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 1000, 800);
        // The page lets its buttons be edited.
        page->m_Answers[kReqCanEnterEdit] = 1;
        page->Show();
    }
    void TearDown() override
    {
        // The page goes before the scene, as it sits on a layer the scene provides.
        delete page;
        page = nullptr;
        TouchMeasScene::TearDown();
    }
    // Returns the same pointer with its own type, so a test can create, show and keep a button in
    // one expression and still call the members of its class.
    template <class B> B* Shown(B* button)
    {
        button->Show();
        return button;
    }

    touchtest::TouchPadTestPage* page = nullptr;
};
} // namespace

TEST_F(CmdButtonsTest, ReleaseStartsTheItemAndAsksForItsSelection)
{
    // Two ids are at work: the start event carries the function id from RegisterTree, while the
    // selection mail carries the measurement id kLenB. The mails reach the page only with
    // DeliverMail.
    const auto funcs = RegisterTree();
    auto* button = Shown(new UMeasCmdButton(page, 0, 0, 202, 146, funcs.at(kLenB), false, false));
    EXPECT_STREQ(button->GetCaption(), "Len B");
    Tap(button);
    EXPECT_EQ(Started(), (std::vector<int>{funcs.at(kLenB)}));
    page->DeliverMail();
    const auto released = page->EventsOf(UMeasCmdButton::MAIL_RELEASED);
    const auto select = page->EventsOf(UMeasCmdButton::MAIL_SELECT_ITEM);
    ASSERT_EQ(released.size(), 1u);
    ASSERT_EQ(select.size(), 1u);
    EXPECT_EQ(select[0].lParam, kLenB);

    // A release without a press only tells the parent.
    Release(button, 40, 40);
    // The page's events add up over the test: the second release makes two release mails, while
    // the selection count stays at one.
    EXPECT_TRUE(Started().empty());
    page->DeliverMail();
    EXPECT_EQ(page->EventsOf(UMeasCmdButton::MAIL_RELEASED).size(), 2u);
    EXPECT_EQ(page->EventsOf(UMeasCmdButton::MAIL_SELECT_ITEM).size(), 1u);

    // An edited study button being removed hands the current study on
    // (wParam -1); without a function item its button id gives the id.
    auto* edited = Shown(new UMeasCmdButton(page, 300, 0, 202, 146, 4242, true, false));
    // Function 4242 is not one this test registered, so the id has to come from the text before
    // the dash, which must come out as kTwo.
    edited->SetButtonId("3103-3");
    edited->SetEditable(true);
    edited->EnterEditMode();
    ASSERT_TRUE(edited->IsEditing());
    edited->SetSelected(true);
    // The button must be both in edit mode and selected before it is removed, hence the check of
    // IsEditing above. The mail at index 0 is the one from the first tap, so the removal's own is
    // at index 1.
    edited->RemoveFromParent();
    page->DeliverMail();
    const auto handed_on = page->EventsOf(UMeasCmdButton::MAIL_SELECT_ITEM);
    ASSERT_EQ(handed_on.size(), 2u);
    EXPECT_EQ(handed_on[1].lParam, kTwo);
    EXPECT_EQ(handed_on[1].wParam, -1);
    EXPECT_TRUE(Started().empty());
    delete edited;
}

TEST_F(CmdButtonsTest, FunctionStateTickAndRestart)
{
    const auto funcs = RegisterTree();
    const int32_t func = funcs.at(kLenA);
    auto* button = Shown(new UMeasCmdButton(page, 0, 0, 202, 146, func, false, false));
    EXPECT_FALSE(button->IsSelected());
    // The low bit of wParam selects the button; 0x0100 without that bit clears the selection
    // again.
    SendState(*button, UMeasCmdButton::MSG_FUNC_STATE, 0x0001, func);
    EXPECT_TRUE(button->IsSelected());
    SendState(*button, UMeasCmdButton::MSG_FUNC_STATE, 0x0100, func);
    EXPECT_FALSE(button->IsSelected());
    // Another function's state changes nothing.
    SendState(*button, UMeasCmdButton::MSG_FUNC_STATE, 0, funcs.at(kLenB));
    EXPECT_FALSE(button->IsSelected());

    // The tick is made on demand: null until the first MSG_TICK with wParam 1, then kept and only
    // hidden by wParam 0. Ticking does not select the button.
    EXPECT_EQ(button->GetTick(), nullptr);
    SendState(*button, UMeasCmdButton::MSG_FUNC_STATE, 0, func);
    SendState(*button, UMeasCmdButton::MSG_TICK, 1, func);
    ASSERT_NE(button->GetTick(), nullptr);
    EXPECT_TRUE(button->GetTick()->IsVisible());
    EXPECT_FALSE(button->IsSelected());
    EXPECT_EQ(button->GetTick()->GetId(), UMeasCmdButton::kTickId);
    SendState(*button, UMeasCmdButton::MSG_TICK, 0, func);
    EXPECT_FALSE(button->GetTick()->IsVisible());

    // The restart message names no function, so the button starts its own.
    UMessage restart = WidgetMessages::Make(UMeasCmdButton::MSG_RESTART, 0, 0);
    button->HandleSyncMessage(&restart);
    EXPECT_EQ(Started(), (std::vector<int>{func}));
}

TEST_F(CmdButtonsTest, DisabledAtStartAndEnableWhileEdited)
{
    // Both flags are set before the button exists, because no state or tick message follows: the
    // button must take them from the function item itself.
    const int32_t disabled = Register(kLenA, kTop, 0, -1, "Len A", FUNC_STATE_DISABLED | FUNC_STATE_CHECKED);
    auto* button = Shown(new UMeasCmdButton(page, 0, 0, 202, 146, disabled, false, false));
    EXPECT_TRUE(button->IsDisabled());
    // Checked at start: the tick shows.
    ASSERT_NE(button->GetTick(), nullptr);
    EXPECT_TRUE(button->GetTick()->IsVisible());
    button->SetEnable(true);
    EXPECT_FALSE(button->IsDisabled());

    // SetEnable(false) has no effect during edit mode, and the same call after ExitEditMode does
    // disable the button. It was enabled just before, so the first check cannot pass or fail
    // because of the starting state.
    button->SetEditable(true);
    button->EnterEditMode();
    button->SetEnable(false);
    EXPECT_FALSE(button->IsDisabled());
    button->ExitEditMode();
    button->SetEnable(false);
    EXPECT_TRUE(button->IsDisabled());
}

TEST_F(CmdButtonsTest, ExtendedButtonCarriesItsArrow)
{
    const auto funcs = RegisterTree();
    // The button is 202 by 146, yet the arrow's offset is reckoned in a box 146 wide and 74 high,
    // which gives 113 and 45.
    auto* study = Shown(new UMeasCmdButton(page, 0, 0, 202, 146, funcs.at(kSub), true, true));
    ASSERT_NE(study->GetExtendedIcon(), nullptr);
    UPoint at;
    study->GetExtendedIcon()->GetRelativePosi(at);
    // 146 - 17 - 16 and 74 - 13 - 16.
    EXPECT_EQ(at.GetX(), 113);
    EXPECT_EQ(at.GetY(), 45);
    auto* no_arrow = Shown(new UMeasCmdButton(page, 0, 200, 202, 146, funcs.at(kSub), true, false));
    EXPECT_EQ(no_arrow->GetExtendedIcon(), nullptr);
    // A study is selected at start when its function is on.
    SetOn(funcs.at(kTwo), true);
    // The function is switched on before the button is made, and no state message is sent, so the
    // selection can only come from the state read at the start.
    auto* on = Shown(new UMeasCmdButton(page, 0, 400, 202, 146, funcs.at(kTwo), true, false));
    EXPECT_TRUE(on->IsSelected());
}

TEST_F(CmdButtonsTest, MeasIdFromButtonId)
{
    // The number before the dash counts, or the whole text without a dash. A leading dash gives 0
    // rather than -1, the same answer as an empty text or a null pointer.
    EXPECT_EQ(UMeasCmdButton::GetMeasIdFromButtonId("1234-5"), 1234);
    EXPECT_EQ(UMeasCmdButton::GetMeasIdFromButtonId("1234"), 1234);
    EXPECT_EQ(UMeasCmdButton::GetMeasIdFromButtonId("-1-4"), 0);
    EXPECT_EQ(UMeasCmdButton::GetMeasIdFromButtonId(""), 0);
    EXPECT_EQ(UMeasCmdButton::GetMeasIdFromButtonId(nullptr), 0);
}

TEST_F(CmdButtonsTest, SpreadButtonWithoutChildIdsStartsNothing)
{
    // With texts alone there is no function behind an entry. Choosing index 2 still sets the text
    // "3", publishes the index in wParam and queues a start event, whose id is kNoFunc.
    const std::vector<std::string> texts{"1", "2", "3"};
    auto* spread = Shown(new UTouchMeasSpreadButton(page, 0, 0, 202, 146, texts, -1));
    touchtest::PublishRecorder published({UMeasCmdButton::PUB_SELECTION});
    UChildMessage chosen{};
    chosen.Message = UTouchMeasSpreadButton::MAIL_LIST_CHOSEN;
    chosen.LParam = 2;
    spread->HandleChildMessage(&chosen);
    EXPECT_EQ(spread->GetChildSelected(), 2);
    EXPECT_EQ(spread->GetChildText(), "3");
    EXPECT_EQ(Started(), (std::vector<int>{UMeasCmdButton::kNoFunc}));
    ASSERT_EQ(published.published.size(), 1u);
    EXPECT_EQ(published.published[0].wParam, 2);
    // A caption release sends -10 too.
    Tap(spread, 40, 40);
    EXPECT_EQ(Started(), (std::vector<int>{UMeasCmdButton::kNoFunc}));
}

TEST_F(CmdButtonsTest, SpreadArrowTogglesTheListAndTheCaptionStarts)
{
    const int32_t one = Register(kHeartRate, kTop, 0, 1, "one");
    const int32_t two = Register(kHeartRate, kTop, 1, 2, "two");
    auto* spread = Shown(new UTouchMeasSpreadButton(page, 0, 0, 202, 146, std::vector<int32_t>{one, two}, -1));
    ASSERT_NE(spread->GetList(), nullptr);
    EXPECT_EQ(spread->GetList()->GetButtonCount(), 2);
    EXPECT_STREQ(spread->GetList()->GetButton(1)->GetCaption(), "two");
    EXPECT_EQ(spread->GetChildText(), "one");
    ASSERT_NE(spread->GetArrowButton(), nullptr);
    // Taken from the arrow's real rectangle, 2 inside its left edge, so the tap follows the
    // layout. It must lie in the last quarter of the button: 3 * 202 / 4 is 151.
    const short arrow_x = static_cast<short>(spread->GetArrowButton()->GetBoundRect().Left() + 2);
    EXPECT_GE(arrow_x, 3 * 202 / 4);

    // An arrow tap only opens or closes the list and starts nothing. The close timer is registered
    // just while the list is open.
    Tap(spread, arrow_x, 70);
    EXPECT_TRUE(spread->IsContainerShow());
    EXPECT_TRUE(spread->GetList()->IsVisible());
    EXPECT_TRUE(spread->GetCloseTimer()->BeRegistered());
    EXPECT_TRUE(Started().empty());
    Tap(spread, arrow_x, 70);
    EXPECT_FALSE(spread->IsContainerShow());
    EXPECT_FALSE(spread->GetCloseTimer()->BeRegistered());

    // A child selected while the list is closed must be the current entry when it opens. The
    // caption tap then closes the list and starts that child, two, not the first one.
    spread->SetChildSelected(1);
    Tap(spread, arrow_x, 70);
    ASSERT_TRUE(spread->IsContainerShow());
    EXPECT_EQ(spread->GetList()->GetCurIndex(), 1);
    Tap(spread, 40, 40);
    EXPECT_FALSE(spread->IsContainerShow());
    EXPECT_EQ(Started(), (std::vector<int>{two}));
}

TEST_F(CmdButtonsTest, SpreadListClosesAfterFourSecondsAndForOtherLists)
{
    const std::vector<std::string> texts{"1", "2"};
    auto* spread = Shown(new UTouchMeasSpreadButton(page, 0, 0, 202, 146, texts, -1));
    spread->ShowContainer();
    ASSERT_TRUE(spread->IsContainerShow());
    // The list is open after 79 ticks and closed after 81, so the 4 s end between them, which fits
    // a tick of about 50 ms.
    Ticks(79);
    EXPECT_TRUE(spread->IsContainerShow());
    Ticks(2);
    EXPECT_FALSE(spread->IsContainerShow());
    EXPECT_FALSE(spread->GetList()->IsVisible());

    // Its own list opening keeps it; another list closes it.
    spread->ShowContainer();
    UMessage own = WidgetMessages::Make(UTouchMeasSpreadButton::PUB_LIST_SHOWN, 0,
                                        static_cast<long long>(reinterpret_cast<intptr_t>(spread->GetList())));
    spread->HandleSyncMessage(&own);
    EXPECT_TRUE(spread->IsContainerShow());
    // The message's lParam serves only to tell lists apart by address. This one points to a plain
    // int, so a handler that used it as a list would read foreign memory.
    int other_list = 0;
    UMessage other = WidgetMessages::Make(UTouchMeasSpreadButton::PUB_LIST_SHOWN, 0,
                                          static_cast<long long>(reinterpret_cast<intptr_t>(&other_list)));
    spread->HandleSyncMessage(&other);
    EXPECT_FALSE(spread->IsContainerShow());
    EXPECT_FALSE(spread->GetCloseTimer()->BeRegistered());
    // Moving the button closes it too.
    spread->ShowContainer();
    spread->MoveBy(UPoint(5, 0));
    EXPECT_FALSE(spread->IsContainerShow());
}

TEST_F(CmdButtonsTest, SubTitleButtonStartsItsSelectionAndFollowsOthers)
{
    const int32_t prox = Register(kPosLen, kTop, 0, 5, "Pos Prox");
    const int32_t mid = Register(kPosLen, kTop, 1, 6, "Pos Mid");
    auto* sub_title = Shown(new UTouchMeasSubTitleButton(page, 0, 0, 202, 146, std::vector<int32_t>{prox, mid}, -1));
    // Before any choice the first function is current and its full name shows.
    EXPECT_EQ(sub_title->GetSubTitleText(), "Pos Prox");
    Tap(sub_title);
    EXPECT_EQ(Started(), (std::vector<int>{prox}));
    // Another control chose position index 1 (Mid) for this item.
    UMessage chosen = WidgetMessages::Make(UMeasCmdButton::PUB_SELECTION, 1, prox);
    // The lParam names the item through one of its functions, here prox, and the index in wParam
    // makes the choice. The button therefore moves to mid although the message carries prox.
    sub_title->HandleSyncMessage(&chosen);
    EXPECT_EQ(sub_title->GetCurSel(), 1);
    EXPECT_EQ(sub_title->GetSubTitleText(), "Mid");
    Tap(sub_title);
    EXPECT_EQ(Started(), (std::vector<int>{mid}));
    // A choice outside the values keeps the selection.
    UMessage outside = WidgetMessages::Make(UMeasCmdButton::PUB_SELECTION, 9, prox);
    sub_title->HandleSyncMessage(&outside);
    EXPECT_EQ(sub_title->GetCurSel(), 1);
    // Unlike the published message, SetCurSel takes an index beyond the two values and drops the
    // old selection; the next tap then queues kNoFunc.
    sub_title->SetCurSel(5);
    Tap(sub_title);
    EXPECT_EQ(Started(), (std::vector<int>{UMeasCmdButton::kNoFunc}));
}

TEST_F(CmdButtonsTest, ExpandGroupsOfThreeAndTwo)
{
    struct Case
    {
        std::vector<int32_t> funcs;
        std::vector<int> ys;
        int height;
    };
    // Both layouts start at 87 and end at 487. Three buttons of 120 stand 140 apart (367 + 120),
    // two of 160 stand 240 apart (327 + 160).
    const Case cases[] = {{{11, 12, 13}, {87, 227, 367}, 120}, {{11, 12}, {87, 327}, 160}};
    for (const Case& c : cases)
    {
        std::vector<std::string> captions(c.funcs.size(), "c");
        auto* group = Shown(new UTouchMeasExpandGroupButton(page, 0, 0, 202, 510, "G", captions, c.funcs, kSub));
        ASSERT_EQ(group->GetSubButtons().size(), c.funcs.size());
        for (size_t i = 0; i < c.funcs.size(); ++i)
        {
            UPoint at;
            group->GetSubButtons()[i]->GetRelativePosi(at);
            // With a width of 180 this leaves 11 on either side of the 202 wide group.
            EXPECT_EQ(at.GetX(), 11);
            EXPECT_EQ(at.GetY(), c.ys[i]) << i;
            EXPECT_EQ(group->GetSubButtons()[i]->GetWidth(), 180);
            EXPECT_EQ(group->GetSubButtons()[i]->GetHeight(), c.height);
            EXPECT_EQ(group->GetSubButtons()[i]->GetFuncId(), c.funcs[i]);
        }
        // Each group is deleted before the next is made in the same place on the page.
        delete group;
    }
}

TEST_F(CmdButtonsTest, ExpandGroupTellsTheMenuManagerOfAUse)
{
    // The recorder takes the menu manager's id and must exist before the tap, or the message would
    // have no receiver here.
    IdRecorder menu_manager(2474);
    auto* group = Shown(new UTouchMeasExpandGroupButton(page, 0, 0, 202, 510, "G", {"a", "b"}, {11, 12}, kSub));
    group->SetExpandGroupFuncId(777);
    group->SetEditable(true);
    group->EnterEditMode();
    EXPECT_TRUE(group->GetSubButtons()[0]->IsEditing() || group->IsEditing());
    group->ExitEditMode();
    // The point lies above the second button's top at 327, but Tap calls that button's handlers
    // directly, so it still counts as its use.
    Tap(group->GetSubButtons()[1], 20, 100);
    UMessage idle{};
    // The group reports the use after a pass through its message handling and the mail delivery,
    // and it sends its own function id, 777, not the sub-button's 12.
    group->HandleMessage(&idle);
    page->DeliverMail();
    ASSERT_EQ(menu_manager.m_Received.size(), 1u);
    EXPECT_EQ(menu_manager.m_Received[0].message, UTouchMeasExpandGroupButton::MSG_GROUP_USED);
    EXPECT_EQ(menu_manager.m_Received[0].lParam, 777);
}

TEST_F(CmdButtonsTest, BlankPlaceShowsOnlyWhileEdited)
{
    // Made without Shown, because the test checks that the place stays hidden by itself, also
    // after ApplyWidgetInfo, and that edit mode alone brings it up and takes it away.
    auto* blank = new UTouchEditNullMeasButton(page, 0, 0, 0, 202, 146);
    EXPECT_STREQ(blank->GetWidgetType().CStr(), "UTouchEditNullMeasButton");
    UNewWidgetInfo info;
    EXPECT_TRUE(blank->ApplyWidgetInfo(info, nullptr));
    EXPECT_FALSE(blank->IsVisible());
    blank->SetEditable(true);
    blank->EnterEditMode();
    EXPECT_TRUE(blank->IsVisible());
    blank->ExitEditMode();
    EXPECT_FALSE(blank->IsVisible());
}

TEST_F(CmdButtonsTest, AddPanelButtonsOpenAStudyOrGoBack)
{
    // TakePosted reads the one shared mailbox, so an older message to the same receiver would
    // spoil the counts below.
    UMail::TheMailBox.Clear();
    auto* study = Shown(new UTouchPadMeasAddPanelStudyButton(page, 0, 0, 0, 146, 74, kSub));
    auto* arrow = new USinglePtn(study, 0, 113, 45, 16, 16);
    study->SetArrowPattern(arrow);
    Tap(study, 20, 30);
    EXPECT_TRUE(TakePosted(UTouchPadMeasAddPanelStudyButton::ID_EDIT_DATA).empty());
    // The arrow pattern covers x 113 to 129 and y 45 to 61. This tap is right in x but above it in
    // y and still opens the study, so the hit area is larger than the pattern; the tap at x 20
    // posts nothing.
    Tap(study, 120, 30);
    auto posted = TakePosted(UTouchPadMeasAddPanelStudyButton::ID_EDIT_DATA);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Message, UTouchPadMeasAddPanelStudyButton::MSG_OPEN_STUDY);
    EXPECT_EQ(posted[0].LParam, kSub);

    UTouchPadMeasAddPanelReturnBtnInfo info;
    // The copy is made through the base class pointer and must keep the derived type, or it would
    // create a different button.
    std::unique_ptr<UWidgetInfo> copy(info.Clone());
    EXPECT_NE(dynamic_cast<UTouchPadMeasAddPanelReturnBtnInfo*>(copy.get()), nullptr);
    UTouchPadButton* back = info.CreateCustomAddButton(page, 9, 0, 100, 146, 74);
    ASSERT_NE(dynamic_cast<UTouchPadAddPanelReturnButton*>(back), nullptr);
    EXPECT_STREQ(back->GetCaption(), "Return");
    back->Show();
    Tap(back, 20, 130);
    posted = TakePosted(UTouchPadMeasAddPanelStudyButton::ID_EDIT_DATA);
    ASSERT_EQ(posted.size(), 1u);
    // Going back uses the same receiver as opening a study, with -1 in the place of the study's
    // id.
    EXPECT_EQ(posted[0].LParam, -1);
    // Without a parent nothing else would delete the widget, so the test owns it.
    std::unique_ptr<UWidget> made(info.Create(nullptr));
    EXPECT_EQ(made->GetWidth(), 0);
}
