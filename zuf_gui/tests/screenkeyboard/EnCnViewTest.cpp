// The English word-suggestion and the Chinese keyboard views with the real
// engines, the real input-method manager and the fixture dictionaries: what
// reaches the focused widget, the candidate line and its page keys, and the
// text-box key that sends the keys to the hardware key queue instead.

#include "KeyboardTestScene.h"

#include "../ime/ImeTestSupport.h"

#include "UChildMessage.h"
#include "UChineseIme.h"
#include "UChineseInput.h"
#include "UEnglishIme.h"
#include "ScopedGuiFonts.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UImeDbChineseService.h"
#include "UImeDbEnglishService.h"
#include "UImeDictServiceManager.h"
#include "UImeEditText.h"
#include "UImeManager.h"
#include "UImeMethod.h"
#include "UKeyboardEditText.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardEnView.h"
#include "UScreenKeyboardImeBarView.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"
#include "UTopmostLayer.h"
#include "UUIFontGroup.h"
#include "UWinKiQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using keyboardtest::KeyboardScene;

constexpr int kEcMessageManager = 0x1000001;
constexpr int kEcOpenIme = 0x1000019;
constexpr int kEcSwitchIme = 0x1001021;
constexpr int kEcChineseLanguage = 13;

class EnCnViewTest : public KeyboardScene
{
protected:
    void SetUp() override
    {
        KeyboardScene::SetUp();
        // The keys' and lines' fonts, measured by the candidate line.
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
        for (const char* group : {"TouchPadButton", "TouchPadSoftKey", "TouchPadSoftKeyWithIcon"})
            UUIFontGroup::Instance()->AddGroup(group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        UGlobalCharsetCodec::Instance()->SetLanguage(kEcChineseLanguage);
        RudevUrudev::SetLocalLanguage(kEcChineseLanguage);
        // Word suggestion is wanted.
        messageManager = std::make_unique<IdRecorder>(kEcMessageManager, 1);
        config = std::make_unique<ime_test::ScopedDictConfig>(ime_test::AllLocations(user.Path()));
        RestorePinyinState();
        installation = std::make_unique<PinyinInstallation>();
        installation->WriteSyllableTable({"guo", "hao", "ni", "zhong"});
        UImeDictServiceManager::GetInstance()->RegisterImeService(ime_test::kChinese, new UImeDbChineseService);
        UImeDictServiceManager::GetInstance()->RegisterImeService(ime_test::kEnglish, new UImeDbEnglishService);
        host = std::make_unique<UObject>(nullptr, 0);
        // The manager's candidate bar stands on the topmost layer, which
        // the main screen owns.
        new UTopmostLayer;
        manager = std::make_unique<UImeManager>(nullptr);
        manager->ShowImeToolButton(false);
        host->SendSyncMessage(UAbstractImeManager::Id_ImeManager, kEcOpenIme, 0, kEcChineseLanguage);

        for (int i = 0; i < UScreenKeyboardTables::KEY_COUNT; ++i)
            records.push_back({0, 10 + 30 * (i % 13), 10 + 40 * (i / 13), 28, 38});
        for (uint8_t code : {4, 5, 6, 1, 32, 13, 8, 3, 7, 10, 12, 152})
            records.push_back({code, 10 + 30 * code, 200, 28, 38});
        layout = std::make_unique<UScreenKeyBoardLayout>(records.data(), static_cast<int>(records.size()));
    }
    void TearDown() override
    {
        view.reset();
        UScreenKeyboardEnView::SetTextBoxOn(true);
        UScreenKeyboardImeBarView::SetTextBoxOn(true);
        manager.reset();
        host.reset();
        for (int language : {ime_test::kEnglish, ime_test::kChinese})
            UImeDictServiceManager::GetInstance()->UnRegisterImeService(language);
        RestorePinyinState();
        installation.reset();
        config.reset();
        messageManager.reset();
        UGlobalCharsetCodec::Instance()->ResetForTesting();
        UUIFontGroup::ResetForTesting();
        UStandardKio ki{};
        while (UWinKiQueue::GetKi(&ki))
        {
        }
        keyboardtest::TakePosted();
        KeyboardScene::TearDown();
    }

    void TurnTo(int method)
    {
        host->SendSyncMessage(UAbstractImeManager::Id_ImeManager, kEcSwitchIme, 1, method);
        ASSERT_EQ(
            host->SendSyncMessage(UAbstractImeManager::Id_ImeManager, UAbstractImeManager::MSG_GET_IME_METHOD, 0, 0),
            method);
    }
    template <class View>
    View& Make()
    {
        auto* made = new View(TouchAppLayer(), layout.get());
        view.reset(made);
        focus->sent.clear();
        return *made;
    }
    UScreenKeyboardEnCnView& EnCn() { return static_cast<UScreenKeyboardEnCnView&>(*view); }
    UScreenKeyboardKey* Key(unsigned long code) { return view->GetKeyboard()->GetKey(code); }
    void Click(unsigned long code)
    {
        UChildMessage mail{Key(code)->GetId(), UScreenKeyboardView::MAIL_BUTTON_CLICKED, 0, 0, 0};
        view->HandleChildMessage(&mail);
    }
    void Type(const std::string& letters)
    {
        for (char c : letters)
            Click(static_cast<unsigned char>(c));
    }
    // The candidate touched on the line, as the line asks for it.
    void Touch(int index)
    {
        UChildMessage request{EnCn().GetImeEditText()->GetId(), UScreenKeyboardEnCnView::REQ_CANDIDATE_TOUCHED, 0,
                              index, 0};
        view->HandleChildRequest(&request);
    }
    std::string Echo()
    {
        const char* text = view->GetInputStringText()->GetInputText();
        return text != nullptr ? text : "";
    }
    std::string CandidateLine()
    {
        const char* text = EnCn().GetImeEditText()->GetCaption();
        return text != nullptr ? text : "";
    }

    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ScopedTempDir user;
    std::unique_ptr<UObject> host;
    std::unique_ptr<IdRecorder> messageManager;
    std::unique_ptr<ime_test::ScopedDictConfig> config;
    std::unique_ptr<PinyinInstallation> installation;
    std::unique_ptr<UImeManager> manager;
    std::vector<ScreenKeyBoardLayout> records;
    std::unique_ptr<UScreenKeyBoardLayout> layout;
    std::unique_ptr<UScreenKeyboardView> view;
};

TEST_F(EnCnViewTest, EnglishSendsEachLetterAtOnceAndASuggestionReplacesThem)
{
    auto& english = Make<UScreenKeyboardEnView>();
    ASSERT_NE(english.GetImeBase(), nullptr);
    EXPECT_EQ(english.GetImeBase()->GetImeMethod(), UImeMethod::IME_ENGLISH);
    EXPECT_TRUE(english.GetImeBase()->GetIntelligent()) << "as the message manager answers";
    EXPECT_TRUE(Key(6)->IsDisabled());
    // The echo line moves up for the candidate line below it.
    const auto at = [this](UGraphObject* object) {
        return std::vector<int>{object->GetPosi()->GetX() - view->GetPosi()->GetX(),
                                object->GetPosi()->GetY() - view->GetPosi()->GetY(), object->GetWidth(),
                                object->GetHeight()};
    };
    EXPECT_EQ(at(view->GetInputStringText()), (std::vector<int>{7, 18, 1478, 134}));
    EXPECT_EQ(at(english.GetImeEditText()), (std::vector<int>{7, 170, 1637, 134}));
    EXPECT_EQ(english.GetImeEditText()->GetEditText(), view->GetInputStringText());
    Type("he");
    EXPECT_EQ(focus->Typed(), "he");
    const std::vector<std::string> words = ime_test::DictFiles::Get().Values("eng.he");
    ASSERT_GE(words.size(), 3u);
    EXPECT_NE(CandidateLine().find(words[0]), std::string::npos) << CandidateLine();
    EXPECT_FALSE(Key(UScreenKeyboardView::CLEAR_ALL_KEY)->IsDisabled()) << "the engine shows the letters";

    focus->sent.clear();
    Touch(0);
    EXPECT_EQ(focus->Typed(), "<8><8>" + words[0] + " ");
    EXPECT_EQ(english.GetImeBase()->GetValidInputCnt(), 0);
    EXPECT_EQ(Echo(), "");
    EXPECT_TRUE(Key(UScreenKeyboardView::CLEAR_ALL_KEY)->IsDisabled());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(EnCnViewTest, TheThirdCandidateOnTheLineIsTheEnginesCode1026)
{
    Make<UScreenKeyboardEnView>();
    Type("he");
    const std::vector<std::string> words = ime_test::DictFiles::Get().Values("eng.he");
    ASSERT_GE(words.size(), 3u);
    focus->sent.clear();
    Touch(2);
    EXPECT_EQ(focus->Typed(), "<8><8>" + words[2] + " ");
}

TEST_F(EnCnViewTest, ThePageKeysFollowThePagesOfCandidates)
{
    // A candidate line of 400 pixels in a font of the tests: a few words a
    // page.
    ScreenKeyBoardLayout parts[4] = {
        {0, 0, 0, 1600, 400}, {0, 0, 0, 1600, 400}, {0, 9, 20, 1400, 120}, {0, 7, 170, 400, 134}};
    layout = std::make_unique<UScreenKeyBoardLayout>(records.data(), static_cast<int>(records.size()), parts, 4);
    auto& english = Make<UScreenKeyboardEnView>();
    EXPECT_EQ(english.GetImeEditText()->GetWidth(), 400);
    EXPECT_EQ(view->GetInputStringText()->GetPosi()->GetY() - view->GetPosi()->GetY(), 20) << "part 2";
    EXPECT_EQ(view->GetInputStringText()->GetWidth(), 1400);
    EXPECT_TRUE(english.GetPrevPageKey()->IsDisabled());
    EXPECT_TRUE(english.GetNextPageKey()->IsDisabled());
    // 35 words begin with z: four pages of nine.
    Type("z");
    EXPECT_TRUE(english.GetPrevPageKey()->IsDisabled()) << "the first page";
    EXPECT_FALSE(english.GetNextPageKey()->IsDisabled());
    const std::string first = CandidateLine();
    Click(UScreenKeyboard::NEXT_PAGE_KEY);
    EXPECT_NE(CandidateLine(), first);
    EXPECT_FALSE(english.GetPrevPageKey()->IsDisabled());
    EXPECT_FALSE(english.GetNextPageKey()->IsDisabled());
    for (int pages = 2; pages < 20 && !english.GetNextPageKey()->IsDisabled(); ++pages)
        Click(UScreenKeyboard::NEXT_PAGE_KEY);
    EXPECT_NE(CandidateLine().find("zeta34"), std::string::npos) << "the last page";
    EXPECT_FALSE(english.GetPrevPageKey()->IsDisabled());
    EXPECT_TRUE(english.GetNextPageKey()->IsDisabled());
    Click(UScreenKeyboard::PREV_PAGE_KEY);
    EXPECT_FALSE(english.GetNextPageKey()->IsDisabled());
    EXPECT_EQ(focus->Typed(), "z") << "paging sends nothing";
}

TEST_F(EnCnViewTest, WithoutWordSuggestionTheCandidateLineIsHidden)
{
    messageManager->m_Answer = 0;
    auto& english = Make<UScreenKeyboardEnView>();
    EXPECT_FALSE(english.GetImeBase()->GetIntelligent());
    english.SetIntelligent(false);
    EXPECT_FALSE(english.GetImeEditText()->GetCanBeVisible());
    EXPECT_FALSE(english.GetNextPageKey()->GetCanBeVisible());
    Type("he");
    EXPECT_EQ(focus->Typed(), "he");
    EXPECT_EQ(CandidateLine(), "");
    english.SetIntelligent(true);
    EXPECT_TRUE(english.GetImeEditText()->GetCanBeVisible());
    EXPECT_TRUE(english.GetImeBase()->GetIntelligent());
}

TEST_F(EnCnViewTest, TheEnglishViewUnderEnglishHasNothingToSwitchTo)
{
    Make<UScreenKeyboardEnView>();
    EXPECT_FALSE(Key(UScreenKeyboard::IME_KEY)->IsDisabled()) << "under Chinese";
    RudevUrudev::SetLocalLanguage(ime_test::kEnglish);
    Make<UScreenKeyboardEnView>();
    EXPECT_TRUE(Key(UScreenKeyboard::IME_KEY)->IsDisabled());
    EXPECT_TRUE(Key(UScreenKeyboard::AltGr_KEY)->IsDisabled());
}

TEST_F(EnCnViewTest, ChineseKeepsTheCodeAndSendsTheChosenPhrase)
{
    TurnTo(UImeMethod::IME_PINYIN);
    auto& chinese = Make<UScreenKeyboardImeBarView>();
    ASSERT_NE(chinese.GetImeBase(), nullptr);
    EXPECT_EQ(chinese.GetImeBase()->GetImeMethod(), UImeMethod::IME_PINYIN);
    Type("nihao");
    EXPECT_TRUE(focus->sent.empty()) << "the code letters stay in the keyboard";
    EXPECT_NE(Echo().find("ni"), std::string::npos) << Echo();
    auto* engine = static_cast<UChineseIme*>(chinese.GetImeBase());
    ASSERT_NE(engine->GetInput(), nullptr);
    const std::vector<std::string> candidates = engine->GetInput()->GetCandidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates[0], "你好");
    Touch(0);
    ASSERT_FALSE(focus->sent.empty());
    EXPECT_EQ(focus->sent[0].message, keyboardtest::kInputStringMsg);
    EXPECT_EQ(focus->sent[0].text, "你好") << "no Backspace: the letters never reached the widget";
    EXPECT_EQ(Echo(), "");
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(EnCnViewTest, AChineseLetterBeyondTheLongestCodeIsIgnored)
{
    TurnTo(UImeMethod::IME_PINYIN);
    Make<UScreenKeyboardImeBarView>();
    std::string before;
    int letters = 0;
    while (Echo().size() <= static_cast<size_t>(UScreenKeyboardImeBarView::MAX_INPUT_LENGTH) && letters < 40)
    {
        Click(letters % 2 == 0 ? 'n' : 'i');
        ++letters;
    }
    ASSERT_GT(Echo().size(), static_cast<size_t>(UScreenKeyboardImeBarView::MAX_INPUT_LENGTH));
    before = Echo();
    Click('n');
    EXPECT_EQ(Echo(), before);
    EXPECT_TRUE(focus->sent.empty());
    Click(8);
    EXPECT_NE(Echo(), before) << "Backspace still reaches the engine";
}

TEST_F(EnCnViewTest, WithTheTextBoxOffKeysGoToTheKeyQueue)
{
    TurnTo(UImeMethod::IME_PINYIN);
    auto& chinese = Make<UScreenKeyboardImeBarView>();
    EXPECT_FALSE(Key(UScreenKeyboard::EDIT_TEXT_KEY)->GetCanBeVisible()) << "the text-box key is made hidden";
    Click(UScreenKeyboard::EDIT_TEXT_KEY);
    EXPECT_FALSE(UScreenKeyboardImeBarView::IsTextBoxOn());
    EXPECT_TRUE(UScreenKeyboardEnView::IsTextBoxOn()) << "each view kind has its own flag";
    EXPECT_TRUE(view->GetInputStringText()->IsDisabled());
    EXPECT_TRUE(chinese.GetImeEditText()->IsDisabled());
    Click('n');
    Click(13);
    EXPECT_TRUE(focus->sent.empty());
    EXPECT_EQ(Echo(), "");
    std::vector<long long> queued;
    UStandardKio ki{};
    while (UWinKiQueue::GetKi(&ki))
    {
        EXPECT_EQ(ki.head, SKIO_KEY);
        queued.push_back(ki.value);
    }
    EXPECT_EQ(queued, (std::vector<long long>{'n', 13}));

    // The flag outlives the view.
    Make<UScreenKeyboardImeBarView>();
    EXPECT_TRUE(view->GetInputStringText()->IsDisabled());
    Click(UScreenKeyboard::EDIT_TEXT_KEY);
    EXPECT_TRUE(UScreenKeyboardImeBarView::IsTextBoxOn());
    EXPECT_FALSE(view->GetInputStringText()->IsDisabled());
}

TEST_F(EnCnViewTest, APasswordsControlKeysArePostedAfterTheMessage)
{
    TurnTo(UImeMethod::IME_PINYIN);
    auto& chinese = Make<UScreenKeyboardImeBarView>();
    chinese.SetFillChar('*');
    EXPECT_TRUE(chinese.GetImeBase()->IsPassword());
    keyboardtest::TakePosted();
    Click(13);
    EXPECT_TRUE(focus->sent.empty());
    const std::vector<keyboardtest::PostedMail> posted = keyboardtest::TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].receiver, keyboardtest::kFocusManagerId);
    EXPECT_EQ(posted[0].message, keyboardtest::kKeyCharMsg);
    chinese.SetFillChar(0);
    EXPECT_FALSE(chinese.GetImeBase()->IsPassword());
}

