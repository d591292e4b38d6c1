// The pop-up and switching bottom buttons: the value panel of the pop-up
// button and its geometry, the expanding button's function list, panel,
// title and timer, the two-function switch and the switching fraction
// button, against fake owners and the multi-function button's messages.

#include "BottomBarTestSupport.h"

#include "UExpandGeneralImgIndicatorTouchPadBottomButton.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomButtonPanel.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel.h"
#include "UGeneralImgIndicatorSwitchTouchPadBottomButton.h"
#include "UGeneralImgIndicatorTouchPadBottomPopButton.h"
#include "UGeneralIndicatorTouchPadBottomButtonPanel.h"
#include "UGeneralIndicatorTouchPadBottomButtonPanelTimer.h"
#include "UGeneralIndicatorTouchPadBottomButtonPanelUIDel.h"
#include "USwitchUGeneralImgFractionTouchPadBottomButton.h"
#include "UTouchPadBottomFractionProgressUnit.h"
#include "UTouchPadPresetWidgetInfo.h"

#include "ScopedAssertRecorder.h"

#include "UFontDescriptor.h"
#include "UFuncLibrary.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "UPanelCtrl.h"
#include "URegion.h"
#include "UTouchPadButtonUIDel.h"

#include <algorithm>
#include "UTouchPadButton.h"

using namespace bottomtest;

