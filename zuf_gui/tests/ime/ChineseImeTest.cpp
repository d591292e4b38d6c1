// The Chinese engine with the PinYin and WuBi inputs over a paged
// recording dictionary and a stand-in IME bar control: the code letters
// never reach the control, picks take code parts or finish the phrase,
// Enter and punctuation commit, paging, undo, follow-up words and the
// WuBi input's automatic commit.

#include "InputTestSupport.h"

#include "ImeBarCtrlStandIn.h"
#include "ImeMessageRecorder.h"
#include "UChineseIme.h"
#include "UChineseInput.h"
#include "UImeMethod.h"
#include "UMessage.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ime_input_test;

namespace
{
const char* const kNiHaoWord = "你好";
const char* const kNiWord = "你";
const char* const kHaoWord = "好";
const char* const kMaWord = "吗";

class ChineseImeTest : public CodeInputTest
{
protected:
    void SetUp() override
    {
        CodeInputTest::SetUp();
        m_pChinese->m_Table["nihao"] = {{kNiHaoWord, "nihao"}, {kNiWord, "ni"}};
        m_pChinese->m_Table["ni"] = {{kNiWord, "ni"}};
        m_pChinese->m_Table["hao"] = {{kHaoWord, "hao"}};
        m_pChinese->m_Table["ma"] = {{kMaWord, "ma"}};
        m_pChinese->m_Table["nihaoma"] = {};
        m_pEngine = std::make_unique<UChineseIme>();
        m_pEngine->SetInputMethod(UImeMethod::IME_PINYIN);
    }
    void TearDown() override
    {
        m_pEngine.reset();
        CodeInputTest::TearDown();
    }
    int Key(uint32_t key, unsigned long modifiers = 0)
    {
        UMessage msg{};
        msg.Message = UImeBase::MSG_KEY;
        msg.LParam = static_cast<long long>(static_cast<uint64_t>(modifiers) << 32 | key);
        m_pEngine->HandleSyncMessage(&msg);
        return static_cast<int>(msg.Result);
    }
    // Each letter is consumed.
    void Type(const char* letters)
    {
        for (const char* p = letters; *p != '\0'; ++p)
            EXPECT_EQ(Key(static_cast<unsigned char>(*p)), UImeBase::CONSUMED) << *p;
    }
    std::string Result() const { return m_pEngine->GetResult(); }

    ImeMessageRecorder m_Keyboard{0x1000004};
    ImeBarCtrlStandIn m_Bar;
    std::unique_ptr<UChineseIme> m_pEngine;
};
} // namespace

TEST_F(ChineseImeTest, LettersStartACompositionOnlyWithCapsLockOff)
{
    m_Keyboard.Answer(0x1001080, 1);
    EXPECT_EQ(Key('n'), UImeBase::PASS_ON);
    EXPECT_EQ(m_Bar.created, 0);
    m_Keyboard.Answer(0x1001080, 0);
    // Keys that are not letters pass while nothing is composed.
    for (uint32_t key : {static_cast<uint32_t>('['), static_cast<uint32_t>(']'), 32u, static_cast<uint32_t>('1')})
        EXPECT_EQ(Key(key), UImeBase::PASS_ON) << key;
    m_Bar.perFrame = 2;
    Type("nihao");
    EXPECT_EQ(m_Bar.created, 1);
    EXPECT_EQ(m_Bar.code, "nihao");
    EXPECT_EQ(m_pEngine->GetImeMethod(), UImeMethod::IME_PINYIN);
    ASSERT_FALSE(m_pEngine->GetInput()->GetCandidates().empty());
    // During a composition the page keys are the engine's.
    EXPECT_EQ(Key(']'), UImeBase::CONSUMED);
    EXPECT_EQ(m_pEngine->GetCurFrame(), 1);
    EXPECT_EQ(m_Bar.firsts.back(), 2);
    EXPECT_EQ(Key('['), UImeBase::CONSUMED);
    EXPECT_EQ(m_pEngine->GetCurFrame(), 0);
    // A digit past the shown candidates is swallowed.
    EXPECT_EQ(Key('5'), UImeBase::CONSUMED);
    EXPECT_STREQ(m_pEngine->GetInput()->GetInputCode(), "nihao");
    // Space picks the first candidate; the whole code used: the result.
    const std::string first = m_pEngine->GetInput()->GetCandidates()[0];
    EXPECT_EQ(Key(' '), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), first);
    EXPECT_FALSE(m_pEngine->IsBarCreated());
    EXPECT_EQ(m_pEngine->GetAllInputCodeLength(), 0);
}

