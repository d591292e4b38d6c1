// The keyboard factory and the user-defined keyboard as event tables: the
// keyboard shown, toggled, hidden and closed (also while its view sends),
// the view by input method and language, the panel with its footer and
// group background, the shared state, input-method switches, and the
// messages handed on to the registered user-defined keyboard.

#include "KeyboardTestScene.h"

#include "ImeMessageRecorder.h"
#include "OSFunctions.h"
#include "UAbstractImeManager.h"
#include "UAbstractWidgetCreator.h"
#include "UImeManager.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"
#include "UButton.h"
#include "UKeyBoardPanel.h"
#include "UKeyboardEditText.h"
#include "UKeyboardUserDef.h"
#include "UNewWidgetInfo.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardDumbView.h"
#include "UScreenKeyboardEnView.h"
#include "UScreenKeyboardFactory.h"
#include "UScreenKeyboardGermanView.h"
#include "UScreenKeyboardImeBarView.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardRussianView.h"
#include "UScreenKeyboardView.h"
#include "UTopmostLayer.h"
#include "UWidgetBuildFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using keyboardtest::KeyboardScene;

// These are language numbers, not input-method numbers, and the two overlap: language 3 is German,
// while method 3 is the English one. The tests pair German with method 6, English with 3 and
// Russian with 4.
constexpr int kfGerman = 3;
constexpr int kfEnglish = 1;
constexpr int kfRussian = 7;

// The footer buttons of the tests.
class KfFooterCreator : public UAbstractWidgetCreator
{
public:
    // A plain widget is enough, since the tests look only at how many buttons are made, their
    // parent and their place. They are recorded in the order of creation.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short w, short h, UCtrlAbstractFactory*) override
    {
        auto* widget = new UWidget(parent, id, x, y, w, h);
        made.push_back(widget);
        return widget;
    }
    // These pointers aren't owned. They dangle once the panel that holds the buttons is gone, so a
    // test clears the list before it builds the next keyboard.
    std::vector<UGraphObject*> made;
};

// The type has to be the name under which SetUp registers the creator. The position given here
// doesn't last: the panel places the button itself, as the footer test checks with a width of 258
// instead of 10.
UNewWidgetInfo KfFooterDesc(const char* caption)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString("type")] = UString("KfFooter");
    info.m_globalProperties[UString("position")] = UString("0 0 10 10");
    info.m_specialProperties.emplace_back(UString("caption"), UString(caption));
    return info;
}

// A user-defined keyboard whose layouts a test registers.
class KfUserDef : public UKeyboardUserDef
{
public:
    using UKeyboardUserDef::UKeyboardUserDef;
    using UKeyboardUserDef::CreateKeyboardView;
    using UKeyboardUserDef::InitImeMethod;
    using UKeyboardUserDef::RegKeyBoardLayout;
    using UKeyboardUserDef::SwitchImeMethod;
};

