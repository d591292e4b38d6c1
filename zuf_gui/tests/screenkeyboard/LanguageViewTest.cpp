// The plain, Italian, Polish, Russian and ISO 8859 keyboard views on a
// full layout of 47 character keys: the tables each view types with, its
// AltGr and input-method keys, and the dead keys of the ISO 8859 views as
// event tables (accent, next key, what the focused widget gets).

#include "KeyboardTestScene.h"

#include "UChildMessage.h"
#include "UKeyboardEditText.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardCzechView.h"
#include "UScreenKeyboardDanishView.h"
#include "UScreenKeyboardDumbView.h"
#include "UScreenKeyboardFinnishView.h"
#include "UScreenKeyboardFrenchView.h"
#include "UScreenKeyboardGermanView.h"
#include "UScreenKeyboardHungarianView.h"
#include "UScreenKeyboardIcelandicView.h"
#include "UScreenKeyboardItalianView.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardNorwegianView.h"
#include "UScreenKeyboardPolishView.h"
#include "UScreenKeyboardPortugueseView.h"
#include "UScreenKeyboardRussianView.h"
#include "UScreenKeyboardSerbianView.h"
#include "UScreenKeyboardSpanishView.h"
#include "UScreenKeyboardSwidishView.h"
#include "UScreenKeyboardTables.h"
#include "UScreenKeyboardTurkishView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using keyboardtest::KeyboardScene;
using Tables = UScreenKeyboardTables;

using MakeLanguageView = std::function<UScreenKeyboardView*(UObject*, UScreenKeyBoardLayout*)>;
template <class View>
MakeLanguageView LvMaker()
{
    return [](UObject* parent, UScreenKeyBoardLayout* layout) { return new View(parent, layout); };
}

// The German view with one more dead key its family does not know.
class LvStrayDeadKeyView : public UScreenKeyboardGermanView
{
public:
    using UScreenKeyboardGermanView::UScreenKeyboardGermanView;
    bool IsDeadKey(uint32_t code) override { return code == '#' || UScreenKeyboardGermanView::IsDeadKey(code); }
};

class LanguageViewTest : public KeyboardScene
{
protected:
    void SetUp() override
    {
        KeyboardScene::SetUp();
        // The 47 character keys in rows, then Shift, AltGr, Caps Lock, Space,
        // Enter, Backspace and the input-method key.
        for (int i = 0; i < Tables::KEY_COUNT; ++i)
            records.push_back({0, 10 + 30 * (i % 13), 10 + 40 * (i / 13), 28, 38});
        for (uint8_t code : {4, 5, 6, 1, 32, 13, 8, 3})
            records.push_back({code, 10 + 30 * code, 200, 28, 38});
        layout = std::make_unique<UScreenKeyBoardLayout>(records.data(), static_cast<int>(records.size()));
    }
    void TearDown() override
    {
        view.reset();
        keyboardtest::TakePosted();
        KeyboardScene::TearDown();
    }

    UScreenKeyboardView& Make(const MakeLanguageView& make)
    {
        view.reset(make(TouchAppLayer(), layout.get()));
        focus->sent.clear();
        return *view;
    }
    UScreenKeyboardKey* Key(unsigned long code) { return view->GetKeyboard()->GetKey(code); }
    // The character key at a table position, or a function key by code.
    void Click(UScreenKeyboardKey* key)
    {
        UChildMessage mail{key->GetId(), UScreenKeyboardView::MAIL_BUTTON_CLICKED, 0, 0, 0};
        view->HandleChildMessage(&mail);
    }
    void ClickAt(int position) { Click(view->GetCharKeys().at(position)); }
    void ClickCode(unsigned long code) { Click(Key(code)); }
    std::string Echo()
    {
        const char* text = view->GetInputStringText()->GetInputText();
        return text != nullptr ? text : "";
    }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        for (UScreenKeyboardKey* key : view->GetCharKeys())
            captions.emplace_back(key->GetCaption() != nullptr ? key->GetCaption() : "");
        return captions;
    }

    std::vector<ScreenKeyBoardLayout> records;
    std::unique_ptr<UScreenKeyBoardLayout> layout;
    std::unique_ptr<UScreenKeyboardView> view;
};

