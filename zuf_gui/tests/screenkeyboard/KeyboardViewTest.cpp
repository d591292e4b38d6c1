// The base view of the on-screen keyboard, through a small language view
// of the tests: its function keys and echo line, the key placement from a
// layout, the modifier keys, what reaches the focus manager, the Caps Lock
// holder and the factory, clear all and the send depth.

#include "KeyboardTestScene.h"

#include "UChildMessage.h"
#include "UImage.h"
#include "UKeyboardEditText.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardCtrl.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using keyboardtest::FocusRecorder;
using keyboardtest::KeyboardScene;

// Four character keys: a, b, é and 1, with AltGr tables.
const uint32_t kvNormal[] = {'a', 'b', 0xA9C3, '1'};
// An entry packs the UTF-8 bytes of its character with the first byte lowest, so 0x89C3 is the
// bytes C3 89, É. Caps Lock changes the letters and leaves the digit key at 1.
const uint32_t kvCaps[] = {'A', 'B', 0x89C3, '1'};
const uint32_t kvShift[] = {'A', 'B', 0x89C3, '!'};
// Caps Lock and Shift cancel out on the letters but not on the last key, which still gives its
// shifted character.
const uint32_t kvCapsShift[] = {'a', 'b', 0xA9C3, '!'};
// A 0 entry is a key without a character in this state: AltGr with the b key types nothing, and
// AltGr stays selected. The third entry has three bytes, E2 82 AC, which is €.
const uint32_t kvAltGr[] = {0xA4C3, 0, 0xAC82E2, 0xB9C2};
const uint32_t kvCapsAltGr[] = {0x84C3, 0, 0xAC82E2, 0xB9C2};

// The smallest concrete view: it supplies six four-entry tables and leaves everything else to the
// base view. The tables share one key order, so entry i of each belongs to the same key.
class KvView : public UScreenKeyboardView
{
public:
    KvView(UObject* parent, UScreenKeyBoardLayout* layout) : UScreenKeyboardView(parent, layout)
    {
        // Each table goes with its own entry count, in the order normal, Caps Lock, Shift, both,
        // AltGr, Caps Lock with AltGr.
        SetKeyboardCtrl(new UScreenKeyboardCtrl(kvNormal, 4, kvCaps, 4, kvShift, 4, kvCapsShift, 4, kvAltGr, 4,
                                                kvCapsAltGr, 4));
        UpdateKeyboardState();
        CreateKeys();
        RefreshKeyCaptions();
        SetImeIcon();
    }
    // The keys take their codes from the normal table. A key is therefore looked up by its
    // unshifted code in every state: Key('a') is still the right call when its caption reads A.
    void CreateKeys() override { PlaceKeys(kvNormal, 4); }
    void SetImeIcon() override { SetImeKeyIcon("TouchPanel_Qwerty_InputButton_EN"); }
};

class KeyboardViewTest : public KeyboardScene
{
protected:
    // The base set-up runs first because it creates the recorders that a view talks to as soon as
    // it is constructed. A record is key byte, x, y, width, height. Key byte 0 means the next
    // character of the table, so the order of those records matters; any other byte names a
    // function key.
    void SetUp() override
    {
        KeyboardScene::SetUp();
        // The character keys, then Shift, AltGr, Enter, Caps Lock and clear all.
        records = {{0, 10, 200, 60, 50},  {0, 80, 200, 60, 50},  {0, 150, 200, 60, 50}, {0, 220, 200, 60, 50},
                   {4, 10, 260, 90, 50},  {6, 110, 260, 60, 50}, {13, 180, 260, 90, 50}, {1, 280, 260, 90, 50},
                   {152, 380, 260, 60, 50}};
        layout = std::make_unique<UScreenKeyBoardLayout>(records.data(), static_cast<int>(records.size()));
    }
    // The view goes first, while the recorders it may still address exist. The mailbox is shared
    // by the whole program, so it is emptied afterwards to keep leftover mail out of the next
    // test.
    void TearDown() override
    {
        view.reset();
        keyboardtest::TakePosted();
        KeyboardScene::TearDown();
    }