namespace
{
// The multi-function button's messages carry a function id as their last argument, and a button
// acts on the ones that name the function it currently stands for. The tests publish clicks and
// steps themselves and record the other two.
constexpr int kClicked = UTouchPadBottomButton::PUB_MULTI_BUTTON_CLICKED;
constexpr int kStepped = UTouchPadBottomButton::PUB_MULTI_BUTTON_STEPPED;
constexpr int kShownFunc = UTouchPadBottomButton::PUB_SHOWN_FUNCTION;
constexpr int kPanelOpen = UExpandGeneralImgIndicatorTouchPadBottomButton::PUB_PANEL_OPEN;
// List function i has id 101 + i, its owner 0x1001430 + i, its incoming message 0x2400 + 2i and
// its outgoing one the number after. For i = 2 that is function 103, owner 0x1001432 and messages
// 0x2404 and 0x2405, so the pairs do not overlap.
constexpr int kListFirst = 101;
constexpr int kListOwnerFirst = 0x1001430;
constexpr int kListMsgFirst = 0x2400;

// Adds three list functions to the main function of the base fixture. In the expanding and
// two-function tests the main owner's value is an index into that list, while the list owners hold
// the values shown as text. The recorder keeps what the buttons announce, so a test can check both
// that a message came and that none did.
class SwitchingButtonsTest : public BottomBarTest
{
protected:
    void SetUp() override
    {
        BottomBarTest::SetUp();
        AddMainFunc();
        for (int i = 0; i < 3; ++i)
        {
            const int in = kListMsgFirst + 2 * i;
            listOwners.push_back(std::make_unique<BottomParamOwner>(kListOwnerFirst + i, in, in + 1));
            // The values 10, 20 and 30 differ from each other and from the indices, so a text such
            // as "v20" proves that function 1's owner was read, and not the index or a neighbour.
            listOwners.back()->m_Value = 10 * (i + 1);
            const std::string name = "F" + std::to_string(i);
            AddFunc(kListFirst + i, name.c_str(), kListOwnerFirst + i, in, in + 1);
            infos.push_back(std::make_unique<UTouchPadPresetWidgetInfo>(kListFirst + i, TouchCmdButton, &format, 0, 0,
                                                                        0, 0, 10, 10, 0, i));
        }
        // Clicks and steps are left out of the recorded set, since the tests publish those
        // themselves; what is recorded comes from the buttons and panels.
        published = std::make_unique<touchtest::PublishRecorder>(
            std::initializer_list<int>{kShownFunc, kPanelOpen,
                                       UExpandGeneralImgIndicatorTouchPadBottomButtonPanel::PUB_PANEL_SHOWN,
                                       UExpandGeneralImgIndicatorTouchPadBottomButtonPanel::PUB_PANEL_GOING});
    }
    void TearDown() override
    {
        // The members would otherwise live until the fixture's destructor, which runs after
        // TearDown. Resetting them here makes the recorder, the infos and the owners go before the
        // base fixture takes its own parts down. The tests delete their buttons before this point.
        published.reset();
        infos.clear();
        listOwners.clear();
        BottomBarTest::TearDown();
    }
    // Hands out plain pointers to the first count infos; the fixture stays their owner. The count
    // is not checked against the three that exist, so a larger one would read past the vector.
    std::vector<UTouchPadPresetWidgetInfo*> Infos(size_t count = 3)
    {
        std::vector<UTouchPadPresetWidgetInfo*> out;
        for (size_t i = 0; i < count; ++i)
            out.push_back(infos[i].get());
        return out;
    }
    // Reads and consumes: the last arguments recorded for this message are returned in order, and
    // its entries are dropped from the record while other messages stay. A second call therefore
    // reports what came since the first, and an empty result means nothing was published in
    // between.
    std::vector<long long> Taken(int message)
    {
        std::vector<long long> out = published->LParamsOf(message);
        std::vector<touchtest::PublishRecorder::Published> rest;
        for (const auto& p : published->published)
            if (p.message != message)
                rest.push_back(p);
        published->published = rest;
        return out;
    }
    // Gives the first argument, which Taken does not return: 1 when a panel opens and 0 when it
    // closes. It leaves the record as it was, so a test must call Taken(kPanelOpen) afterwards if
    // the next check is to see new entries alone.
    std::vector<short> PanelOpenWParams()
    {
        std::vector<short> out;
        for (const auto& p : published->published)
            if (p.message == kPanelOpen)
                out.push_back(p.wParam);
        return out;
    }
    // The values the owner was set to with code 4.
    static std::vector<long long> TakeSet(BottomParamOwner& o)
    {
        // Copying and then clearing makes a later check for an empty list cover the time since the
        // last call, not the whole test.
        std::vector<long long> out = o.m_SetValues;
        o.m_SetValues.clear();
        return out;
    }
    // Fills the record the main owner answers with. Call it before PopButton, which reads the
    // texts while making the button; a button already made sees a change when InitParam runs
    // again.
    void SetTexts(std::initializer_list<const char*> texts, int maxRows)
    {
        owner->record.texts.clear();
        for (const char* t : texts)
            owner->record.texts.insert(UString(t));
        owner->record.maxRows = maxRows;
    }
    // The function, the formatter and the subscription are set before InitParam, the step that
    // asks the owner for the texts. The caller deletes the button. The y matters to panel tests,
    // because the panel stands above the button and the room there limits its rows.
    UGeneralImgIndicatorTouchPadBottomPopButton* PopButton(short y = 100)
    {
        auto* button = new UGeneralImgIndicatorTouchPadBottomPopButton(page, 0, 0, y, 200, 100);
        button->SetFuncId(kFunc);
        button->SetParamToStr(&format);
        button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        button->Show();
        button->InitParam();
        return button;
    }
    // Returns a button without functions. The caller sets the main owner's value first, then calls
    // Init with the infos and the main function, because Init takes its starting index from that
    // value. The caller also deletes it.
    UExpandGeneralImgIndicatorTouchPadBottomButton* Expanding()
    {
        auto* button = new UExpandGeneralImgIndicatorTouchPadBottomButton(page, 0, 0, 300, 200, 100);
        button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        button->Show();
        return button;
    }
    // Mail to a parent waits until the parent handles a message, so an empty message is enough to
    // have it worked off. Mail that climbs several levels needs one delivery per level, the lowest
    // first.
    static void DeliverMail(UObject* object)
    {
        UMessage idle{};
        object->HandleMessage(&idle);
    }