// A recorder stands in for the input-method manager and answers with the method a test chooses.
// Messages sent to it are counted there; posted ones wait in a queue that the tests empty with
// TakePosted.
class KeyboardFactoryTest : public KeyboardScene
{
protected:
    void SetUp() override
    {
        KeyboardScene::SetUp();
        // The real factory stands at the id.
        factory.reset();
        // The method, the intelligent flag, the fill character and the registered keyboard are
        // read through static calls. Without a reset they would carry over from one test to the
        // next.
        UScreenKeyboardFactory::ResetForTesting();
        manager = std::make_unique<ImeMessageRecorder>(keyboardtest::kImeManagerId);
        creator = new KfFooterCreator;
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString("KfFooter"), creator);
        // Two rows of ten keys, 50 wide with 10 between them. Key 13 stands at x 10 + 60 * 3 = 190
        // and y 200 + 60 = 260.
        for (int i = 0; i < 20; ++i)
            keyRecords.push_back({0, 10 + 60 * (i % 10), 200 + 60 * (i / 10), 50, 50});
        keyRecords.push_back({4, 10, 330, 90, 50});
        // The first record places the keyboard view on the panel, the second the group background
        // behind it. onePart has no second record, so its keyboard gets no group background.
        twoParts[0] = {0, 100, 20, 1300, 500};
        twoParts[1] = {0, 90, 10, 1320, 520};
        onePart[0] = {0, 50, 30, 1200, 400};
    }
    // The user-defined keyboards go first, then the factory, both while the manager they talk to
    // still stands. The static state is reset after the last of them, so that no destructor can
    // change it again.
    void TearDown() override
    {
        users.clear();
        keyboard.reset();
        UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString("KfFooter"));
        manager.reset();
        // Mail that a test left in the queue would otherwise be counted by the next one.
        keyboardtest::TakePosted();
        UScreenKeyboardFactory::ResetForTesting();
        KeyboardScene::TearDown();
    }

    // Language and method are in place before the factory is built. A test that calls this again
    // must reset the keyboard first: make_unique builds the new factory before the assignment
    // destroys the old one, so for a moment two would stand at the same id.
    UScreenKeyboardFactory& MakeFactory(int language, int method)
    {
        RudevUrudev::SetLocalLanguage(language);
        manager->Answer(UScreenKeyboardFactory::MSG_GET_IME_METHOD, method);
        keyboard = std::make_unique<UScreenKeyboardFactory>(TouchAppLayer());
        return *keyboard;
    }
    // A layout object the factory takes over.
    UScreenKeyBoardLayout* Layout(ScreenKeyBoardLayout* parts, int partCount)
    {
        // partCount must not exceed the array behind parts. Each call makes a new object, even
        // from the same records, so a layout can be recognised by its address.
        return new UScreenKeyBoardLayout(keyRecords.data(), static_cast<int>(keyRecords.size()), parts, partCount);
    }
    // The factory's handler runs inside this call, so the view and the panel can be checked right
    // after it. What the factory posts isn't delivered by it.
    long long Send(int message, short wParam = 0, long long lParam = 0)
    {
        UMessage msg = WidgetMessages::Make(message, wParam, lParam);
        keyboard->HandleSyncMessage(&msg);
        return msg.Result;
    }
    // The method goes in wParam and the layout's address in lParam. The factory owns only a layout
    // it accepts; one refused because the method already has a layout still belongs to the caller.
    void Register(int method, UScreenKeyBoardLayout* layout)
    {
        Send(UScreenKeyboardFactory::MSG_REGISTER_LAYOUT, static_cast<short>(method),
             reinterpret_cast<intptr_t>(layout));
    }
    UScreenKeyboardView* View() { return keyboard->GetView(); }
    // The result is a copy, so it stays valid after the view is closed or replaced.
    std::string Echo(UScreenKeyboardView* view)
    {
        const char* text = view->GetInputStringText()->GetInputText();
        return text != nullptr ? text : "";
    }
    // GetPosi doesn't count from the parent, so the parent's own position is taken off to compare
    // with the numbers of a layout record.
    static int RelX(UGraphObject* object, UGraphObject* parent)
    {
        return object->GetPosi()->GetX() - parent->GetPosi()->GetX();
    }
    static int RelY(UGraphObject* object, UGraphObject* parent)
    {
        return object->GetPosi()->GetY() - parent->GetPosi()->GetY();
    }

    std::unique_ptr<ImeMessageRecorder> manager;
    std::unique_ptr<UScreenKeyboardFactory> keyboard;
    std::vector<std::unique_ptr<KfUserDef>> users;
    KfFooterCreator* creator = nullptr;
    std::vector<ScreenKeyBoardLayout> keyRecords;
    ScreenKeyBoardLayout twoParts[2];
    ScreenKeyBoardLayout onePart[1];
};

TEST_F(KeyboardFactoryTest, ToggleTwiceShowsAndRemovesTheKeyboard)
{
    MakeFactory(kfGerman, 6);
    EXPECT_EQ(keyboard->GetId(), 0x1001050);
    UScreenKeyBoardLayout* layout = Layout(twoParts, 2);
    Register(6, layout);
    // With no view yet, a toggle shows the keyboard. The layout is found because it was registered
    // for 6, the method the manager answers.
    Send(UScreenKeyboardFactory::MSG_TOGGLE_KEYBOARD);
    ASSERT_NE(View(), nullptr);
    EXPECT_NE(dynamic_cast<UScreenKeyboardGermanView*>(View()), nullptr);
    EXPECT_EQ(UScreenKeyboardFactory::GetImeMethod(), 6);
    EXPECT_EQ(keyboard->GetCurrentLayout(), layout);
    UKeyBoardPanel* panel = keyboard->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(RelX(panel, TouchAppLayer()), 160);
    EXPECT_EQ(panel->GetWidth(), 1572);
    EXPECT_EQ(panel->GetHeight(), 1080);
    EXPECT_FALSE(panel->GetTransparentToParent());
    EXPECT_EQ(View()->Parent(), panel);
    // 100 and 20 come from the first part record, as do the 1300 of the width. The group
    // background below takes its 90 and 1320 from the second.
    EXPECT_EQ(RelX(View(), panel), 100);
    EXPECT_EQ(RelY(View(), panel), 20);
    EXPECT_EQ(View()->GetWidth(), 1300);
    EXPECT_TRUE(View()->GetTransparentToParent());
    UWidget* group = keyboard->GetGroupBackground();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Parent(), panel);
    EXPECT_EQ(RelX(group, panel), 90);
    EXPECT_EQ(group->GetWidth(), 1320);
    EXPECT_STREQ(group->GetOwnPasteImgName(UWidget::STATE_NORMAL), "Touchpanel_Group2_Background");
    EXPECT_TRUE(View()->IsVisible());
    EXPECT_TRUE(panel->IsVisible());

    // The keyboard is visible now, so the same message removes view, panel and group background
    // together. The pointers taken above must not be used after this.
    Send(UScreenKeyboardFactory::MSG_TOGGLE_KEYBOARD);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(keyboard->GetPanel(), nullptr);
    EXPECT_EQ(keyboard->GetGroupBackground(), nullptr);
    EXPECT_TRUE(asserts.Reported().empty());
}