// The text of a table entry as a caption shows it.
std::string LvText(uint32_t code)
{
    std::string text;
    for (int i = 0; i < 4 && (code >> (8 * i)) != 0; ++i)
        text += static_cast<char>((code >> (8 * i)) & 0xFF);
    return text;
}

struct LvViewCase
{
    const char* name;
    MakeLanguageView make;
    int tables;
    int language; // the program's language while the view is made
    const char* icon;
    bool altGr;
};

const std::vector<LvViewCase>& LvViews()
{
    static const std::vector<LvViewCase> views = {
        {"plain", LvMaker<UScreenKeyboardDumbView>(), Tables::US, 13, "TouchPanel_Qwerty_InputButton_EN", false},
        {"Italian", LvMaker<UScreenKeyboardItalianView>(), Tables::ITALIAN, 5, "TouchPanel_Qwerty_InputButton_Italian",
         true},
        {"Polish", LvMaker<UScreenKeyboardPolishView>(), Tables::POLISH, 8, "TouchPanel_Qwerty_InputButton_Polish",
         true},
        {"Russian", LvMaker<UScreenKeyboardRussianView>(), Tables::RUSSIAN, 7, "TouchPanel_Qwerty_InputButton_Russian",
         false},
        {"French", LvMaker<UScreenKeyboardFrenchView>(), Tables::FRENCH, 2, "TouchPanel_Qwerty_InputButton_French",
         true},
        {"German", LvMaker<UScreenKeyboardGermanView>(), Tables::GERMAN, 3, "TouchPanel_Qwerty_InputButton_German",
         true},
        {"Spanish", LvMaker<UScreenKeyboardSpanishView>(), Tables::SPANISH, 4, "TouchPanel_Qwerty_InputButton_Spanish",
         true},
        {"Portuguese", LvMaker<UScreenKeyboardPortugueseView>(), Tables::PORTUGUESE, 6,
         "TouchPanel_Qwerty_InputButton_Portuguese", true},
        {"Czech", LvMaker<UScreenKeyboardCzechView>(), Tables::CZECH, 9, "TouchPanel_Qwerty_InputButton_Czech", true},
        {"Turkish", LvMaker<UScreenKeyboardTurkishView>(), Tables::TURKISH, 10, "TouchPanel_Qwerty_InputButton_Turkish",
         true},
        {"Finnish", LvMaker<UScreenKeyboardFinnishView>(), Tables::FINNISH, 11, "TouchPanel_Qwerty_InputButton_Finnish",
         true},
        {"Danish", LvMaker<UScreenKeyboardDanishView>(), Tables::DANISH, 12, "TouchPanel_Qwerty_InputButton_Danish",
         true},
        {"Icelandic", LvMaker<UScreenKeyboardIcelandicView>(), Tables::ICELANDIC, 14,
         "TouchPanel_Qwerty_InputButton_Icelandic", true},
        {"Norwegian", LvMaker<UScreenKeyboardNorwegianView>(), Tables::NORWEGIAN, 15,
         "TouchPanel_Qwerty_InputButton_Norwegian", true},
        {"Swedish", LvMaker<UScreenKeyboardSwidishView>(), Tables::SWEDISH, 16, "TouchPanel_Qwerty_InputButton_Swedish",
         true},
        {"Hungarian", LvMaker<UScreenKeyboardHungarianView>(), Tables::HUNGARIAN, 17,
         "TouchPanel_Qwerty_InputButton_Hungarian", true},
        {"Serbian", LvMaker<UScreenKeyboardSerbianView>(), Tables::SERBIAN, 18, "TouchPanel_Qwerty_InputButton_Serbian",
         true},
    };
    return views;
}