    std::vector<std::unique_ptr<BottomParamOwner>> listOwners;
    std::vector<std::unique_ptr<UTouchPadPresetWidgetInfo>> infos;
    std::unique_ptr<touchtest::PublishRecorder> published;
};
} // namespace

// The pop-up button reads its texts at start; a click of its
// multi-function button opens the panel with the current row marked, a
// click for another function closes it, and three seconds close it too.
TEST_F(SwitchingButtonsTest, PopButtonOpensItsPanelOnTheMultiButton)
{
    SetTexts({"Low", "Mid", "High"}, 3);
    owner->index = 1;
    auto* button = PopButton();
    EXPECT_EQ(button->GetValueTexts().size(), 3);
    EXPECT_EQ(button->GetType(), 112);
    EXPECT_TRUE(button->GetProgressTouchPadUnit()->GetCanBeVisible());
    EXPECT_EQ(button->GetProgressTouchPadUnit()->GetProgressBar()->GetType(), 215);
    // The last argument is the button's own function, which is what makes it react. The panel is
    // created by this click and is fetched from the button afterwards.
    Publish(kClicked, 0, kFunc);
    auto* panel = button->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_On);
    EXPECT_EQ(panel->GetButtonCount(), 3);
    EXPECT_STREQ(panel->GetButton(2)->GetCaption(), "High");
    EXPECT_EQ(panel->GetCurIndex(), 1);
    EXPECT_TRUE(panel->GetButton(0)->GetMouseTransparent());
    EXPECT_EQ(panel->GetWidth(), 200);
    EXPECT_TRUE(button->GetTimer()->BeRegistered());
    // A step rebuilds it with a fresh index.
    owner->index = 2;
    Publish(kStepped, 0, kFunc);
    // The panel is fetched again because the step replaced it; the pointer taken before must not
    // be used from here on.
    ASSERT_NE(button->GetPanel(), nullptr);
    EXPECT_EQ(button->GetPanel()->GetCurIndex(), 2);
    Publish(kClicked, 0, kFunc + 1);
    EXPECT_EQ(button->GetPanel(), nullptr);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_None);
    EXPECT_FALSE(button->GetTimer()->BeRegistered());

    Publish(kClicked, 0, kFunc);
    // A tick here is 100000 microseconds, so 29 ticks are 2.9 seconds and the panel still stands.
    // The thirtieth reaches 3.0 seconds and closes it, which fixes the limit to one tick.
    Ticks(29, 100000);
    EXPECT_NE(button->GetPanel(), nullptr);
    Ticks(1, 100000);
    EXPECT_EQ(button->GetPanel(), nullptr);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_None);
    delete button;
}

// Without texts a click closes and opens nothing, a step only sets the
// state; an owner answering null keeps the texts there were.
TEST_F(SwitchingButtonsTest, PopButtonWithoutTexts)
{
    auto* button = PopButton();
    Publish(kClicked, 0, kFunc);
    EXPECT_EQ(button->GetPanel(), nullptr);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_None);
    Publish(kStepped, 0, kFunc);
    EXPECT_EQ(button->GetPanel(), nullptr);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_On);
    delete button;

    SetTexts({"A", "B"}, 2);
    button = PopButton();
    // The null answer is switched on after the button has read its two texts, so the second
    // InitParam is the one that meets it. The row limit of 2 must survive along with the texts.
    owner->textsNull = true;
    button->InitParam();
    EXPECT_EQ(button->GetValueTexts().size(), 2);
    EXPECT_EQ(button->GetMaxVisibleRows(), 2);
    delete button;
}