TEST_F(KeyboardFactoryTest, ExitClosesTheKeyboardAndNeedsOne)
{
    MakeFactory(kfGerman, 6);
    // Without a keyboard the exit is accepted and does nothing.
    Send(UScreenKeyboardFactory::MSG_EXIT_KEYBOARD);
    EXPECT_EQ(View(), nullptr);
    // The manager answers 6, but only method 0 has a layout. The one for 0 then serves, which
    // shows in the 50 taken from onePart.
    Register(0, Layout(onePart, 1));
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(keyboard->GetGroupBackground(), nullptr) << "one part record: no group background";
    EXPECT_EQ(RelX(View(), keyboard->GetPanel()), 50);
    Send(UScreenKeyboardFactory::MSG_EXIT_KEYBOARD);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(keyboard->GetPanel(), nullptr);
    int left = 0;
    // The callback gets the counter through the untyped second argument and adds one for each
    // object on the layer.
    TouchAppLayer()->ForEach([](UObjectData*, void* count) { ++*static_cast<int*>(count); }, &left);
    EXPECT_EQ(left, 1) << "only the factory stays: panel and view are gone";
}

TEST_F(KeyboardFactoryTest, AViewThatIsSendingIsOnlyHidden)
{
    MakeFactory(kfGerman, 6);
    Register(6, Layout(twoParts, 2));
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    UScreenKeyboardView* view = View();
    ASSERT_NE(view, nullptr);
    // The focused widget's answer to a key closes the keyboard.
    for (int message : {UScreenKeyboardFactory::MSG_EXIT_KEYBOARD, UScreenKeyboardFactory::MSG_TOGGLE_KEYBOARD})
    {
        SCOPED_TRACE(message);
        // The close in the first round leaves the view barred from being visible, so the second
        // round has to allow it again before Show has an effect.
        view->SetCanBeVisible(true);
        view->Show();
        int asked = 0;
        // The handler runs while SendKeyCode is still on the stack. Only the first message
        // triggers the close, so further messages from the same key don't toggle the keyboard a
        // second time.
        focus->onMessage = [&](const UMessage&) {
            if (asked++ == 0)
                Send(message);
        };
        EXPECT_EQ(view->SendKeyCode('x'), 1);
        // The handler holds a reference to the local counter and must be gone before this round
        // ends.
        focus->onMessage = nullptr;
        // Deleting the view here would free the object whose SendKeyCode hasn't returned yet. It
        // is hidden instead, and the key still counts as sent.
        EXPECT_EQ(View(), view) << "kept alive";
        EXPECT_FALSE(view->IsVisible());
        EXPECT_FALSE(view->GetCanBeVisible());
    }
    // Outside a send, the same message does delete the view.
    Send(UScreenKeyboardFactory::MSG_EXIT_KEYBOARD);
    EXPECT_EQ(View(), nullptr);
}

// A new keyboard asked for inside a send of the old view (a toggle of the
// hidden keyboard, a show) replaces the view, which goes once its send is
// over.
TEST_F(KeyboardFactoryTest, AViewReplacedInsideItsSendGoesAfterIt)
{
    MakeFactory(kfGerman, 6);
    Register(6, Layout(twoParts, 2));
    for (int message : {UScreenKeyboardFactory::MSG_TOGGLE_KEYBOARD, UScreenKeyboardFactory::MSG_SHOW_KEYBOARD})
    {
        SCOPED_TRACE(message);
        Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
        UScreenKeyboardView* old = View();
        ASSERT_NE(old, nullptr);
        int asked = 0;
        focus->onMessage = [&](const UMessage&) {
            if (asked++ != 0)
                return;
            // The hide comes first so that the toggle meets a hidden keyboard and builds a new
            // one. On a visible keyboard it would close it.
            Send(UScreenKeyboardFactory::MSG_HIDE_KEYBOARD);
            Send(message);
        };
        EXPECT_EQ(old->SendKeyCode('x'), 1);
        // The old view can still be read here: it is no longer the factory's view, but it waits in
        // the delete-later list of this task.
        EXPECT_FALSE(old->IsSending());
        focus->onMessage = nullptr;
        ASSERT_NE(View(), nullptr);
        EXPECT_NE(View(), old);
        EXPECT_TRUE(View()->IsVisible());
        // Running the list now frees the replaced view within its own round. The old pointer is
        // dead from here on.
        UDeleteLaterObjectListManager::Instance()->GetObjectList(OS_Current_Task_Id())->DeleteAll();
    }
}