TEST_F(LanguageViewTest, EachViewTypesWithItsTablesAndShowsItsIcon)
{
    keyboardtest::IconFolder icons;
    for (const LvViewCase& c : LvViews())
    {
        SCOPED_TRACE(c.name);
        const UImage* icon = icons.Add(std::string(c.icon) + "_Normal", 20, 10);
        RudevUrudev::SetLocalLanguage(c.language);
        Make(c.make);
        ASSERT_EQ(view->GetCharKeys().size(), static_cast<size_t>(Tables::KEY_COUNT));
        EXPECT_EQ(Key(3)->GetImage(UWidget::STATE_NORMAL), icon);
        EXPECT_EQ(!Key(6)->IsDisabled(), c.altGr);
        EXPECT_FALSE(Key(3)->IsDisabled());
        // Every state's captions are the table's characters.
        const struct
        {
            std::vector<unsigned long> modifiers;
            int state;
        } states[] = {{{}, 0}, {{1}, 1}, {{4}, 2}, {{1, 4}, 3}, {{6}, 4}, {{1, 6}, 5}};
        for (const auto& s : states)
        {
            if (!c.altGr && s.state >= 4)
                continue;
            for (unsigned long modifier : s.modifiers)
                ClickCode(modifier);
            const uint32_t* table = Tables::GetTable(c.tables, s.state);
            for (int key = 0; key < Tables::KEY_COUNT; ++key)
            {
                const uint32_t value = table != nullptr ? table[key] : 0;
                // The Serbian view shows its plain comma as a comma.
                const std::string shown = value == UScreenKeyboardSerbianView::PLAIN_COMMA ? "," : LvText(value);
                EXPECT_EQ(Captions()[key], shown) << "state " << s.state << " key " << key;
            }
            for (unsigned long modifier : s.modifiers)
                ClickCode(modifier);
        }
        EXPECT_TRUE(focus->sent.empty());
    }
    EXPECT_TRUE(asserts.Reported().empty());
}

TEST_F(LanguageViewTest, ThePlainViewUnderEnglishHasNothingToSwitchTo)
{
    RudevUrudev::SetLocalLanguage(1);
    Make(LvMaker<UScreenKeyboardDumbView>());
    EXPECT_TRUE(Key(3)->IsDisabled());
    EXPECT_TRUE(Key(6)->IsDisabled());
    ClickAt(13);
    EXPECT_EQ(focus->Typed(), "q");
}

TEST_F(LanguageViewTest, AnIsoViewUnderALanguageWithoutItsIconIsReported)
{
    RudevUrudev::SetLocalLanguage(1);
    Make(LvMaker<UScreenKeyboardGermanView>());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(Key(3)->GetImage(UWidget::STATE_NORMAL), nullptr);
    ClickAt(15);
    EXPECT_EQ(focus->Typed(), "e") << "the view types all the same";
}

// Positions of keys in the tables (US counting).
constexpr int kLvNumberRow0 = 0, kLvKey2 = 2, kLvKey3 = 3, kLvKey9 = 9, kLvBeforeBackspace = 12;
constexpr int kLvQ = 13, kLvE = 15, kLvI = 20, kLvA = 26, kLvLastMiddle = 36, kLvX = 38, kLvC = 39, kLvComma = 44;

// A click of a character key (its table position) or of a function key.
struct LvClick
{
    bool function;
    int what;
};
LvClick LvAt(int position)
{
    return {false, position};
}
LvClick LvFn(int code)
{
    return {true, code};
}

struct LvDeadCase
{
    const char* name;
    int tables;
    MakeLanguageView make;
    std::vector<LvClick> clicks;
    std::string typed;
    // The accent left waiting after the clicks (0 for none).
    uint32_t pending;
    bool shiftAfter;
};