// Five rows, at most three shown, the button at y 400: a panel of 240
// scrolled to min(80 x index - 80, 160) when that is positive; a button
// standing higher shows fewer rows.
TEST_F(SwitchingButtonsTest, PopPanelGeometry)
{
    struct Row
    {
        int index;
        int scroll;
    };
    // Index 0 gives -80, which is not positive, so nothing scrolls; index 2 gives 160 - 80 = 80.
    // Index 4 would give 320 - 80 = 240 but is held at 160, the content's 400 less the panel's
    // 240, where the last row meets the lower edge.
    const Row rows[] = {{0, 0}, {1, 0}, {2, 80}, {3, 160}, {4, 160}};
    SetTexts({"a", "b", "c", "d", "e"}, 3);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.index);
        owner->index = row.index;
        auto* button = PopButton(400);
        Publish(kClicked, 0, kFunc);
        auto* panel = button->GetPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetHeight(), 240);
        EXPECT_EQ(panel->GetContentPanel()->GetHeight(), 400);
        EXPECT_EQ(panel->GetScrollPosY(), row.scroll);
        EXPECT_EQ(panel->GetPosi()->GetY(), 400 - 240);
        EXPECT_EQ(panel->GetPosi()->GetX(), 0);
        // Taking the difference to the content's own position cancels the scroll, so row 3 stands
        // at 3 x 80 = 240 in every round of the loop.
        EXPECT_EQ(panel->GetButton(3)->GetPosi()->GetY() - panel->GetContentPanel()->GetPosi()->GetY(), 240);
        EXPECT_EQ(panel->GetButton(3)->GetHeight(), 80);
        delete button;
    }
    owner->index = 0;
    // With 100 pixels above the button one whole row of 80 fits and a second would not, so the
    // panel shows 1 row although the owner allows 3.
    auto* high = PopButton(100);
    Publish(kClicked, 0, kFunc);
    ASSERT_NE(high->GetPanel(), nullptr);
    EXPECT_EQ(high->GetPanel()->GetMaxDisplayNum(), 1);
    EXPECT_EQ(high->GetPanel()->GetHeight(), 80);
    delete high;
}

// The panel's rows: their look, and more texts than rows reported.
TEST_F(SwitchingButtonsTest, PopPanelRows)
{
    // Built directly with two rows, so that three texts are one too many.
    UGeneralIndicatorTouchPadBottomButtonPanel panel(page, 2);
    UStringArray texts;
    texts.insert(UString("x"));
    texts.insert(UString("y"));
    texts.insert(UString("z"));
    {
        // The recorder catches the reported condition so the test can go on, and its own block
        // ends it before another recorder is set up further down.
        ScopedAssertRecorder asserts;
        panel.Init(texts);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"mButtons.size() >= array.size()"});
    }
    // The surplus text does not spoil the rest: the rows that exist still get theirs in order.
    EXPECT_STREQ(panel.GetButton(1)->GetCaption(), "y");
    UGeneralIndicatorTouchPadBottomButtonPanelUIDel look;
    // The mark must be set before the colours are asked for, since the look tells the marked row 1
    // from the plain row 0 by it.
    panel.SetCurIndex(1);
    EXPECT_EQ(look.GetBkGroundColor(panel.GetButton(0)), 0x152637u);
    EXPECT_EQ(look.GetFontColor(panel.GetButton(1)), 0x19502u);
    EXPECT_EQ(look.GetFontColor(panel.GetButton(0)), 0xFFCCCCCCu);
    ScopedAssertRecorder asserts;
    // A timer without a button reports the missing pointer when it fires and returns.
    UGeneralIndicatorTouchPadBottomButtonPanelTimer orphan(nullptr);
    orphan.Response();
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pButton"});
}