TEST_F(KeyboardFactoryTest, HideKeepsTheKeyboardForTheNextToggle)
{
    MakeFactory(kfGerman, 6);
    Register(6, Layout(twoParts, 2));
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    UScreenKeyboardView* view = View();
    Send(UScreenKeyboardFactory::MSG_HIDE_KEYBOARD);
    // Unlike the exit, a hide keeps the very same view object, only invisible, and the panel with
    // it.
    EXPECT_EQ(View(), view);
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(keyboard->GetPanel()->IsVisible());
    // Hidden, the toggle builds the keyboard again.
    Send(UScreenKeyboardFactory::MSG_TOGGLE_KEYBOARD);
    // The new view isn't compared with the old pointer, because it may have been built at the
    // address the old one had.
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->IsVisible());
}

TEST_F(KeyboardFactoryTest, TheViewFollowsTheInputMethod)
{
    // Method 3 gives the English view only with the intelligent flag, otherwise the plain one,
    // while language 13 gets the Chinese view either way. Methods 0 and 25 fall back to the plain
    // view. For language 20 the manager's 99 isn't asked for at all.
    const struct
    {
        int language;
        int method;
        bool intelligent;
        const char* view;
    } cases[] = {
        {kfGerman, 6, false, "german"},
        {kfRussian, 4, false, "russian"},
        {kfEnglish, 3, false, "plain"},
        {kfEnglish, 3, true, "english"},
        {13, 1, false, "chinese"},
        {13, 2, true, "chinese"},
        {kfGerman, 0, false, "plain"},
        {kfGerman, 25, false, "plain"},
        {20, 99, false, "plain"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.method));
        MakeFactory(c.language, c.method);
        keyboard->SetIntelligent(c.intelligent);
        // The count is taken before the show because the factory may have asked earlier. For a
        // language from 19 up the show must not add to it.
        const int asked = manager->Count(UScreenKeyboardFactory::MSG_GET_IME_METHOD);
        Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
        ASSERT_NE(View(), nullptr);
        if (c.language >= 19)
        {
            EXPECT_EQ(manager->Count(UScreenKeyboardFactory::MSG_GET_IME_METHOD), asked) << "the language's own";
        }
        // dynamic_cast also matches derived classes, so the first match decides the name. A class
        // derived from another in this chain has to be tested before its base.
        const std::string made = dynamic_cast<UScreenKeyboardGermanView*>(View()) != nullptr    ? "german"
                                 : dynamic_cast<UScreenKeyboardRussianView*>(View()) != nullptr ? "russian"
                                 : dynamic_cast<UScreenKeyboardDumbView*>(View()) != nullptr    ? "plain"
                                 : dynamic_cast<UScreenKeyboardEnView*>(View()) != nullptr      ? "english"
                                 : dynamic_cast<UScreenKeyboardImeBarView*>(View()) != nullptr  ? "chinese"
                                                                                                : "other";
        EXPECT_EQ(made, c.view);
        EXPECT_EQ(keyboard->GetPanel(), nullptr) << "no layout, no panel";
        // Without a panel the view hangs directly on the touch layer.
        EXPECT_EQ(View()->Parent(), TouchAppLayer());
        // The factory goes before the next round builds its own, so that only one stands at the
        // id.
        keyboard.reset();
    }
}

// View and factory may hold different layouts: the view takes the one for method 0, because it is
// the plain view, while the factory's current layout stays the one for method 3.
TEST_F(KeyboardFactoryTest, EnglishWithoutWordSuggestionTakesThePlainLayout)
{
    MakeFactory(kfEnglish, 3);
    UScreenKeyBoardLayout* plain = Layout(onePart, 1);
    UScreenKeyBoardLayout* english = Layout(twoParts, 2);
    Register(0, plain);
    Register(3, english);
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    ASSERT_NE(dynamic_cast<UScreenKeyboardDumbView*>(View()), nullptr);
    EXPECT_EQ(View()->GetLayout(), plain);
    EXPECT_EQ(keyboard->GetCurrentLayout(), english) << "the panel is laid out for the method";
    EXPECT_TRUE(View()->GetKeyboard()->GetKey(UScreenKeyboard::IME_KEY)->IsDisabled()) << "English: no switch";
}

TEST_F(KeyboardFactoryTest, AOneShotFooterServesOneKeyboard)
{
    MakeFactory(kfGerman, 6);
    Register(6, Layout(twoParts, 2));
    keyboard->SetDefaultFooter({KfFooterDesc("d0"), KfFooterDesc("d1")});
    std::vector<UNewWidgetInfo> once = {KfFooterDesc("o0")};
    // The message carries the address of the vector, so the vector has to live through the call.
    // It replaces the default footer for the next keyboard only.
    Send(UScreenKeyboardFactory::MSG_ONE_SHOT_FOOTER, 0, reinterpret_cast<intptr_t>(&once));
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    ASSERT_EQ(creator->made.size(), 1u);
    UGraphObject* button = creator->made[0];
    EXPECT_EQ(button->Parent(), keyboard->GetPanel());
    // A button starts 2 in from its cell and is 258 wide, so a cell takes 2 + 258 + 2 = 262. The
    // second button below therefore starts at 262 + 2 = 264.
    EXPECT_EQ(RelX(button, keyboard->GetPanel()), 2);
    EXPECT_EQ(RelY(button, keyboard->GetPanel()), 990);
    EXPECT_EQ(button->GetWidth(), 258);
    EXPECT_EQ(button->GetHeight(), 70);
    EXPECT_TRUE(button->IsVisible());

    Send(UScreenKeyboardFactory::MSG_EXIT_KEYBOARD);
    // The buttons went with the panel. Clearing the list drops the dead pointers and lets the next
    // count start at 0.
    creator->made.clear();
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    ASSERT_EQ(creator->made.size(), 2u) << "the default footer again";
    EXPECT_EQ(RelX(creator->made[1], keyboard->GetPanel()), 262 + 2);
}