    // Drops what the view sent while it was being made and shown, so a test sees only the results
    // of its own actions. On a second call the new view is constructed before the old one is
    // destroyed, so both exist for a moment.
    KvView& MakeView(UScreenKeyBoardLayout* with = nullptr)
    {
        view = std::make_unique<KvView>(TouchAppLayer(), with != nullptr ? with : layout.get());
        view->Show();
        focus->sent.clear();
        caps->m_Received.clear();
        return *view;
    }
    UScreenKeyboardKey* Key(unsigned long code) { return view->GetKeyboard()->GetKey(code); }
    // A click of the key as its release mails it.
    void Click(unsigned long code)
    {
        // The mail carries only the id of the key, and the view finds the child from it. The
        // handler is called directly, so the effects can be checked as soon as Click returns.
        UChildMessage mail{Key(code)->GetId(), UScreenKeyboardView::MAIL_BUTTON_CLICKED, 0, 0, 0};
        view->HandleChildMessage(&mail);
    }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        // A key may have no caption pointer, and a std::string must not be built from null, so
        // such a key counts as blank.
        for (UScreenKeyboardKey* key : view->GetCharKeys())
            captions.emplace_back(key->GetCaption() != nullptr ? key->GetCaption() : "");
        return captions;
    }
    std::string Echo()
    {
        const char* text = view->GetInputStringText()->GetInputText();
        return text != nullptr ? text : "";
    }

    std::vector<ScreenKeyBoardLayout> records;
    std::unique_ptr<UScreenKeyBoardLayout> layout;
    std::unique_ptr<KvView> view;
};

TEST_F(KeyboardViewTest, TheViewStandsOnTheTouchScreenWithItsFunctionKeys)
{
    MakeView();
    EXPECT_EQ(view->GetWidth(), kSecondW);
    EXPECT_EQ(view->GetHeight(), kSecondH);
    EXPECT_EQ(view->GetKeyboard()->GetKeyCount(), 17 + 4) << "the base view's function keys and the four characters";
    // The check accepts 20 codes although the view creates 17 function keys, so a code can count
    // as a function key without having a key of its own.
    for (unsigned long code : {152ul, 2ul, 7ul, 10ul, 12ul, 8ul, 9ul, 1ul, 13ul, 4ul, 5ul, 3ul, 6ul, 32ul, 127ul,
                               147ul, 153ul, 144ul, 145ul, 11ul})
        EXPECT_TRUE(view->IsFunctionKey(code)) << code;
    EXPECT_STREQ(Key(6)->GetCaption(), "Alt Gr");
    EXPECT_STREQ(Key(127)->GetCaption(), "Del");
    EXPECT_TRUE(Key(152)->IsDisabled()) << "clear all waits for text";
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "\xC3\xA9", "1"}));
    UScreenKeyboardKey* a = view->GetCharKeys()[0];
    // Widget positions are absolute while layout records are relative to the view, hence the
    // subtraction.
    EXPECT_EQ(a->GetPosi()->GetX() - view->GetPosi()->GetX(), 10);
    EXPECT_EQ(a->GetPosi()->GetY() - view->GetPosi()->GetY(), 200);
    EXPECT_EQ(a->GetWidth(), 60);
    EXPECT_EQ(Key(9)->GetWidth(), 0) << "a function key the layout does not name";
    EXPECT_TRUE(asserts.Reported().empty());
}