// The expanding button starts on the function the main parameter names,
// passing disabled ones; the title carries the main function's name.
TEST_F(SwitchingButtonsTest, ExpandingButtonStartsOnTheMainIndex)
{
    owner->m_Value = 1;
    auto* button = Expanding();
    button->Init(Infos(), kFunc);
    EXPECT_EQ(button->GetType(), 263);
    EXPECT_STREQ(button->GetTitle()->GetCaption(), "Gain");
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_EQ(button->GetFuncId(), kListFirst + 1);
    EXPECT_EQ(std::string(button->GetParamStr()), "v20");
    // Starting on the very index the main parameter names is not announced, and the main owner is
    // not set either. The second half differs: function 1 is disabled, the start moves on to
    // function 2, and that departure is announced.
    EXPECT_EQ(Taken(kShownFunc), std::vector<long long>{});
    EXPECT_EQ(TakeSet(*owner), std::vector<long long>{});
    delete button;

    functions.SetState(kListFirst + 1, 2);
    button = Expanding();
    button->Init(Infos(), kFunc);
    EXPECT_EQ(button->GetCurIndex(), 2);
    EXPECT_EQ(Taken(kShownFunc), std::vector<long long>{kListFirst + 2});
    delete button;
}

// A current function that becomes disabled gives way to the next enabled
// one, wrapping, without telling the main parameter.
TEST_F(SwitchingButtonsTest, ExpandingButtonMovesOffADisabledFunction)
{
    owner->m_Value = 2;
    auto* button = Expanding();
    button->Init(Infos(), kFunc);
    // Drops anything announced during Init, so the check below sees the later move alone.
    Taken(kShownFunc);
    // The state is changed before the notice goes out, so the library already agrees with the
    // notice when the button looks for another enabled function. From index 2 the search wraps to
    // 0.
    functions.SetState(kListFirst + 2, 2);
    // The notice passes the number of entries and the address of the array, so the array has to
    // stay alive while the message is delivered.
    UFuncEnState off[] = {{static_cast<uint32_t>(kListFirst + 2), false}};
    Publish(UFuncTouchPadButton::MSG_FUNC_ENABLE, 1, static_cast<long long>(reinterpret_cast<intptr_t>(off)));
    EXPECT_EQ(button->GetCurIndex(), 0);
    EXPECT_EQ(Taken(kShownFunc), std::vector<long long>{kListFirst});
    EXPECT_EQ(TakeSet(*owner), std::vector<long long>{});
    EXPECT_FALSE(button->IsDisabled());
    delete button;

    // All disabled: the button is disabled and a click opens nothing.
    for (int i = 0; i < 3; ++i)
        functions.SetState(kListFirst + i, 2);
    owner->m_Value = 0;
    button = Expanding();
    button->Init(Infos(), kFunc);
    // The notice names the current function at index 0. The search for a replacement finds none
    // among the three, so the button itself becomes disabled instead of moving.
    UFuncEnState first[] = {{static_cast<uint32_t>(kListFirst), false}};
    Publish(UFuncTouchPadButton::MSG_FUNC_ENABLE, 1, static_cast<long long>(reinterpret_cast<intptr_t>(first)));
    EXPECT_TRUE(button->IsDisabled());
    Publish(kClicked, 0, kListFirst);
    EXPECT_EQ(button->GetButtonPanel(), nullptr);
    delete button;
}