TEST_F(LanguageViewTest, DeadKeysComposeWithTheNextKey)
{
    const MakeLanguageView german = LvMaker<UScreenKeyboardGermanView>();
    const MakeLanguageView french = LvMaker<UScreenKeyboardFrenchView>();
    const MakeLanguageView serbian = LvMaker<UScreenKeyboardSerbianView>();
    const MakeLanguageView turkish = LvMaker<UScreenKeyboardTurkishView>();
    const MakeLanguageView czech = LvMaker<UScreenKeyboardCzechView>();
    const std::vector<LvDeadCase> cases = {
        // German ´ (the key before Backspace) with e, with x and with itself.
        {"´ e", Tables::GERMAN, german, {LvAt(kLvBeforeBackspace), LvAt(kLvE)}, "é", 0, false},
        {"´ waits", Tables::GERMAN, german, {LvAt(kLvBeforeBackspace)}, "", Tables::ACUTE, false},
        {"´ x", Tables::GERMAN, german, {LvAt(kLvBeforeBackspace), LvAt(kLvX)}, "´x", 0, false},
        {"´ ´", Tables::GERMAN, german, {LvAt(kLvBeforeBackspace), LvAt(kLvBeforeBackspace)}, "´´", 0, false},
        // Any accent before the space bar is typed alone.
        {"´ space", Tables::GERMAN, german, {LvAt(kLvBeforeBackspace), LvFn(32)}, "´", 0, false},
        {"^ space", Tables::GERMAN, german, {LvAt(kLvNumberRow0), LvFn(32)}, "^", 0, false},
        {"´ Enter", Tables::GERMAN, german, {LvAt(kLvBeforeBackspace), LvFn(13)}, "´<13>", 0, false},
        // Shift with the ´ key gives the grave accent and is released by it;
        // the capital needs Shift again.
        {"Shift ` e", Tables::GERMAN, german, {LvFn(4), LvAt(kLvBeforeBackspace), LvAt(kLvE)}, "è", 0, false},
        {"Shift ` Shift e",
         Tables::GERMAN,
         german,
         {LvFn(4), LvAt(kLvBeforeBackspace), LvFn(4), LvAt(kLvE)},
         "È",
         0,
         true},
        // A composed character leaves Shift as it is.
        {"^ Shift a", Tables::GERMAN, german, {LvAt(kLvNumberRow0), LvFn(4), LvAt(kLvA)}, "Â", 0, true},
        // Caps Lock does not end the wait.
        {"^ Caps a", Tables::GERMAN, german, {LvAt(kLvNumberRow0), LvFn(1), LvAt(kLvA), LvFn(1)}, "Â", 0, false},
        // German has no tilde dead key: AltGr + the key before the Enter row
        // types ~ at once.
        {"AltGr ~", Tables::GERMAN, german, {LvFn(6), LvAt(24)}, "~", 0, false},
        // French: AltGr with 9 types ^ at once; the ^ key waits.
        {"AltGr 9", Tables::FRENCH, french, {LvFn(6), LvAt(kLvKey9)}, "^", 0, false},
        {"^ e", Tables::FRENCH, french, {LvAt(23), LvAt(kLvE)}, "ê", 0, false},
        {"AltGr 9 e", Tables::FRENCH, french, {LvFn(6), LvAt(kLvKey9), LvAt(kLvE)}, "^e", 0, false},
        {"French ¨ u", Tables::FRENCH, french, {LvFn(4), LvAt(23), LvAt(19)}, "ü", 0, false},
        {"French ` a", Tables::FRENCH, french, {LvFn(6), LvAt(7), LvAt(kLvQ)}, "à", 0, false},
        // Serbian: the key of code 26 types a comma; the comma of the number
        // row starts a composition.
        {"Serbian 26", Tables::SERBIAN, serbian, {LvAt(kLvComma)}, ",", 0, false},
        {"Serbian , c", Tables::SERBIAN, serbian, {LvAt(kLvNumberRow0), LvAt(kLvC)}, "ç", 0, false},
        {"Serbian , 26", Tables::SERBIAN, serbian, {LvAt(kLvNumberRow0), LvAt(kLvComma)}, ",", ',', false},
        {"Serbian AltGr ˇ c", Tables::SERBIAN, serbian, {LvFn(6), LvAt(kLvKey2), LvAt(kLvC)}, "č", 0, false},
        // Czech: the comma types itself; caron and ring compose.
        {"Czech ,", Tables::CZECH, czech, {LvAt(kLvComma)}, ",", 0, false},
        {"Czech ˇ r", Tables::CZECH, czech, {LvFn(4), LvAt(kLvBeforeBackspace), LvAt(16)}, "ř", 0, false},
        {"Czech ° u", Tables::CZECH, czech, {LvFn(6), LvAt(5), LvAt(19)}, "ů", 0, false},
        // Turkish: İ and ı compose like I and i.
        {"Turkish ^ İ", Tables::TURKISH, turkish, {LvFn(4), LvAt(kLvKey3), LvFn(4), LvAt(kLvLastMiddle)}, "Î", 0, true},
        {"Turkish ^ ı", Tables::TURKISH, turkish, {LvFn(4), LvAt(kLvKey3), LvAt(kLvLastMiddle)}, "î", 0, false},
        {"Turkish ^ I", Tables::TURKISH, turkish, {LvFn(4), LvAt(kLvKey3), LvFn(4), LvAt(kLvI)}, "Î", 0, true},
        {"Turkish ^ x", Tables::TURKISH, turkish, {LvFn(4), LvAt(kLvKey3), LvAt(kLvX)}, "^x", 0, false},
    };
    for (const LvDeadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The program's language whose icon the view shows.
        for (const LvViewCase& v : LvViews())
        {
            if (v.tables == c.tables)
                RudevUrudev::SetLocalLanguage(v.language);
        }
        Make(c.make);
        for (const LvClick& click : c.clicks)
        {
            if (click.function)
                ClickCode(static_cast<unsigned long>(click.what));
            else
                ClickAt(click.what);
        }
        auto* iso = dynamic_cast<UScreenKeyboard8859_View*>(view.get());
        ASSERT_NE(iso, nullptr);
        EXPECT_EQ(focus->Typed(), c.typed);
        // Enter empties the echo line.
        if (c.typed.find('<') == std::string::npos)
        {
            EXPECT_EQ(Echo(), c.typed);
        }
        EXPECT_EQ(iso->GetPendingDeadKey(), c.pending);
        EXPECT_EQ(view->IsShiftSelected(), c.shiftAfter);
    }
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}
TEST_F(LanguageViewTest, AnAccentTheFamilyDoesNotKnowIsTypedAsItself)
{
    RudevUrudev::SetLocalLanguage(3);
    Make(LvMaker<LvStrayDeadKeyView>());
    ClickAt(25);
    auto* iso = dynamic_cast<UScreenKeyboard8859_View*>(view.get());
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(iso->GetPendingDeadKey(), static_cast<uint32_t>('#'));
    EXPECT_EQ(iso->GetPendingDeadKeyButton(), view->GetCharKeys()[25]);
    ClickAt(kLvE);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(focus->Typed(), "#e");
    EXPECT_EQ(iso->GetPendingDeadKey(), 0u);
    EXPECT_EQ(iso->GetPendingDeadKeyButton(), nullptr);
}