TEST_F(KeyboardViewTest, FunctionKeysWearTheirIconsByState)
{
    keyboardtest::IconFolder icons;
    const char* const suffixes[] = {"_Normal", "_Normal_Press", "_Activated", "_Activated_Press", "_Invalid"};
    // The length of the suffix is built into the width, so a picture's width tells which file was
    // taken: _Normal gives 17, _Activated_Press gives 26.
    for (const char* suffix : suffixes)
        icons.Add(std::string("TouchPanel_Qwerty_ButtonIcon_Tab") + suffix, 10 + static_cast<int>(std::strlen(suffix)),
                  10);
    for (const char* suffix : {"_Normal", "_Invalid", "_Normal_Press"})
    {
        icons.Add(std::string("TouchPanel_Qwerty_InputButton_EN") + suffix, 12, 12);
        icons.Add(std::string("TouchPanel_Qwerty_ButtonIcon_ESC") + suffix, 16, 16);
    }
    MakeView();
    const struct
    {
        unsigned long code;
        UWidget::UWidgetState state;
        int width;
    } cases[] = {
        {9, UWidget::STATE_NORMAL, 10 + 7},       {9, UWidget::STATE_SINK, 10 + 13},
        {9, UWidget::STATE_SELECTED, 10 + 10},    {9, UWidget::STATE_SINK_SELECTED, 10 + 16},
        {9, UWidget::STATE_DISABLE, 10 + 8},      {3, UWidget::STATE_NORMAL, 12},
        {3, UWidget::STATE_DISABLE, 12},          {11, UWidget::STATE_SINK, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.state));
        const UImage* image = Key(c.code)->GetImage(c.state);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), c.width);
    }
    // The qualified name calls the UTouchPadButton version itself, without virtual dispatch.
    EXPECT_EQ(Key(11)->UTouchPadButton::GetIconStartPos(), UPoint(36, -1)) << "the exit key's icon sits left";
    EXPECT_STREQ(Key(11)->GetOwnPasteImgName(UWidget::STATE_NORMAL), "TouchPanel_Button1_Normal");
    EXPECT_STREQ(Key(2)->GetOwnPasteImgName(UWidget::STATE_SINK), "TouchPanel_Button1_Normal_Press");
    EXPECT_STREQ(Key(9)->GetOwnPasteImgName(UWidget::STATE_SELECTED), "TouchPanel_Button_Activated");
}

TEST_F(KeyboardViewTest, TheEchoLineTakesThePartRecordWhenThereIsOne)
{
    // Two part records are not enough to move the echo line, which keeps its built-in place and
    // size. The record at index 2 is the one that counts.
    ScreenKeyBoardLayout twoParts[2] = {{0, 0, 0, 800, 300}, {0, 0, 0, 900, 400}};
    UScreenKeyBoardLayout withTwo(records.data(), static_cast<int>(records.size()), twoParts, 2);
    MakeView(&withTwo);
    UKeyboardEditText* echo = view->GetInputStringText();
    EXPECT_EQ(echo->GetPosi()->GetX() - view->GetPosi()->GetX(), 7);
    EXPECT_EQ(echo->GetPosi()->GetY() - view->GetPosi()->GetY(), 58);
    EXPECT_EQ(echo->GetWidth(), 1478);
    EXPECT_EQ(echo->GetHeight(), 134);
    EXPECT_TRUE(echo->GetTextDisplay());

    // The third record puts the line at 30, 40 with a size of 500 by 60, and its key byte 1 turns
    // the text display off.
    ScreenKeyBoardLayout threeParts[3] = {{0, 0, 0, 800, 300}, {0, 0, 0, 900, 400}, {1, 30, 40, 500, 60}};
    UScreenKeyBoardLayout withThree(records.data(), static_cast<int>(records.size()), threeParts, 3);
    MakeView(&withThree);
    echo = view->GetInputStringText();
    EXPECT_EQ(echo->GetPosi()->GetX() - view->GetPosi()->GetX(), 30);
    EXPECT_EQ(echo->GetPosi()->GetY() - view->GetPosi()->GetY(), 40);
    EXPECT_EQ(echo->GetWidth(), 500);
    EXPECT_EQ(echo->GetHeight(), 60);
    EXPECT_FALSE(echo->GetTextDisplay()) << "a key byte other than 0 hides the text";
}