TEST_F(KeyboardFactoryTest, TheFirstLayoutOfAMethodStays)
{
    MakeFactory(kfGerman, 6);
    UScreenKeyBoardLayout* first = Layout(twoParts, 2);
    // The second layout stays in a unique_ptr because the factory refuses it. If the factory took
    // it over as well, it would be deleted twice.
    auto second = std::unique_ptr<UScreenKeyBoardLayout>(Layout(onePart, 1));
    Register(6, first);
    Register(6, second.get());
    // A null layout is accepted without effect and doesn't disturb the one for method 6.
    Register(7, nullptr);
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    EXPECT_EQ(keyboard->GetCurrentLayout(), first);
}

TEST_F(KeyboardFactoryTest, AWidgetsTokenClearsTheEchoLineOnce)
{
    MakeFactory(kfGerman, 6);
    // The lParam is the asking widget's token. The answer says whether a visible keyboard is
    // there: 0 without one and 0 again once it is hidden.
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_KEYBOARD_ASKED, 0, 7), 0) << "no keyboard";
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    View()->SetInputText("abc", 3);
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_KEYBOARD_ASKED, 0, 7), 1);
    EXPECT_EQ(Echo(View()), "");
    View()->SetInputText("abc", 3);
    // Only a token that differs from the last one clears the echo line, so a widget that asks
    // again keeps what was typed.
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_KEYBOARD_ASKED, 0, 7), 1);
    EXPECT_EQ(Echo(View()), "abc") << "the same token again";
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_KEYBOARD_ASKED, 0, 8), 1);
    EXPECT_EQ(Echo(View()), "");
    Send(UScreenKeyboardFactory::MSG_HIDE_KEYBOARD);
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_KEYBOARD_ASKED, 0, 9), 0);
}

TEST_F(KeyboardFactoryTest, TheSharedStateReachesTheView)
{
    MakeFactory(kfGerman, 6);
    // The wParam is wider than the fill character: of 0x12A only the low byte 0x2A counts, which
    // is '*'. The lParam switches the intelligent flag.
    Send(UScreenKeyboardFactory::MSG_IME_SETTINGS, 0x12A, 1);
    EXPECT_TRUE(UScreenKeyboardFactory::GetIntelligent());
    EXPECT_EQ(UScreenKeyboardFactory::GetFillChar(), '*') << "the low byte";
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    // The fill character was set before there was a view, so it was kept and handed over when the
    // view was built. The next settings message reaches the existing view at once.
    EXPECT_EQ(View()->GetInputStringText()->GetFillChar(), '*');
    Send(UScreenKeyboardFactory::MSG_IME_SETTINGS, 0, 0);
    EXPECT_EQ(View()->GetInputStringText()->GetFillChar(), 0);
    EXPECT_FALSE(UScreenKeyboardFactory::GetIntelligent());

    UKeyboardEditText edited(nullptr, 0, 0, 0, 100, 30);
    edited.SetCaption("typed");
    edited.SetCaretPosi(2);
    // Text and caret both go over to the view's echo line. The factory also remembers them, which
    // the null message further down relies on.
    Send(UScreenKeyboardFactory::MSG_WIDGET_TEXT_CHANGED, 0, reinterpret_cast<intptr_t>(&edited));
    EXPECT_EQ(Echo(View()), "typed");
    EXPECT_EQ(View()->GetInputStringText()->GetCaretPosi(), 2);
    View()->ClearInput();
    Send(UScreenKeyboardFactory::MSG_WIDGET_TEXT_CHANGED, 0, 0);
    EXPECT_EQ(Echo(View()), "typed") << "without a widget the last text again";
    Send(UScreenKeyboardFactory::MSG_CLEAR_INPUT);
    EXPECT_EQ(Echo(View()), "");

    // Both the view and a key inside it count as part of the keyboard. An edit text outside it and
    // a null pointer don't.
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_IS_KEYBOARD_OBJECT, 0, reinterpret_cast<intptr_t>(View())), 1);
    UScreenKeyboardKey* key = View()->GetKeyboard()->GetKey(UScreenKeyboard::EXIT_KEY);
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_IS_KEYBOARD_OBJECT, 0, reinterpret_cast<intptr_t>(key)), 1);
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_IS_KEYBOARD_OBJECT, 0, reinterpret_cast<intptr_t>(&edited)), 0);
    EXPECT_EQ(Send(UScreenKeyboardFactory::MSG_IS_KEYBOARD_OBJECT, 0, 0), 0);
}

