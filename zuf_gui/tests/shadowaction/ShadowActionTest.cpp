// The touch-panel shadow's panels: the action manager building them from
// the assistant's data, the application panel's widgets, the soft keys'
// slots with their bookkeeping receivers and auto-hide, and the menu
// panel's open state across rebuilds.

#include "MenuWidgetTestSupport.h"
#include "ShadowActionTestSupport.h"

#include "MenuResManagerStub.h"
#include "UCascadingShadowData.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UMultiButtonElem.h"
#include "UMultiButtonPackageSpec.h"
#include "UTouchPadShadowAction.h"
#include "UTouchPadShadowActionManager.h"
#include "UTouchPadShadowAppPanel.h"
#include "UTouchPadShadowBottomPanel.h"
#include "UTouchPadShadowBottomPanelAutoHideInterrupt.h"
#include "UTouchPadShadowPanel.h"
#include "UTouchPadShadowPanelAnimationProcessor.h"
#include "UTouchpadGradShadowPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using shadowtest::ShadowScene;

// Sets its flag when it is destroyed, as every child is with its parent.
class PanelGoneWatch : public UWidget
{
public:
    // The flag is held by reference and written in the destructor, so it must outlive the panel
    // this widget is attached to.
    PanelGoneWatch(UGraphObject* parent, bool& gone) : UWidget(parent, -1, 0, 0, 1, 1), m_Gone(gone) {}
    ~PanelGoneWatch() override { m_Gone = true; }

private:
    bool& m_Gone;
};

class ShadowActionTest : public ShadowScene
{
protected:
    // The manager is a shared instance, so the helpers fetch the action and the panels anew on
    // each call instead of storing pointers that a rebuild or an exit would leave dangling.
    UTouchPadShadowActionManager* Manager() { return UTouchPadShadowActionManager::Instance(); }
    UTouchPadShadowAction* Action() { return Manager()->GetShadowAction(); }
    // Returns null while no bottom panel exists, which lets tests check that none was built.
    UTouchPadShadowBottomPanel* Bottom() { return UTouchPadShadowBottomPanel::Existing(); }

    void Enter(UCascadingShadowData* data)
    {
        // The data goes in before the assistant is announced, and the assistant before entering,
        // because entering builds the panels from the assistant's data and builds nothing without
        // an assistant.
        assistant.Reset(data);
        Manager()->SetActionAssistant(&assistant);
        Manager()->EnterShadow();
    }
    // The function ids of the six slots (-1 empty).
    std::vector<int> SlotIds()
    {
        std::vector<int> ids;
        for (int i = 0; i < UTouchPadShadowBottomPanel::NumberPerPage; ++i)
            ids.push_back(Bottom()->GetSlotFuncId(i));
        return ids;
    }
};

TEST_F(ShadowActionTest, EnteringWithoutAnAssistantBuildsNothing)
{
    Manager()->EnterShadow();
    EXPECT_EQ(Action(), nullptr);
    EXPECT_EQ(Bottom(), nullptr);
}