TEST_F(KeyboardViewTest, CharactersReachTheFocusedWidget)
{
    MakeView();
    // A typed character uses up Shift or AltGr, but Enter does not: Shift then Enter sends 13,
    // empties the echo line and leaves Shift selected. Keys that are blank in the current state
    // send nothing and keep the modifiers too. Backspace is sent as 8 and also takes the last
    // character off the echo line, so 1 then Backspace leaves it empty.
    const struct
    {
        std::vector<unsigned long> clicks;
        std::string typed;
        bool shiftAfter;
        std::string echo;
    } cases[] = {
        {{'a'}, "a", false, "a"},
        {{4, 'a'}, "A", false, "A"},
        {{4, 13}, "<13>", true, ""},
        {{4, 0xA9C3}, "\xC3\x89", false, "\xC3\x89"},
        {{0xA9C3}, "\xC3\xA9", false, "\xC3\xA9"},
        {{6, 0xA9C3}, "\xE2\x82\xAC", false, "\xE2\x82\xAC"},
        {{6, 'b'}, "", true, ""},
        {{4, 6, 'a', '1'}, "", true, ""},
        {{'1', 8}, "1<8>", false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        view->ClearInput();
        focus->sent.clear();
        for (unsigned long code : c.clicks)
            Click(code);
        EXPECT_EQ(focus->Typed(), c.typed);
        EXPECT_EQ(Echo(), c.echo);
        EXPECT_EQ(view->IsShiftSelected() || view->IsAltGrSelected(), c.shiftAfter);
        // Some cases end with a modifier still selected, which would change the table the next
        // case types from.
        view->ReleaseShift();
        view->ReleaseAltGr();
    }
    // ASCII as key characters, others as input strings.
    view->ClearInput();
    focus->sent.clear();
    Click('a');
    Click(0xA9C3);
    ASSERT_EQ(focus->sent.size(), 2u);
    EXPECT_EQ(focus->sent[0].message, keyboardtest::kKeyCharMsg);
    EXPECT_EQ(focus->sent[0].lParam, 'a');
    EXPECT_EQ(focus->sent[1].message, keyboardtest::kInputStringMsg);
    EXPECT_EQ(focus->sent[1].wParam, 0);
}

TEST_F(KeyboardViewTest, ShiftWithAltGrBlanksTheKeys)
{
    MakeView();
    Click(4);
    Click(6);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"", "", "", ""}));
    Click('a');
    EXPECT_TRUE(focus->sent.empty());
    // The click on the blank key released nothing, so a second AltGr click only takes AltGr away
    // and the Shift captions come back.
    Click(6);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "B", "\xC3\x89", "!"}));
    EXPECT_TRUE(Key(5)->IsSelected()) << "both Shift keys go together";
}

TEST_F(KeyboardViewTest, CapsLockGoesToAndComesFromTheHolder)
{
    MakeView();
    Click(1);
    ASSERT_EQ(caps->m_Received.size(), 1u);
    EXPECT_EQ(caps->m_Received[0].message, keyboardtest::kCapsMsg);
    EXPECT_EQ(caps->m_Received[0].wParam, 4);
    EXPECT_EQ(caps->m_Received[0].lParam, 1);
    EXPECT_EQ(Captions()[0], "A");
    Click(1);
    EXPECT_EQ(caps->m_Received.back().lParam, 0);

    // From here the change comes from outside, as a message to the view: it must update the key
    // and the captions without reporting to the holder again, so the count stays at the two
    // clicks.
    UMessage on = WidgetMessages::Make(UScreenKeyboardView::PUB_CAPS_LOCK_CHANGED, 1, 0);
    view->HandleSyncMessage(&on);
    EXPECT_TRUE(Key(1)->IsSelected());
    EXPECT_EQ(Captions()[0], "A");
    // The same state again changes nothing: the caption stays as set here.
    Key('a')->SetCaption("mark");
    view->HandleSyncMessage(&on);
    EXPECT_EQ(Captions()[0], "mark");
    UMessage off = WidgetMessages::Make(UScreenKeyboardView::PUB_CAPS_LOCK_CHANGED, 0, 0);
    view->HandleSyncMessage(&off);
    EXPECT_FALSE(Key(1)->IsSelected());
    EXPECT_EQ(Captions()[0], "a");
    EXPECT_EQ(caps->m_Received.size(), 2u) << "a change from outside is not sent back";
}