TEST_F(KeyboardFactoryTest, TheImeKeySwitchesByLanguage)
{
    // Rows with posted false expect one synchronous message to the manager with wParam 1. The
    // others expect exactly one posted message with wParam 0, as for Russian and for languages 13
    // and 18.
    const struct
    {
        int language;
        int current;
        short wParam;
        long long target;
        bool posted;
    } cases[] = {
        {kfGerman, 6, 1, 3, false},  {kfGerman, 3, 1, 6, false}, {kfEnglish, 3, 1, 3, false},
        {20, 0, 1, 0, false},        {kfRussian, 4, 0, 0, true}, {13, 1, 0, 0, true},
        {18, 19, 0, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.current));
        MakeFactory(c.language, c.current);
        Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
        // Showing the keyboard already talks to the manager. Its records and the queue are emptied
        // so that only the switch is counted.
        manager->m_Received.clear();
        manager->m_WParams.clear();
        keyboardtest::TakePosted();
        Send(UScreenKeyboardFactory::MSG_SWITCH_IME);
        const std::vector<keyboardtest::PostedMail> posted = keyboardtest::TakePosted();
        if (c.posted)
        {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].receiver, keyboardtest::kImeManagerId);
            EXPECT_EQ(posted[0].message, 0x1001021);
            EXPECT_EQ(posted[0].wParam, 0);
            // Nothing delivers the posted message in this test, so the manager must not have seen
            // it yet.
            EXPECT_EQ(manager->Count(0x1001021), 0);
        }
        else
        {
            EXPECT_TRUE(posted.empty());
            ASSERT_EQ(manager->Count(0x1001021), 1);
            EXPECT_EQ(manager->m_WParams.back(), c.wParam);
        }
        keyboard.reset();
    }
    // A language outside the known ones: reported, and the method stays.
    UScreenKeyboardFactory::ResetForTesting();
    // The loop left its last method in the static state, hence the reset before this factory. The
    // switch and the show together report two failed assertions, and the plain view still comes
    // up.
    MakeFactory(0, 0);
    Send(UScreenKeyboardFactory::MSG_SWITCH_IME);
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    EXPECT_NE(dynamic_cast<UScreenKeyboardDumbView*>(View()), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
}

TEST_F(KeyboardFactoryTest, ASwitchAnnouncedBringsTheNewView)
{
    MakeFactory(kfGerman, 6);
    Send(UScreenKeyboardFactory::PUB_IME_SWITCHED);
    EXPECT_EQ(View(), nullptr) << "nothing without a view";
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    UScreenKeyboardView* german = View();
    // The announcement makes the factory ask the manager again. The answer is still 6, so the view
    // object stays, and with it what was typed.
    Send(UScreenKeyboardFactory::PUB_IME_SWITCHED);
    EXPECT_EQ(View(), german) << "the same method keeps the view";
    // The answer is changed before the announcement, because the factory learns the new method
    // only by asking.
    manager->Answer(UScreenKeyboardFactory::MSG_GET_IME_METHOD, 4);
    Send(UScreenKeyboardFactory::PUB_IME_SWITCHED);
    EXPECT_NE(dynamic_cast<UScreenKeyboardRussianView*>(View()), nullptr);
    EXPECT_EQ(UScreenKeyboardFactory::GetImeMethod(), 4);
    keyboard.reset();

    // English ignores switches.
    MakeFactory(kfEnglish, 3);
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    UScreenKeyboardView* english = View();
    manager->Answer(UScreenKeyboardFactory::MSG_GET_IME_METHOD, 4);
    // Even with the manager now answering 4, the English view is the same object as before.
    Send(UScreenKeyboardFactory::PUB_IME_SWITCHED);
    EXPECT_EQ(View(), english);
}

TEST_F(KeyboardFactoryTest, TheExitButtonOfThePanelClosesTheKeyboard)
{
    MakeFactory(kfGerman, 6);
    Register(6, Layout(twoParts, 2));
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    UKeyBoardPanel* panel = keyboard->GetPanel();
    UButton* exit = panel->GetExitButton();
    ASSERT_NE(exit, nullptr);
    // 1462 + 100 = 1562, which leaves 10 to the panel's right edge at 1572.
    EXPECT_EQ(RelX(exit, panel), 1462);
    EXPECT_EQ(exit->GetWidth(), 100);
    ASSERT_EQ(panel->GetGapLines().size(), 5u);
    EXPECT_EQ(RelX(panel->GetGapLines()[4], panel), 1308);
    // The first line lies at 976, which is 14 above the footer buttons at 990.
    EXPECT_EQ(RelY(panel->GetGapLines()[0], panel), 976);
    keyboardtest::TakePosted();
    UChildMessage mail{exit->GetId(), UKeyBoardPanel::MAIL_BUTTON_CLICKED, 0, 0, 0};
    // The panel gets the button's click as a child message, built by hand here. It only posts to
    // the factory's id, so the panel isn't deleted while its own handler is still running.
    panel->HandleChildMessage(&mail);
    const std::vector<keyboardtest::PostedMail> posted = keyboardtest::TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].receiver, 0x1001050);
    EXPECT_EQ(posted[0].message, 0x1001190);
}