TEST_F(ShadowActionTest, TheApplicationPanelRowsItsWidgetsAndTheTitlesCurrentEntryIsLeftOut)
{
    // The panel's rectangle is read from the layout keys when it is built, so they are set before
    // Enter.
    m_Keys.Set("UTouchPadShadowAppPanel_X", "30");
    m_Keys.Set("UTouchPadShadowAppPanel_Y", "4");
    m_Keys.Set("UTouchPadShadowAppPanel_Width", "700");
    m_Keys.Set("UTouchPadShadowAppPanel_Height", "120");
    // The arguments are the title's entry ids, the index of the current entry, the number of
    // application widgets and the soft keys' function ids. An index of -1, used in most tests
    // here, means no current entry.
    Enter(ShadowData({60, 61, 62}, 1, 3, {}));
    ASSERT_NE(Action(), nullptr);
    EXPECT_EQ(Action()->Parent(), ShadowLayer());

    UTouchPadShadowAppPanel* panel = Action()->GetAppPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), ShadowLayer());
    // The keys give a position and a size, the rectangle its edges: 30 + 700 = 730 and 4 + 120 =
    // 124.
    EXPECT_EQ(Rect(panel), URect(30, 4, 730, 124));
    EXPECT_TRUE(panel->IsTransparent());
    EXPECT_TRUE(panel->GetMouseTransparent());
    EXPECT_TRUE(panel->IsVisible());
    std::vector<URect> placed;
    for (UWidget* w : shadowtest::TestWidgetInfo::Made())
        placed.push_back(Rect(w));
    // Relative to the panel: x from 126 by 144 + 22, y 18, 144 x 86.
    EXPECT_EQ(placed, (std::vector<URect>{URect(126, 18, 270, 104), URect(292, 18, 436, 104),
                                          URect(458, 18, 602, 104)}));
    for (UWidget* w : shadowtest::TestWidgetInfo::Made())
        EXPECT_EQ(w->Parent(), panel);

    // The action keeps a clone: the entry at the title's current index
    // (1) is gone from it, the test's data keeps all three.
    EXPECT_EQ(TitleEntryIds(Action()->GetData()), (std::vector<int64_t>{60, 62}));
    EXPECT_EQ(TitleEntryIds(assistant.Data()), (std::vector<int64_t>{60, 61, 62}));

    UTouchPadShadowPanel* left = Action()->GetLeftPanel();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Parent(), ShadowLayer());
    EXPECT_EQ(left->GetId(), 0x1001044);
    EXPECT_EQ(left->GetMenu()->GetId(), 0x1001043);
    EXPECT_TRUE(left->IsVisible());
    EXPECT_EQ(left->GetX(), -left->GetWidth()) << "a first panel starts closed";
    EXPECT_GT(left->GetWidth(), 0);
    // The panel takes its size from the menu inside it, so its closed position, minus its width,
    // depends on the menu too.
    EXPECT_EQ(left->GetWidth(), left->GetMenu()->GetWidth());
    EXPECT_EQ(left->GetHeight(), left->GetMenu()->GetHeight());
    // Checks returns the assertion texts reported so far; an empty list means the build went
    // through without one.
    EXPECT_EQ(std::vector<std::string>{}, Checks());
}

TEST_F(ShadowActionTest, TheTouchImageAndDialogsShowAndHideThePanels)
{
    Enter(ShadowData({60}, -1, 2, {}));
    UTouchPadShadowAppPanel* app = Action()->GetAppPanel();
    UTouchPadShadowPanel* left = Action()->GetLeftPanel();
    Publish(UTouchPadShadowAction::MSG_TOUCH_IMAGE_EXITED);
    EXPECT_FALSE(app->IsVisible());
    // After the touch image is left, even a direct Show is refused. Opening the image again lifts
    // the ban and shows the panel in one step.
    app->Show();
    EXPECT_FALSE(app->IsVisible()) << "not allowed to show until the touch image opens";
    Publish(UTouchPadShadowAction::MSG_TOUCH_IMAGE_OPENED);
    EXPECT_TRUE(app->IsVisible());

    Publish(UTouchPadShadowAction::MSG_DIALOG_OPENED);
    EXPECT_FALSE(left->IsVisible());
    Publish(UTouchPadShadowAction::MSG_DIALOG_CLOSED);
    EXPECT_TRUE(left->IsVisible());
    Publish(UTouchPadShadowAction::MSG_IMAGE_MODE, 0, 1);
    EXPECT_EQ(Action()->GetLeftPanel(), left) << "an image mode change is ignored";
    EXPECT_EQ(std::vector<std::string>{}, Checks());
}