TEST_F(KeyboardViewTest, TheViewAsksTheHolderForCapsLockAtItsStart)
{
    // The answer has to be set before the view is made, because the question is asked during
    // construction.
    caps->m_Answer = 1;
    MakeView();
    EXPECT_TRUE(Key(1)->IsSelected());
    EXPECT_EQ(Captions()[0], "A");
    caps->m_Answer = 0;
    focus->sent.clear();
    view.reset();
    // Built directly, since MakeView would wipe the record of the question that is checked next.
    auto fresh = std::make_unique<KvView>(TouchAppLayer(), layout.get());
    ASSERT_FALSE(caps->m_Received.empty());
    EXPECT_EQ(caps->m_Received.back().wParam, 9);
    EXPECT_FALSE(fresh->GetKeyboard()->GetKey(1)->IsSelected());
}

TEST_F(KeyboardViewTest, ClearAllSendsTheEchoLinesLength)
{
    MakeView();
    Click('a');
    Click(0xA9C3);
    EXPECT_FALSE(Key(152)->IsDisabled());
    focus->sent.clear();
    Click(152);
    ASSERT_EQ(focus->sent.size(), 1u);
    EXPECT_EQ(focus->sent[0].message, keyboardtest::kKeyCharMsg);
    // The length is in bytes, not characters: a is one byte and é two, which makes 3. It is taken
    // before the echo line is emptied.
    EXPECT_EQ(focus->sent[0].wParam, 3);
    EXPECT_EQ(focus->sent[0].lParam, 152);
    EXPECT_EQ(Echo(), "");
    EXPECT_TRUE(Key(152)->IsDisabled());

    view->SetInputText("xyz", 3);
    EXPECT_FALSE(Key(152)->IsDisabled());
    // With the line disabled the key still sends its message, but with length 0, and the text
    // stays.
    view->GetInputStringText()->SetEnable(false);
    focus->sent.clear();
    Click(152);
    ASSERT_EQ(focus->sent.size(), 1u);
    EXPECT_EQ(focus->sent[0].wParam, 0) << "a disabled echo line has nothing to clear";
    EXPECT_EQ(Echo(), "xyz");
}

TEST_F(KeyboardViewTest, TheExitAndSwitchKeysPostToTheFactory)
{
    MakeView();
    touchtest::PublishRecorder published({UScreenKeyboardView::PUB_TOUCHPAD_OK});
    // Empties the mailbox of anything posted while the view was made, so the indexes below start
    // at the first click.
    keyboardtest::TakePosted();
    Click(2);
    Click(3);
    Click(11);
    const std::vector<keyboardtest::PostedMail> posted = keyboardtest::TakePosted();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].receiver, keyboardtest::kFactoryId);
    EXPECT_EQ(posted[0].message, 0x1001190);
    EXPECT_EQ(posted[1].receiver, keyboardtest::kFactoryId);
    EXPECT_EQ(posted[1].message, 0x1001021);
    // Not all of this mail goes to the factory: the last message is addressed to receiver -10.
    EXPECT_EQ(posted[2].receiver, -10);
    EXPECT_EQ(posted[2].message, 0x1000061);
    EXPECT_EQ(posted[2].wParam, 0);
    ASSERT_EQ(published.published.size(), 1u);
    EXPECT_EQ(published.published[0].wParam, 1);
    EXPECT_TRUE(focus->sent.empty());
}