// --- the user-defined keyboard ---------------------------------------------------------------

TEST_F(KeyboardFactoryTest, TheLastUserDefinedKeyboardIsTheRegisteredOne)
{
    MakeFactory(kfGerman, 6);
    users.push_back(std::make_unique<KfUserDef>(TouchAppLayer(), 0, 0, 0, 400, 200));
    EXPECT_EQ(UScreenKeyboardFactory::GetRegisteredKeyboard(), users[0].get());
    users.push_back(std::make_unique<KfUserDef>(TouchAppLayer(), 0, 0, 0, 400, 200));
    EXPECT_EQ(UScreenKeyboardFactory::GetRegisteredKeyboard(), users[1].get());
    // The older keyboard was already replaced as the registered one. Its destruction must leave
    // the registration of the newer one alone.
    users[0].reset();
    EXPECT_EQ(UScreenKeyboardFactory::GetRegisteredKeyboard(), users[1].get()) << "not the registered one";

    // The factory hands its messages on and takes the keyboard's method.
    KfUserDef& user = *users[1];
    // This layout has four keys and no part records. The keyboard is itself the parent of its
    // view, so no panel needs placing.
    user.RegKeyBoardLayout(6, new UScreenKeyBoardLayout(keyRecords.data(), 4));
    user.InitImeMethod();
    ASSERT_NE(user.GetView(), nullptr);
    EXPECT_NE(dynamic_cast<UScreenKeyboardGermanView*>(user.GetView()), nullptr);
    EXPECT_EQ(user.GetView()->Parent(), &user);
    EXPECT_EQ(UScreenKeyboardFactory::GetImeMethod(), 6);
    // The factory has no view of its own here. The fill character can reach the user-defined
    // keyboard only by being handed on.
    Send(UScreenKeyboardFactory::MSG_IME_SETTINGS, '#', 0);
    EXPECT_EQ(user.GetView()->GetInputStringText()->GetFillChar(), '#');
    user.GetView()->SetInputText("abc", 1);
    // The same message with a null widget acts differently here: the factory's own view would get
    // the last text back.
    Send(UScreenKeyboardFactory::MSG_WIDGET_TEXT_CHANGED, 0, 0);
    EXPECT_EQ(Echo(user.GetView()), "") << "no widget clears the keyboard's echo line";

    users[1].reset();
    EXPECT_EQ(UScreenKeyboardFactory::GetRegisteredKeyboard(), nullptr);
    // The registration is cleared, so this message must not reach the deleted keyboard.
    Send(UScreenKeyboardFactory::MSG_IME_SETTINGS, 0, 0);
}

TEST_F(KeyboardFactoryTest, KeysOfTheUserDefinedKeyboardAreEnabledOnlyWithAView)
{
    MakeFactory(kfGerman, 6);
    users.push_back(std::make_unique<KfUserDef>(TouchAppLayer(), 0, 0, 0, 400, 200));
    KfUserDef& user = *users[0];
    // Without a view there is no key to change. The call does nothing, and it doesn't build a view
    // either.
    user.SetEnableKeyboard(UScreenKeyboard::EDIT_TEXT_KEY, false);
    EXPECT_EQ(user.GetView(), nullptr);
    user.SetFillChar('*');
    user.SetIntelligent(true);
    UScreenKeyBoardLayout* first = new UScreenKeyBoardLayout(keyRecords.data(), 4);
    // The refused layout stays owned by the test, as with the factory's own registration.
    auto second = std::make_unique<UScreenKeyBoardLayout>(keyRecords.data(), 2);
    user.RegKeyBoardLayout(0, first);
    user.RegKeyBoardLayout(0, second.get());
    // InitImeMethod wasn't called, so the method is still the one left by the reset, and the view
    // is built with the layout registered for 0.
    user.CreateKeyboardView();
    ASSERT_NE(user.GetView(), nullptr);
    EXPECT_EQ(user.GetCurrentLayout(), first) << "the first layout of a method stays";
    EXPECT_EQ(user.GetView()->GetInputStringText()->GetFillChar(), '*') << "stored before the view";
    EXPECT_EQ(RelX(user.GetView(), &user), 0);
    // A key the layout does not place is made for it.
    user.SetEnableKeyboard(UScreenKeyboard::EDIT_TEXT_KEY, false);
    UScreenKeyboardKey* key = user.GetView()->GetKeyboard()->FindKey(UScreenKeyboard::EDIT_TEXT_KEY);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsDisabled());
    // The key is enabled again in place, so the pointer found above stays valid for the next
    // check.
    user.SetEnableKeyboard(UScreenKeyboard::EDIT_TEXT_KEY, true);
    EXPECT_FALSE(key->IsDisabled());
}