TEST_F(ChineseImeTest, EnterAndPunctuationCommitAndBackspaceUndoesAPick)
{
    // The first syllables' word is picked; the rest is looked up again.
    m_pChinese->m_Table["nihaoma"] = {{kNiHaoWord, "nihao"}};
    Type("nihaoma");
    EXPECT_EQ(Key('1'), UImeBase::CONSUMED);
    EXPECT_STREQ(m_pEngine->GetInput()->GetInputCode(), "ma");
    EXPECT_EQ(m_Bar.code, std::string(kNiHaoWord) + "ma");
    EXPECT_EQ(m_Bar.chosenChars, 2);
    EXPECT_EQ(m_Bar.caret, 2);
    // The caret back at the code's start, Backspace takes the pick back.
    EXPECT_EQ(Key(147), UImeBase::CONSUMED);
    EXPECT_EQ(Key(147), UImeBase::CONSUMED);
    ASSERT_EQ(m_Bar.caret, 0);
    EXPECT_EQ(Key(8), UImeBase::CONSUMED);
    EXPECT_STREQ(m_pEngine->GetInput()->GetInputCode(), "nihaoma");
    EXPECT_TRUE(m_pEngine->GetInput()->GetChosenWords().empty());
    EXPECT_EQ(m_Bar.undoneFrom, 2);
    // Enter: the picked words and the raw letters.
    EXPECT_EQ(Key('1'), UImeBase::CONSUMED);
    EXPECT_EQ(Key(13), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), std::string(kNiHaoWord) + "ma");
    EXPECT_FALSE(m_pEngine->IsBarCreated());

    // A comma: the first candidate and the comma; the letters are dropped.
    Type("nihaoma");
    EXPECT_EQ(Key(','), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), std::string(kNiHaoWord) + ",");
    EXPECT_EQ(m_pEngine->GetAllInputCodeLength(), 0);
    // Other keys are swallowed during a composition.
    Type("ni");
    EXPECT_EQ(Key('<'), UImeBase::CONSUMED);
    EXPECT_EQ(Key('a', 0x2), UImeBase::CONSUMED);
    EXPECT_EQ(Key(152), UImeBase::CONSUMED);
    EXPECT_FALSE(m_pEngine->IsBarCreated());
}

TEST_F(ChineseImeTest, TheCodeStopsAtThirtyOneLettersAndTheCaretIsKeptInside)
{
    // The caret the bar reports lies beyond the code: the letter goes to
    // its end.
    Type("ni");
    m_Bar.caret = 40;
    Type("h");
    EXPECT_STREQ(m_pEngine->GetInput()->GetInputCode(), "nih");
    m_Bar.caret = -5;
    Type("a");
    EXPECT_STREQ(m_pEngine->GetInput()->GetInputCode(), "anih");
    m_pEngine->OnESC();
    m_Bar.caret = 0;
    for (int i = 0; i < 20; ++i)
    {
        m_Bar.caret = static_cast<int>(std::string(m_pEngine->GetInput()->GetInputCode()).size());
        Key('n');
        m_Bar.caret = static_cast<int>(std::string(m_pEngine->GetInput()->GetInputCode()).size());
        Key('i');
    }
    EXPECT_EQ(m_pEngine->GetAllInputCodeLength(), 31);
    EXPECT_LE(std::string(m_pEngine->GetDisplayCodes()).size(), 63u);
}

TEST_F(ChineseImeTest, AFinishedPhraseOffersFollowUpWords)
{
    m_pChinese->m_Remainders[kHaoWord] = {"x", "y"};
    Type("hao");
    EXPECT_EQ(Key('1'), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), kHaoWord);
    // The phrase was learnt and the follow-ups are shown on the open bar.
    ASSERT_EQ(m_pChinese->m_Learned.size(), 1u);
    EXPECT_EQ(m_pChinese->m_Learned[0].words, kHaoWord);
    EXPECT_TRUE(m_pEngine->IsBarCreated());
    EXPECT_EQ(m_Bar.code, "");
    EXPECT_EQ(m_pEngine->GetInput()->GetCandidates(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Key('2'), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), "y");
}

TEST_F(ChineseImeTest, WuBiCommitsASoleCandidateAtFourLetters)
{
    m_pEngine->SetInputMethod(UImeMethod::IME_WUBI);
    EXPECT_EQ(m_pEngine->GetImeMethod(), UImeMethod::IME_WUBI);
    m_pChinese->m_Table["ggll"] = {{kNiWord, "ggll"}};
    m_pChinese->m_Table["ggl"] = Words("ggl", 2);
    Type("ggl");
    EXPECT_EQ(Key('l'), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), kNiWord);
    // With two candidates at four letters nothing is committed.
    m_pChinese->m_Table["ggla"] = Words("ggla", 2);
    Type("ggla");
    EXPECT_TRUE(m_pEngine->IsBarCreated());

    ScopedAssertRecorder asserts;
    m_pEngine->SetInputMethod(7);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "p_ChineseInput"}));
    UChineseIme none;
    EXPECT_EQ(none.GetImeMethod(), UImeMethod::IME_NONE);
    UMessage msg{};
    msg.Message = UImeBase::MSG_KEY;
    msg.LParam = 'a';
    none.HandleSyncMessage(&msg);
    EXPECT_EQ(msg.Result, UImeBase::CONSUMED);
}