TEST_F(ShadowActionTest, SoftKeysFillTheSlotsAndTheirReceiversKeepCount)
{
    // Function 13 has nothing to show: its slot stays empty.
    softKeys.emptyFunctions = {13};
    // Seven functions for six slots: the surplus one, 16, is reported and dropped, and nobody is
    // asked about it.
    Enter(ShadowData({60}, -1, 0, {10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(Checks(), (std::vector<std::string>{"count <= NumberPerPage"}));
    ASSERT_NE(Bottom(), nullptr);
    EXPECT_EQ(Bottom()->Parent(), ShadowLayer());
    EXPECT_EQ(SlotIds(), (std::vector<int>{10, 11, 12, -1, 14, 15}));
    EXPECT_EQ(softKeys.Asked(), (std::vector<long long>{10, 11, 12, 13, 14, 15}));
    // Asked lists function ids but Emptied lists slot numbers: function 13 was asked about, had
    // nothing to show, and so slot 3 was emptied.
    EXPECT_EQ(softKeys.Emptied(), (std::vector<long long>{3}));
    EXPECT_EQ(buttons.FilledSlots(), (std::vector<short>{0, 1, 2, 4, 5}));
    for (int slot : {0, 1, 2, 4, 5})
    {
        UMultiButtonElem* button = Bottom()->GetSlotButton(slot);
        ASSERT_NE(button, nullptr) << slot;
        EXPECT_EQ(button->Parent(), Bottom());
        // Slots keep their own places whether or not their neighbours are filled: slot 4 stands at
        // 4 * 160 + 10 = 650 although slot 3 is empty.
        EXPECT_EQ(RelativeX(button), slot * 160 + 10);
        EXPECT_EQ(RelativeY(button), 20);
        EXPECT_EQ(button->GetMultiButtonUiStyle(), static_cast<UUIStyleType>(2));
    }
    EXPECT_EQ(Bottom()->GetSlotButton(3), nullptr);
    EXPECT_FALSE(Bottom()->IsVisible()) << "hidden until a soft key is operated";
}

TEST_F(ShadowActionTest, ARebuildKeepsASlotThatShowsTheSameKeyAndAShorterListEmptiesTheRest)
{
    Enter(ShadowData({60}, -1, 0, {10, 11, 12, 13, 14, 15}));
    UMultiButtonElem* kept = Bottom()->GetSlotButton(2);
    // Forgets the calls made by the first build, so the lists below hold only what the rebuild
    // did.
    softKeys.Forget();
    buttons.Forget();

    // New data through the publication: slot 2 keeps function 12, the
    // others change or go.
    std::unique_ptr<UCascadingShadowData> next(ShadowData({60}, -1, 0, {20, 21, 12, 23, 24}));
    // Only the address travels in the message and the test keeps ownership, so receivers must copy
    // what they need beyond the data's lifetime.
    Publish(UTouchPadShadowAction::MSG_NEW_SHADOW_DATA, 0, reinterpret_cast<intptr_t>(next.get()));
    EXPECT_EQ(SlotIds(), (std::vector<int>{20, 21, 12, 23, 24, -1}));
    // Function 12 is missing from the list because slot 2 already shows it. The unchanged button
    // pointer checked below proves the same: the slot was left alone, not filled again.
    EXPECT_EQ(softKeys.Asked(), (std::vector<long long>{20, 21, 23, 24}));
    // Five keys for six slots leave the last one over, and it is the only slot emptied; the other
    // changed slots are filled directly.
    EXPECT_EQ(softKeys.Emptied(), (std::vector<long long>{5}));
    EXPECT_EQ(buttons.FilledSlots(), (std::vector<short>{0, 1, 3, 4}));
    EXPECT_EQ(buttons.clears, 0) << "a rebuild compares with the keys shown";
    EXPECT_EQ(Bottom()->GetSlotButton(2), kept);
    EXPECT_EQ(std::vector<std::string>{}, Checks());

    // Leaving the shadow empties every slot.
    Manager()->ExitShadow();
    EXPECT_EQ(Action(), nullptr);
    // The bottom panel outlives the action: leaving empties and hides it, but it can still be
    // asked for its slots.
    EXPECT_EQ(SlotIds(), std::vector<int>(6, -1));
    EXPECT_EQ(buttons.clears, 1);
    EXPECT_FALSE(Bottom()->IsVisible());
}

// --- the soft keys' panel sliding ------------------------------------------------------

class ShadowSoftKeyPanelTest : public ShadowActionTest
{
protected:
    void SetUp() override
    {
        ShadowActionTest::SetUp();
        // Times here are in microseconds, so this is one second. It is set before Enter, which
        // builds the panel.
        m_Keys.Set("TouchpadShadowBottomAutoHideTime", "1000000");
        Enter(ShadowData({60}, -1, 0, {10, 11}));
    }
    int Y() { return Bottom()->GetPosi()->GetY(); }
    // Ticks of the loop (0x1000002) until the slide stops; their number.
    int SlideToRest()
    {
        int ticks = 0;
        // The limit on ticks keeps a slide that never stops from hanging the test; the caller's
        // expected number then fails instead.
        while (Bottom()->IsSliding() && ticks < 1000)
        {
            Publish(UTouchPadShadowBottomPanel::MSG_TICK, 0, 1);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(ShadowSoftKeyPanelTest, ItWaitsBelowTheScreen)
{
    EXPECT_EQ(RelativeX(Bottom()), 0);
    // 400 + 80 = 480: the panel's top edge rests where its bottom edge is while shown, so none of
    // it is left in its shown place.
    EXPECT_EQ(Y(), 480) << "moved down by its own height from the layout's 400";
    EXPECT_EQ(Bottom()->GetWidth(), 800);
    EXPECT_EQ(Bottom()->GetHeight(), 80);
    EXPECT_TRUE(Bottom()->IsHidden());
    EXPECT_FALSE(Bottom()->IsSliding());
    EXPECT_STREQ(Bottom()->GetClassName(), "UTouchPadShadowBottomPanel");
    EXPECT_EQ(Bottom()->GetType(), 105);
}

TEST_F(ShadowSoftKeyPanelTest, AnOperatedSoftKeyShowsThePanelUntilTheAutoHideTimeHasPassedSinceTheLastOne)
{
    Publish(UTouchPadShadowBottomPanel::MSG_SOFT_KEY_OPERATED);
    EXPECT_TRUE(Bottom()->IsVisible());
    EXPECT_FALSE(Bottom()->IsHidden());
    // The way of 80 pixels takes 16 ticks, an average of 5 pixels a tick.
    EXPECT_EQ(SlideToRest(), 16);
    EXPECT_EQ(Y(), 400);

    Advance(600000);
    Publish(UTouchPadShadowBottomPanel::MSG_SOFT_KEY_OPERATED); // restarts the wait
    Advance(600000);
    EXPECT_FALSE(Bottom()->IsHidden()) << "1.2 s after the first key, 0.6 s after the second";
    EXPECT_FALSE(Bottom()->IsSliding());
    // Brings the time since the second key to 600000 + 400000 = 1000000, exactly the limit, which
    // is enough to hide the panel.
    Advance(400000);
    // IsHidden changes as soon as the hiding begins, not when it ends; the panel still has its 16
    // ticks of sliding ahead.
    EXPECT_TRUE(Bottom()->IsHidden());
    EXPECT_EQ(SlideToRest(), 16);
    EXPECT_EQ(Y(), 480);
}

TEST_F(ShadowSoftKeyPanelTest, HidingThePanelsStopsTheWait)
{
    Publish(UTouchPadShadowBottomPanel::MSG_SOFT_KEY_OPERATED);
    SlideToRest();
    Publish(UTouchPadShadowBottomPanel::MSG_HIDE_PANELS);
    EXPECT_TRUE(Bottom()->IsHidden());
    // The wait must be cancelled along with the hiding, or it would run out later for a panel that
    // is already down.
    EXPECT_FALSE(Bottom()->GetAutoHideInterrupt()->BeRegistered());
    // Showing again while it slides down turns it round.
    Publish(UTouchPadShadowBottomPanel::MSG_TICK);
    Publish(UTouchPadShadowBottomPanel::MSG_SOFT_KEY_OPERATED);
    // One tick down needs only one tick back. The slide starts from where the panel is, not from
    // its resting place.
    EXPECT_EQ(SlideToRest(), 1);
    EXPECT_EQ(Y(), 400);
}

TEST_F(ShadowSoftKeyPanelTest, ADragOnASoftKeyMovesThePanelOnlyBetweenItsTwoRests)
{
    Publish(UTouchPadShadowBottomPanel::MSG_SOFT_KEY_OPERATED);
    SlideToRest();
    UMultiButtonElem* key = Bottom()->GetSlotButton(0);
    // One touch event and the panel's expected top edge after it. The steps build on each other,
    // so their order matters.
    struct Step
    {
        int flags;
        short y;
        int panelY;
    };
    // A step that would pass a rest is refused whole, not shortened: from 450, 50 more would give
    // 500, past 480. The finger's position is still remembered, so the next step counts from 520
    // to 490 and gives 450 - 30 = 420.
    const Step steps[] = {
        {1, 420, 400},  // the touch starts
        {4, 450, 430},  // down by 30
        {4, 470, 450},  // and by 20 more: follows the finger, not the start
        {4, 520, 450},  // 50 more would leave the screen: stays
        {4, 490, 420},  // up by 30 from the last touch
        {4, 440, 420},  // 50 more would lift the top above the shown rest
        {2, 440, 420},  // the touch ends
    };
    for (const Step& step : steps)
    {
        UGestureInfo info{};
        info.Flags = step.flags;
        info.CurY = step.y;
        // The request starts at the key, as a real drag would, and reaches the panel as its
        // parent. It carries the address of a local, and the new position is read directly after
        // the call.
        key->RequestToParent(UTouchPadShadowBottomPanel::REQ_GESTURE, reinterpret_cast<intptr_t>(&info));
        EXPECT_EQ(Y(), step.panelY) << step.y;
    }
}

// --- the menu panel -----------------------------------------------------------------

class ShadowMenuPanelTest : public ShadowActionTest
{
protected:
    void SetUp() override
    {
        ShadowActionTest::SetUp();
        // The slide's settings go in before Enter, which each test calls itself, so that the
        // panel's processor is built with them.
        m_Keys.Set("Animation_Acceleration", "40");
        m_Keys.Set("Animation_Interval", "10000");
        m_Keys.Set("Animation_Sweep_Threshold", "500");
        m_Keys.Set("TPPageMoveTriggeredMinOffset", "5");
    }
    UTouchPadShadowPanel* Left() { return Action()->GetLeftPanel(); }
    void Rebuild()
    {
        std::unique_ptr<UCascadingShadowData> next(ShadowData({60}, -1, 0, {}));
        Publish(UTouchPadShadowAction::MSG_NEW_SHADOW_DATA, 0, reinterpret_cast<intptr_t>(next.get()));
    }
    // Runs the panel's slide to rest; false when it does not come there.
    bool RunSlide()
    {
        // Time advances in steps equal to Animation_Interval. The limit of 200 steps turns a slide
        // that never rests into a false result instead of an endless loop.
        for (int i = 0; i < 200 && Left()->GetProcessor()->IsAnimating(); ++i)
            Advance(10000);
        return !Left()->GetProcessor()->IsAnimating();
    }
    long long IsShown()
    {
        // Asks by the panel's id through a throwaway sender, not through a pointer, so the
        // question also works after a rebuild has replaced the panel.
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UTouchPadShadowPanel::Id_ShadowPanel, UTouchPadShadowPanel::MSG_IS_SHOWN, 0, 0);
    }
    void Gesture(short wParam, const UGestureInfo& info)
    {
        // The message carries a writable address, so receivers get a copy and the caller's gesture
        // stays as it was.
        UGestureInfo copy = info;
        Publish(UTouchPadShadowPanel::MSG_TOUCH_GESTURE, wParam, reinterpret_cast<intptr_t>(&copy));
    }
};

TEST_F(ShadowMenuPanelTest, ASidewaysDragOpensThePanelAndItStaysOpenAcrossRebuilds)
{
    Enter(ShadowData({60}, -1, 0, {}));
    const int width = Left()->GetWidth();
    // The width comes from the menu, so the test makes sure it is large enough: from 11 up, the
    // drag of width / 2 + 1 is at least 6 and exceeds the minimum offset of 5.
    ASSERT_GT(width, 10);
    EXPECT_EQ(IsShown(), 0);
    const UGestureInfo first = touchtest::Gesture::First(0, 100);
    // The speed of 10 is far below the sweep threshold of 500, so it is the distance that has to
    // open the panel.
    const UGestureInfo move = touchtest::Gesture::Move(0, 100, static_cast<short>(width / 2 + 1), 100).Speeds(10, 0);
    const UGestureInfo last = touchtest::Gesture::Last(static_cast<short>(width / 2 + 1), 100);
    Gesture(2, first); // another recogniser's gesture: not followed
    Gesture(UTouchPadShadowPanel::PanelGestureKind, first);
    Gesture(UTouchPadShadowPanel::PanelGestureKind, move);
    // The panel follows the finger from its closed position: with a width of 200 the drag is 101
    // and X becomes -99.
    EXPECT_EQ(Left()->GetX(), -width + width / 2 + 1);
    // A panel that is only partly out already counts as shown.
    EXPECT_EQ(IsShown(), 1);
    Gesture(UTouchPadShadowPanel::PanelGestureKind, last);
    ASSERT_TRUE(RunSlide());
    EXPECT_EQ(Left()->GetX(), 0) << "past a third of its width it completes";

    Rebuild();
    EXPECT_EQ(Left()->GetX(), 0) << "the next panel starts open";
    // This message closes the panel without a slide, unlike MSG_HIDE_PANELS in the next test. It
    // must also clear the remembered open state, or the rebuild below would open the new panel.
    Publish(UTouchPadShadowPanel::MSG_PANELS_HIDE);
    EXPECT_EQ(Left()->GetX(), -width) << "closed at once";
    Rebuild();
    EXPECT_EQ(Left()->GetX(), -width) << "and the next one starts closed";
    EXPECT_EQ(std::vector<std::string>{}, Checks());
}

TEST_F(ShadowMenuPanelTest, HidingThePanelsSlidesAnOpenPanelBack)
{
    Enter(ShadowData({60}, -1, 0, {}));
    const int width = Left()->GetWidth();
    // Opens the panel through its processor, which spares this test the gestures.
    Left()->GetProcessor()->DoForward();
    ASSERT_TRUE(RunSlide());
    ASSERT_EQ(Left()->GetX(), 0);
    Publish(UTouchPadShadowPanel::MSG_HIDE_PANELS);
    ASSERT_TRUE(RunSlide());
    EXPECT_EQ(Left()->GetX(), -width);
    EXPECT_EQ(IsShown(), 0);
    // A gesture of another recogniser closes only an open panel.
    Gesture(1, touchtest::Gesture::First(0, 0));
    // The panel is closed by now, so the gesture must not move it any further.
    EXPECT_EQ(Left()->GetX(), -width);
}

TEST_F(ShadowMenuPanelTest, ThePanelAbsorbsGesturesOfItsChildrenAndTakesTheHeightTheyAsk)
{
    Enter(ShadowData({60}, -1, 0, {}));
    // The touch screen would record this request if it got past the panel, so its empty list shows
    // that the panel kept the gesture to itself.
    touchScreen->noted = {UTouchPadShadowPanel::REQ_GESTURE};
    UTouchpadGradShadowPanel* menu = Left()->GetMenu();
    menu->RequestToParent(UTouchPadShadowPanel::REQ_GESTURE, 0);
    EXPECT_TRUE(touchScreen->requests.empty());
    // The height is the request's first parameter, and the panel takes it over as its own.
    menu->RequestToParent(UTouchPadShadowPanel::REQ_SET_HEIGHT, 123, 0);
    EXPECT_EQ(Left()->GetHeight(), 123);
}

TEST_F(ShadowMenuPanelTest, AFollowingPanelAsksTheSystemMenuForItsCurrentEntry)
{
    sysMenu.m_Answer = 1;
    // The last argument makes the panel follow the system menu, which is then asked exactly once
    // while the panel is built.
    Enter(ShadowData({60}, -1, 0, {}, true));
    EXPECT_EQ(sysMenu.Messages(), (std::vector<int>{UTouchPadShadowPanel::MSG_GET_CURRENT_ITEM}));
    // Leaving first makes the second Enter build a new panel, and the cleared log then shows only
    // what a panel that does not follow sends.
    Manager()->ExitShadow();
    sysMenu.m_Received.clear();
    Enter(ShadowData({60}, -1, 0, {}, false));
    EXPECT_TRUE(sysMenu.m_Received.empty());
}

// --- the manager --------------------------------------------------------------------

TEST_F(ShadowActionTest, PausingHidesTheMenuPanelAndResumingWithoutAMirrorOnlyReopensTheTouchImage)
{
    Enter(ShadowData({60}, -1, 0, {}));
    UTouchPadShadowPanel* left = Action()->GetLeftPanel();
    Manager()->PauseShadow();
    EXPECT_FALSE(left->IsVisible());
    Manager()->ResumeShadow();
    // Pausing and resuming each send the page switcher one message, in this order, whether or not
    // anything is rebuilt.
    EXPECT_EQ(pageSwitcher.Messages(), (std::vector<int>{UTouchPadShadowActionManager::MSG_EXIT_TOUCH_IMAGE,
                                                         UTouchPadShadowActionManager::MSG_OPEN_TOUCH_IMAGE}));
    EXPECT_EQ(Action()->GetLeftPanel(), left) << "nothing rebuilt";
    // With no mirror, resuming rebuilds nothing, so the panel hidden by the pause stays hidden.
    EXPECT_FALSE(left->IsVisible());

    // Without an action the page switcher is still told.
    Manager()->ExitShadow();
    pageSwitcher.m_Received.clear();
    Manager()->PauseShadow();
    EXPECT_EQ(pageSwitcher.Messages(), (std::vector<int>{UTouchPadShadowActionManager::MSG_EXIT_TOUCH_IMAGE}));
}

TEST_F(ShadowActionTest, ResumingWithAMirrorRebuildsThePanelsAndANewAssistantShowsThemOverAShownMirror)
{
    Enter(ShadowData({60}, -1, 0, {}));
    // The manager knows the mirror as soon as it is constructed, with no call to register it, and
    // this is what makes resuming rebuild the panels.
    auto* mirror = new UGLWidgetForSynMainScreen(ShadowLayer(), -1, 0, 0, 100, 100);
    ASSERT_EQ(Manager()->GetShadowGLWidget(), mirror);
    // A rebuilt panel may come back at the freed one's address: the old
    // panel's going is told by a child, which goes with it.
    bool oldPanelGone = false;
    new PanelGoneWatch(Action()->GetLeftPanel(), oldPanelGone);
    Manager()->PauseShadow();
    Manager()->ResumeShadow();
    ASSERT_NE(Action()->GetLeftPanel(), nullptr);
    EXPECT_TRUE(oldPanelGone) << "built again";
    EXPECT_TRUE(Action()->GetLeftPanel()->IsVisible());

    // The mirror hidden: a new assistant's panel is hidden; shown: shown.
    shadowtest::TestAssistant other;
    other.Reset(ShadowData({70}, -1, 0, {}));
    // The mirror has not been shown yet, so the panel built for the new assistant stays hidden.
    // Once the mirror is shown, the next change of assistant gives a visible one.
    Manager()->SetActionAssistant(&other);
    EXPECT_FALSE(Action()->GetLeftPanel()->IsVisible());
    mirror->Show();
    // Also puts the fixture's assistant back before the local one goes out of scope, since the
    // manager keeps the address it was given.
    Manager()->SetActionAssistant(&assistant);
    EXPECT_TRUE(Action()->GetLeftPanel()->IsVisible());
    // Deleting the mirror must make the manager forget it, or it would hand out a dangling
    // pointer.
    delete mirror;
    EXPECT_EQ(Manager()->GetShadowGLWidget(), nullptr);
}

TEST_F(ShadowActionTest, ANewAssistantRebuildsTheActionFromItsData)
{
    Enter(ShadowData({60, 61}, 0, 1, {10}));
    UTouchPadShadowAction* action = Action();
    shadowtest::TestAssistant other;
    other.Reset(ShadowData({70, 71, 72}, 2, 2, {20, 21}));
    Manager()->SetActionAssistant(&other);
    // A new assistant keeps the action object and replaces only its data and panels, so pointers
    // to the action stay valid here while pointers to its panels do not.
    EXPECT_EQ(Action(), action);
    // The current index is 2 in the new data, so entry 72 is the one left out.
    EXPECT_EQ(TitleEntryIds(action->GetData()), (std::vector<int64_t>{70, 71}));
    EXPECT_EQ(SlotIds(), (std::vector<int>{20, 21, -1, -1, -1, -1}));
    ASSERT_NE(action->GetLeftPanel(), nullptr);
    EXPECT_FALSE(action->GetLeftPanel()->IsVisible()) << "no mirror shows the shadow";
    EXPECT_EQ(Manager()->GetActionAssistant(), &other);

    // A null assistant is kept but builds nothing.
    UTouchPadShadowPanel* left = action->GetLeftPanel();
    // The existing panels stay as they are, both now and when the shadow is entered again without
    // an assistant. It also releases the local assistant before it is destroyed.
    Manager()->SetActionAssistant(nullptr);
    EXPECT_EQ(action->GetLeftPanel(), left);
    Manager()->EnterShadow();
    EXPECT_EQ(action->GetLeftPanel(), left);
}

TEST_F(ShadowActionTest, TheManagerStartsWithItsDefaultsAndForgetsAnActionThatWentWithItsLayer)
{
    EXPECT_TRUE(Manager()->IsCanBeEnterShadow());
    EXPECT_EQ(Manager()->GetGestureConverType(), GESTURE_CONVERT_DEFAULT);
    EXPECT_EQ(Manager()->GetShadowGLWidget(), nullptr);
    // One soft key is included so that a bottom panel exists, and its disappearance can be checked
    // as well.
    Enter(ShadowData({60}, -1, 0, {10}));
    ASSERT_NE(Action(), nullptr);
    // Destroys the layer together with the action and panels on it, without ExitShadow. The shared
    // instances must notice this and answer null instead of returning freed objects.
    touchScreen.reset();
    EXPECT_EQ(Action(), nullptr);
    EXPECT_EQ(Bottom(), nullptr);
}
} // namespace