TEST_F(LanguageViewTest, AccentsArriveAsInputStringsAndOtherKeysAsTheBaseViewSends)
{
    RudevUrudev::SetLocalLanguage(3);
    Make(LvMaker<UScreenKeyboardGermanView>());
    // ^ then the space bar: the composed accent comes as a string even
    // though it is ASCII; a key the accent does not compose with follows as
    // a key character.
    ClickAt(kLvNumberRow0);
    ClickCode(32);
    ClickAt(kLvNumberRow0);
    ClickAt(kLvQ);
    ASSERT_EQ(focus->sent.size(), 3u);
    EXPECT_EQ(focus->sent[0].message, keyboardtest::kInputStringMsg);
    EXPECT_EQ(focus->sent[0].text, "^");
    EXPECT_EQ(focus->sent[1].message, keyboardtest::kKeyCharMsg);
    EXPECT_EQ(focus->sent[1].lParam, '^');
    EXPECT_EQ(focus->sent[2].message, keyboardtest::kKeyCharMsg);
    EXPECT_EQ(focus->sent[2].lParam, 'q');
}

TEST_F(LanguageViewTest, AltGrTablesOfTheViewsWithoutDeadKeys)
{
    const struct
    {
        const char* name;
        MakeLanguageView make;
        std::vector<LvClick> clicks;
        std::string typed;
    } cases[] = {
        {"Polish AltGr e", LvMaker<UScreenKeyboardPolishView>(), {LvFn(6), LvAt(kLvE)}, "ę"},
        {"Polish Caps AltGr a", LvMaker<UScreenKeyboardPolishView>(), {LvFn(1), LvFn(6), LvAt(kLvA), LvFn(1)}, "Ą"},
        {"Polish AltGr q", LvMaker<UScreenKeyboardPolishView>(), {LvFn(6), LvAt(kLvQ)}, ""},
        {"Italian AltGr e", LvMaker<UScreenKeyboardItalianView>(), {LvFn(6), LvAt(kLvE)}, "€"},
        {"Italian ^", LvMaker<UScreenKeyboardItalianView>(), {LvFn(4), LvAt(kLvBeforeBackspace), LvAt(kLvE)}, "^e"},
        {"Russian q", LvMaker<UScreenKeyboardRussianView>(), {LvAt(kLvQ), LvFn(4), LvAt(kLvQ)}, "йЙ"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.make);
        for (const LvClick& click : c.clicks)
        {
            if (click.function)
                ClickCode(static_cast<unsigned long>(click.what));
            else
                ClickAt(click.what);
        }
        EXPECT_EQ(focus->Typed(), c.typed);
    }
}
} // namespace