// The panel: rows of name and value, the current one marked; steps move
// the mark and a second click applies it; the timer closes it choosing
// nothing.
TEST_F(SwitchingButtonsTest, ExpandingPanelChoosesByClickNotByTime)
{
    owner->m_Value = 0;
    auto* button = Expanding();
    button->Init(Infos(), kFunc);
    Publish(kClicked, 0, kListFirst);
    auto* panel = button->GetButtonPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(button->IsPanelOpen());
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_SELECTED);
    EXPECT_EQ(panel->GetType(), 137);
    EXPECT_STREQ(panel->GetButton(1)->GetCaption(), "F1\nv20");
    EXPECT_EQ(panel->GetCurIndex(), 0);
    // The message carries the panel's address, so a listener can tell which panel was shown.
    EXPECT_EQ(Taken(UExpandGeneralImgIndicatorTouchPadBottomButtonPanel::PUB_PANEL_SHOWN),
              std::vector<long long>{static_cast<long long>(reinterpret_cast<intptr_t>(panel))});
    EXPECT_EQ(PanelOpenWParams(), std::vector<short>{1});
    // Clears the opening entry, which PanelOpenWParams left in the record; otherwise the check
    // after closing would see 1 and 0 instead of 0 alone.
    Taken(kPanelOpen);

    Ticks(20, 100000);
    Publish(kStepped, 0, kListFirst);
    // The same panel pointer is still good here: a step moves the mark inside the open panel,
    // where the pop-up button would build a new one.
    EXPECT_EQ(panel->GetCurIndex(), 1);
    // By now 4 seconds have passed since opening but 2 since the step, so the panel would be gone
    // if the step had not restarted the time.
    Ticks(20, 100000); // the step started the three seconds again
    ASSERT_TRUE(button->IsPanelOpen());
    // The click still names the first function. The step moved the mark only, and the button keeps
    // its function until the choice is applied.
    Publish(kClicked, 0, kListFirst);
    EXPECT_FALSE(button->IsPanelOpen());
    EXPECT_EQ(button->GetCurIndex(), 1);
    // The main owner receives the chosen index, 1, and not the function id or the value 20.
    EXPECT_EQ(TakeSet(*owner), std::vector<long long>{1});
    EXPECT_EQ(Taken(kShownFunc), std::vector<long long>{kListFirst + 1});
    EXPECT_EQ(PanelOpenWParams(), std::vector<short>{0});
    EXPECT_EQ(Taken(UExpandGeneralImgIndicatorTouchPadBottomButtonPanel::PUB_PANEL_GOING).size(), 1u);
    Taken(kPanelOpen);

    // The button now stands for the second function, so clicks and steps must name that id to
    // reach it.
    Publish(kClicked, 0, kListFirst + 1);
    Publish(kStepped, 1, kListFirst + 1);
    // Thirty ticks after the step the three seconds are full. The panel closes as if nothing had
    // been marked: the index stays 1, the main owner is not set and no function is announced.
    Ticks(30, 100000);
    EXPECT_FALSE(button->IsPanelOpen());
    EXPECT_EQ(button->GetCurIndex(), 1);
    EXPECT_EQ(TakeSet(*owner), std::vector<long long>{});
    EXPECT_EQ(Taken(kShownFunc), std::vector<long long>{});
    delete button;
}

// The title opens the panel; a tapped row chooses.
TEST_F(SwitchingButtonsTest, ExpandingTitleAndRows)
{
    owner->m_Value = 0;
    auto* button = Expanding();
    button->Init(Infos(), kFunc);
    button->GetTitle()->MailToParent(UExpandGeneralImgIndicatorTouchPadBottomButton::MAIL_TITLE_CLICKED, 0);
    DeliverMail(button);
    ASSERT_TRUE(button->IsPanelOpen());
    // The tap climbs two levels, from the row to the panel and from there to the button. The
    // panel's mail must be delivered first, because the button has nothing to act on until the
    // panel has passed the choice up.
    button->GetButtonPanel()->GetButton(2)->MailToParent(0x1002004, 0);
    DeliverMail(button->GetButtonPanel());
    DeliverMail(button);
    EXPECT_FALSE(button->IsPanelOpen());
    EXPECT_EQ(button->GetCurIndex(), 2);
    EXPECT_EQ(TakeSet(*owner), std::vector<long long>{2});
    // The title's look follows the button's state.
    EXPECT_STREQ(UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::ImageFor(UWidget::STATE_SELECTED),
                 "TouchPanel_WhirlButton_B_Activated");
    EXPECT_EQ(UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::ColourFor(UWidget::STATE_DISABLE), 0xFF4F4F4Fu);
    EXPECT_EQ(UExpandGeneralImgIndicatorTouchPadBottomTitleUIDel::ColourFor(UWidget::STATE_NORMAL), 0xFFCCCCCCu);
    delete button;
}