TEST_F(EnCnViewTest, ClearInputEmptiesBothLinesAndTheEnginesInput)
{
    TurnTo(UImeMethod::IME_PINYIN);
    auto& chinese = Make<UScreenKeyboardImeBarView>();
    Type("ni");
    EXPECT_NE(CandidateLine(), "");
    UChildMessage ask{chinese.GetImeEditText()->GetId(), UScreenKeyboardEnCnView::REQ_INPUT_TEXT, 0, 0, 0};
    view->HandleChildRequest(&ask);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(static_cast<intptr_t>(ask.Result))), Echo());
    chinese.ClearInput();
    EXPECT_EQ(CandidateLine(), "");
    EXPECT_EQ(Echo(), "");
    Type("hao");
    Touch(0);
    EXPECT_EQ(focus->sent.back().text, "好") << "the old code is gone";
}

TEST_F(EnCnViewTest, AChineseViewForAnotherMethodHasNoEngine)
{
    // The manager is on English.
    Make<UScreenKeyboardImeBarView>();
    EXPECT_EQ(EnCn().GetImeBase(), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"FALSE", "FALSE"})) << "the icon and the engine";
    EnCn().SetIntelligent(true);
    Click('a');
    EXPECT_TRUE(focus->sent.empty());
}
} // namespace

namespace
{
TEST_F(EnCnViewTest, ClearAllGoesThroughTheEngineAndEndsTheManagersInput)
{
    auto& english = Make<UScreenKeyboardEnView>();
    Type("he");
    ASSERT_NE(Echo(), "");
    focus->sent.clear();
    Click(UScreenKeyboardView::CLEAR_ALL_KEY);
    EXPECT_EQ(Echo(), "");
    EXPECT_EQ(CandidateLine(), "");
    EXPECT_EQ(english.GetImeBase()->GetValidInputCnt(), 0);
    EXPECT_TRUE(Key(UScreenKeyboardView::CLEAR_ALL_KEY)->IsDisabled());
    EXPECT_TRUE(english.GetNextPageKey()->IsDisabled());
    EXPECT_EQ(focus->Typed(), "<152>") << "the widget clears its own text";
    EXPECT_TRUE(asserts.Reported().empty());
}
} // namespace