TEST_F(KeyboardViewTest, TheViewIsSendingOnlyInsideItsSends)
{
    MakeView();
    std::vector<bool> sending;
    // The recorder calls this while the view's send is still in progress, which is the only moment
    // IsSending can be seen as true.
    focus->onMessage = [&](const UMessage&) { sending.push_back(view->IsSending()); };
    caps->m_Answer = 0;
    Click('a');
    Click(0xA9C3);
    Click(152);
    EXPECT_EQ(sending, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(view->IsSending());
    // The callback refers to a local vector, so it is removed before that vector goes out of
    // scope; the view and the recorder live on until TearDown.
    focus->onMessage = nullptr;
}

TEST_F(KeyboardViewTest, InputEndedClearsTheEchoLine)
{
    MakeView();
    Click('b');
    EXPECT_EQ(Echo(), "b");
    UMessage ended = WidgetMessages::Make(UScreenKeyboardView::PUB_INPUT_ENDED, 0, 0);
    view->HandleSyncMessage(&ended);
    EXPECT_EQ(Echo(), "");
    EXPECT_TRUE(Key(152)->IsDisabled());
}

// A layout with more character records than the table has entries: the
// records past the table's end place no key.
TEST_F(KeyboardViewTest, RecordsBeyondTheTablePlaceNothing)
{
    // Six character records now face a table of four entries. The extras sit before the function
    // keys, so the test also shows that a record without an entry does not stop the ones after it.
    records.insert(records.begin() + 4, {{0, 300, 200, 60, 50}, {0, 370, 200, 60, 50}});
    UScreenKeyBoardLayout longer(records.data(), static_cast<int>(records.size()));
    MakeView(&longer);
    EXPECT_EQ(view->GetCharKeys().size(), 4u);
    EXPECT_EQ(view->GetKeyboard()->GetKeyCount(), 21) << "no key for the records without an entry";
    // One assertion is recorded for each of the two surplus records.
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "j < printing_size"), 2);
    EXPECT_EQ(Key(152)->GetPosi()->GetX() - view->GetPosi()->GetX(), 380) << "the records after still count";
}

TEST_F(KeyboardViewTest, WithoutALayoutThereAreNoCharacterKeys)
{
    // Built directly, because MakeView replaces a null layout with the fixture's own.
    view = std::make_unique<KvView>(TouchAppLayer(), nullptr);
    EXPECT_TRUE(view->GetCharKeys().empty());
    EXPECT_EQ(view->GetKeyboard()->GetKeyCount(), 17);
}

TEST_F(KeyboardViewTest, APressOfAKeyMailsTheView)
{
    MakeView();
    UScreenKeyboardKey* a = Key('a');
    // A point 5 pixels inside the key in both directions, so that press and release both land on
    // it.
    const short x = static_cast<short>(a->GetPosi()->GetX() + 5);
    const short y = static_cast<short>(a->GetPosi()->GetY() + 5);
    UMessage down = WidgetMessages::Make(0x1001035, 0, MakeMouseLParam(x, y));
    UMessage up = WidgetMessages::Make(0x1001036, 0, MakeMouseLParam(x, y));
    a->MouseLBDown(&down);
    a->MouseLBUp(&up);
    UMessage idle{};
    // The release only leaves mail for the view, which picks it up when it next handles a message;
    // an empty message is enough to trigger that.
    view->HandleMessage(&idle);
    EXPECT_EQ(focus->Typed(), "a");
}

TEST_F(KeyboardViewTest, AClickOfNoChildIsReported)
{
    MakeView();
    // No child has this id, so the lookup fails: the assertion is recorded and nothing is typed.
    UChildMessage mail{0x7654, UScreenKeyboardView::MAIL_BUTTON_CLICKED, 0, 0, 0};
    view->HandleChildMessage(&mail);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"child&&obj"});
    EXPECT_TRUE(focus->sent.empty());
    view->OnKeyPressed(nullptr);
    EXPECT_EQ(asserts.Reported().back(), "button");
    // The echo line is a valid widget but not a keyboard key, so it is ignored.
    view->OnKeyPressed(view->GetInputStringText());
    EXPECT_TRUE(focus->sent.empty()) << "only keyboard keys type";
}
} // namespace