// The two-function switch: clicked twice it is back on the first function
// with its main status; with an index function it starts where that says
// and sets it on every switch.
TEST_F(SwitchingButtonsTest, TwoFunctionSwitch)
{
    auto* button = new UGeneralImgIndicatorSwitchTouchPadBottomButton(page, 0, 0, 0, 200, 100);
    button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
    button->SetActivedParam(0);
    // Set on the second function's info before Init, these show up once that function is current:
    // its caption is then not painted and its progress bar is of type 216.
    infos[1]->SetParam("IsShowContent", "no");
    infos[1]->SetParam("ProgressStyle", "1");
    // The -10 stands for no index function, so the button starts on the first of the two and
    // announces it.
    button->Init(Infos(2), -10);
    EXPECT_EQ(button->GetType(), 114);
    EXPECT_STREQ(button->GetMainCaption(), "F0");
    EXPECT_STREQ(button->GetBrotherCaption(), "F1");
    EXPECT_TRUE(button->GetMainStatus());
    EXPECT_EQ(button->GetFuncId(), kListFirst);
    EXPECT_EQ(Taken(kShownFunc), std::vector<long long>{kListFirst});
    Publish(kClicked, 0, kListFirst);
    EXPECT_FALSE(button->GetMainStatus());
    EXPECT_EQ(button->GetFuncId(), kListFirst + 1);
    EXPECT_EQ(std::string(button->GetParamStr()), "v20");
    EXPECT_FALSE(button->GetProgressTouchPadUnit()->IsNeedPaintCaption());
    EXPECT_EQ(button->GetProgressTouchPadUnit()->GetProgressBar()->GetType(), 216);
    Publish(kClicked, 0, kListFirst); // the first function's click is no longer ours
    EXPECT_FALSE(button->GetMainStatus());
    Publish(kClicked, 0, kListFirst + 1);
    EXPECT_TRUE(button->GetMainStatus());
    EXPECT_EQ(button->GetFuncId(), kListFirst);
    // The start's announcement was taken earlier, so these two are the switch away and the switch
    // back, in that order.
    EXPECT_EQ(Taken(kShownFunc), (std::vector<long long>{kListFirst + 1, kListFirst}));
    EXPECT_EQ(button->GetMainCaptionPos().GetY(), 48);
    EXPECT_EQ(button->GetBrotherCaptionPos().GetY(), 10);
    delete button;

    // Read by Init as the starting index: 1 puts the button on the second function with the main
    // status off. The click then goes back to the first, and the owner is set to 0.
    owner->m_Value = 1;
    button = new UGeneralImgIndicatorSwitchTouchPadBottomButton(page, 0, 0, 0, 200, 100);
    button->Init(Infos(2), kFunc);
    EXPECT_FALSE(button->GetMainStatus());
    EXPECT_EQ(button->GetFuncId(), kListFirst + 1);
    Publish(kClicked, 0, kListFirst + 1);
    EXPECT_EQ(TakeSet(*owner), std::vector<long long>{0});
    delete button;

    ScopedAssertRecorder asserts;
    button = new UGeneralImgIndicatorSwitchTouchPadBottomButton(page, 0, 0, 0, 200, 100);
    // Three infos break the rule of exactly two, which is reported; the button can still be
    // deleted normally.
    button->Init(Infos(3), -10);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"size == 2"});
    delete button;
}