TEST_F(KeyboardFactoryTest, AShownUserDefinedKeyboardTakesOverFromTheFactory)
{
    MakeFactory(kfGerman, 6);
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    ASSERT_NE(View(), nullptr);
    users.push_back(std::make_unique<KfUserDef>(TouchAppLayer(), 0, 0, 0, 150, 100));
    KfUserDef& user = *users[0];
    user.InitImeMethod();
    // Its view leaves part of it bare.
    user.GetView()->SetWidth(50);
    user.Show();
    EXPECT_FALSE(user.GetExposedRegion().IsEmpty());
    manager->Answer(UScreenKeyboardFactory::MSG_GET_IME_METHOD, 4);
    // One announcement does both: the factory drops its own view, since a user-defined keyboard is
    // shown, and hands the switch on to that keyboard.
    Send(UScreenKeyboardFactory::PUB_IME_SWITCHED);
    EXPECT_EQ(View(), nullptr) << "the factory's own view goes";
    EXPECT_NE(dynamic_cast<UScreenKeyboardRussianView*>(user.GetView()), nullptr) << "the switch reached it";
    EXPECT_EQ(UScreenKeyboardFactory::GetImeMethod(), 4);
}

TEST_F(KeyboardFactoryTest, TheUserDefinedKeyboardSwitchesItself)
{
    MakeFactory(kfGerman, 6);
    users.push_back(std::make_unique<KfUserDef>(TouchAppLayer(), 0, 0, 0, 150, 100));
    KfUserDef& user = *users[0];
    user.InitImeMethod();
    manager->m_Received.clear();
    user.SwitchImeMethod();
    // The recorder would still answer 6, so the 3 comes from the keyboard's own switch and not
    // from asking again.
    EXPECT_EQ(user.GetImeMethod(), 3);
    EXPECT_EQ(manager->Count(0x1001021), 1);
    // Method 3 brings the plain view because the intelligent flag is off after the reset in SetUp.
    EXPECT_NE(dynamic_cast<UScreenKeyboardDumbView*>(user.GetView()), nullptr);
    user.SwitchImeMethod();
    EXPECT_EQ(user.GetImeMethod(), 6);
    EXPECT_NE(dynamic_cast<UScreenKeyboardGermanView*>(user.GetView()), nullptr);
}
} // namespace

namespace
{
// The input-method key with the real input-method manager: German turns to
// English and back, and each switch the manager announces brings the view
// of the new method.
TEST_F(KeyboardFactoryTest, TheImeKeySwitchesTheRealManager)
{
    // The recorder stands at the id the real manager needs, so it has to go first. MakeFactory
    // can't be used after this, because it sets its answer on the recorder.
    manager.reset();
    RudevUrudev::SetLocalLanguage(kfGerman);
    // The manager's candidate bar stands on the topmost layer, which the
    // main screen owns.
    new UTopmostLayer;
    UImeManager ime(nullptr);
    // A bare object with no parent is enough to send messages by id.
    UObject host(nullptr, 0);
    host.SendSyncMessage(UAbstractImeManager::Id_ImeManager, UAbstractImeManager::MSG_OPEN_IME, 0, kfGerman);
    // The method is asked from the manager itself, so the checks compare its state with the
    // factory's instead of reading the factory twice.
    const auto method = [&] {
        return host.SendSyncMessage(UAbstractImeManager::Id_ImeManager, UAbstractImeManager::MSG_GET_IME_METHOD, 0,
                                    0);
    };
    ASSERT_EQ(method(), 6);
    keyboard = std::make_unique<UScreenKeyboardFactory>(TouchAppLayer());
    Send(UScreenKeyboardFactory::MSG_SHOW_KEYBOARD);
    ASSERT_NE(dynamic_cast<UScreenKeyboardGermanView*>(View()), nullptr);

    // The switch for German is sent synchronously, so the manager has changed and the new view
    // stands when this returns.
    Send(UScreenKeyboardFactory::MSG_SWITCH_IME);
    EXPECT_EQ(method(), 3);
    EXPECT_EQ(UScreenKeyboardFactory::GetImeMethod(), 3);
    EXPECT_NE(dynamic_cast<UScreenKeyboardDumbView*>(View()), nullptr);
    Send(UScreenKeyboardFactory::MSG_SWITCH_IME);
    EXPECT_EQ(method(), 6);
    EXPECT_NE(dynamic_cast<UScreenKeyboardGermanView*>(View()), nullptr);
    // The manager is a local and is destroyed at the end of this body, before TearDown. The
    // keyboard has to go now, or it would outlive the manager it talks to.
    keyboard.reset();
}
} // namespace