// The switching fraction button moves to the next function on every
// click, wrapping.
TEST_F(SwitchingButtonsTest, SwitchingFractionButton)
{
    auto* button = new USwitchUGeneralImgFractionTouchPadBottomButton(page, 0, 0, 0, 200, 100);
    button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
    // Neither an empty list nor a starting index of -1 selects a function, so the index is still
    // -1 after both calls.
    button->Init({}, 0);
    button->Init(Infos(), -1);
    EXPECT_EQ(button->GetCurIndex(), -1);
    // Set between the calls, on the third function alone, so the threshold state is true at index
    // 1 and turns false when the click moves to index 2.
    infos[2]->SetParam("IsThreshhold", "no");
    button->Init(Infos(), 1);
    EXPECT_EQ(button->GetFuncId(), kListFirst + 1);
    EXPECT_TRUE(button->GetThreshholdState());
    EXPECT_EQ(button->GetType(), 112);
    Publish(kClicked, 0, kListFirst + 1);
    EXPECT_EQ(button->GetCurIndex(), 2);
    EXPECT_FALSE(button->GetThreshholdState());
    Publish(kClicked, 0, kListFirst + 2);
    EXPECT_EQ(button->GetCurIndex(), 0);
    // Two entries for two clicks: the start on the function at index 1 was not announced. The
    // second entry is the wrap from index 2 to 0.
    EXPECT_EQ(Taken(kShownFunc), (std::vector<long long>{kListFirst + 2, kListFirst}));
    // This function was current before the last click and no longer is, so the click is ignored.
    Publish(kClicked, 0, kListFirst + 2);
    EXPECT_EQ(button->GetCurIndex(), 0);
    ScopedAssertRecorder asserts;
    // With three functions, 3 is the first index past the end. It is reported and refused, and the
    // current index stays.
    button->SetCurIndex(3);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"index >= 0 && index < size"});
    EXPECT_EQ(button->GetCurIndex(), 0);
    delete button;
}

// A panel row of an expanding button is written as two centred lines, the
// name over the value, the pair centred down the row; a row without a
// value is one centred line. Compared with the same lines written by
// direct painter calls.
TEST_F(SwitchingButtonsTest, ExpandingRowCaptionLines)
{
    struct Row
    {
        const char* caption;
        std::vector<std::string> lines;
    };
    // The line break in the caption is what divides name and value; the second entry has none and
    // must come out as a single line.
    const Row rows[] = {{"F1\nv20", {"F1", "v20"}}, {"Gain", {"Gain"}}};
    constexpr int w = 120, h = 80;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.caption);
        UTouchPadButton button(page, 0, 0, 0, w, h);
        button.SetTextFont("TouchPadButton");
        button.SetCaption(row.caption);
        UFontDescriptor* font = button.GetTextFont();
        ASSERT_NE(font, nullptr);

        std::vector<uint32_t> ours(w * h, 0), peer(w * h, 0);
        URegion full(URect(0, 0, w, h));
        {
            UImage image(w, h, ours.data(), 0);
            UImageDevice device(&image);
            UPainter painter(&device, &device, &full, 0, 0, &full);
            UExpandGeneralImgIndicatorTouchPadBottomPanelButtonUIDel look;
            // The look must be given its painter first, since the caption call below passes the
            // button alone.
            look.InitPainter(&painter, &button);
            look.PaintWrapCaption(&button);
            ours.assign(image.Data(), image.Data() + w * h);
        }
        {
            UImage image(w, h, peer.data(), 0);
            UImageDevice device(&image);
            UPainter painter(&device, &device, &full, 0, 0, &full);
            painter.SetFont(font);
            // The colour comes from the ordinary button look, so the comparison also requires the
            // row look to write in that colour.
            painter.SetPenColor(UTouchPadButtonUIDel().GetFontColor(&button));
            const int line = font->MaxGlyphHeight();
            // The block of lines is centred as a whole. With a line height of 14, for example, two
            // lines start at (80 - 28) / 2 = 26 and 40, and a single line at 33.
            int y = (h - static_cast<int>(row.lines.size()) * line) / 2;
            for (const std::string& text : row.lines)
            {
                // Centring uses the width of this line's own text, so a short name and a longer
                // value start at different x.
                painter.WriteString((w - font->GetStringDim(text.c_str()).width) / 2, y, w, text.c_str());
                y += line;
            }
            peer.assign(image.Data(), image.Data() + w * h);
        }
        // Two blank pictures would be equal too, so some painted pixels are required before the
        // comparison means anything.
        EXPECT_GT(std::count_if(ours.begin(), ours.end(), [](uint32_t p) { return p != 0; }), 20);
        EXPECT_EQ(ours, peer);
    }
}
