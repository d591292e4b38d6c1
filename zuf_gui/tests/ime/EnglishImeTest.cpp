// The engine base, the pass-through engine and the English engine with word
// suggestion, over a paged recording dictionary for English and a stand-in
// IME bar control that shows as many candidates as it is told to.

#include "ImeTestSupport.h"

#include "ImeBarCtrlStandIn.h"

#include "PagedImeDbService.h"
#include "UDumbIme.h"
#include "UEnglishIme.h"
#include "UImeDictServiceManager.h"
#include "UImeEngDefCustom.h"
#include "UImeMethod.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ime_test;

namespace
{
class EnglishImeTest : public ImeServiceTest
{
protected:
    void SetUp() override
    {
        ImeServiceTest::SetUp();
        m_pService = new PagedImeDbService;
        for (const char* code : {"h", "he", "hel", "z"})
        {
            PagedImeDbService::Page page;
            const int count = code[0] == 'z' ? 70 : 4;
            for (int i = 0; i < count; ++i)
                page.emplace_back(std::string(code) + "w" + std::to_string(i), "");
            m_pService->m_Table[std::string(code) + "%"] = page;
        }
        UImeDictServiceManager::GetInstance()->RegisterImeService(kEnglish, m_pService);
        m_pEngine = std::make_unique<UEnglishIme>();
        m_pEngine->SetIntelligent(true);
    }
    void TearDown() override
    {
        m_pEngine.reset();
        ImeServiceTest::TearDown();
    }
    // A key as the manager hands it, with the modifier word; the manager
    // counts a key the control took.
    int Key(uint32_t key, unsigned long modifiers = 0)
    {
        UMessage msg{};
        msg.Message = UImeBase::MSG_KEY;
        msg.LParam = static_cast<long long>(static_cast<uint64_t>(modifiers) << 32 | key);
        m_pEngine->HandleSyncMessage(&msg);
        if (msg.Result == UImeBase::PASS_ON && key >= 32 && key < 127)
            m_pEngine->UpdateValidInputCnt(1);
        return static_cast<int>(msg.Result);
    }
    std::string Result() const { return m_pEngine->GetResult(); }

    ImeBarCtrlStandIn m_Bar;
    PagedImeDbService* m_pService = nullptr; // the service manager's
    std::unique_ptr<UEnglishIme> m_pEngine;
};
} // namespace

TEST_F(EnglishImeTest, WithoutSuggestionEveryPrintableKeyPasses)
{
    m_pEngine->SetIntelligent(false);
    for (uint32_t key = 32; key < 127; ++key)
        EXPECT_EQ(Key(key), UImeBase::PASS_ON) << key;
    EXPECT_EQ(m_Bar.created, 0);
    EXPECT_TRUE(m_pService->m_Calls.empty());
    EXPECT_EQ(m_pEngine->GetImeMethod(), UImeMethod::IME_ENGLISH);
}

TEST_F(EnglishImeTest, ADigitPicksTheCandidateOfTheShownFrame)
{
    EXPECT_EQ(Key('h'), UImeBase::PASS_ON);
    EXPECT_EQ(Key('e'), UImeBase::PASS_ON);
    EXPECT_EQ(m_Bar.created, 1);
    EXPECT_EQ(m_Bar.code, "he");
    EXPECT_EQ(m_pEngine->GetBacksLen(), 2);
    ASSERT_EQ(m_pEngine->GetWords().size(), 4u);
    const std::string second = m_pEngine->GetWords()[1];
    EXPECT_EQ(Key('2'), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), second + " ");
    // The manager erases the two letters the control took.
    EXPECT_EQ(m_pEngine->GetValidInputCnt(), 2);
    EXPECT_FALSE(m_Bar.shown);
    // The dictionary learns the picked word.
    ASSERT_EQ(m_pService->m_Learned.size(), 1u);
    EXPECT_EQ(m_pService->m_Learned[0].type, UImeEngDefCustom(second).GetImeUserType());
    EXPECT_EQ(m_pEngine->GetSelWord(), second);
    // The search asked the first 50 words of the composition.
    ASSERT_FALSE(m_pService->m_Calls.empty());
    EXPECT_EQ(m_pService->m_Calls.back().keys, std::vector<std::string>{"he"});
    EXPECT_EQ(m_pService->m_Calls.back().limit, 50);
    EXPECT_EQ(m_pService->m_Calls.back().offset, 0);
}

TEST_F(EnglishImeTest, DigitsZeroAndBeyondTheFrameDoNotPick)
{
    Key('h');
    // 0 is no choice and no punctuation: the composition ends unreplaced.
    EXPECT_EQ(Key('0'), UImeBase::PASS_ON);
    EXPECT_FALSE(m_Bar.shown);
    EXPECT_TRUE(m_pEngine->GetInputCode().empty());

    m_Bar.perFrame = 3;
    Key('h');
    EXPECT_EQ(Key('5'), UImeBase::PASS_ON);
    EXPECT_EQ(m_pEngine->GetInputCode(), "h5");
    EXPECT_TRUE(m_Bar.shown);
}

TEST_F(EnglishImeTest, PunctuationCommitsTheFirstCandidateOnlyDuringAComposition)
{
    EXPECT_EQ(Key(','), UImeBase::PASS_ON);
    Key('h');
    const std::string first = m_pEngine->GetWords()[0];
    EXPECT_EQ(Key(','), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), first + ", ");
    // A key that is neither letter, digit nor punctuation ends it.
    Key('h');
    EXPECT_EQ(Key('<'), UImeBase::PASS_ON);
    EXPECT_FALSE(m_Bar.shown);
    // A bar click comes as 1024 plus the position.
    Key('h');
    const std::string third = m_pEngine->GetWords()[2];
    EXPECT_EQ(Key(1024 + 2), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), third + " ");
}

TEST_F(EnglishImeTest, FramesPageDownAndFetchMoreWords)
{
    Key('z');
    ASSERT_EQ(m_pEngine->GetWords().size(), 50u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Key(145), UImeBase::CONSUMED);
    // Past 41 shown (fewer than shown + 9 loaded) the next 50 were asked.
    EXPECT_EQ(m_pEngine->GetWords().size(), 70u);
    EXPECT_EQ(m_pService->m_Calls.back().offset, 50);
    EXPECT_EQ(m_pEngine->GetCurFrame(), 5);
    EXPECT_EQ(m_Bar.firsts.back(), 45);
    EXPECT_EQ(Key(144), UImeBase::CONSUMED);
    EXPECT_EQ(m_Bar.firsts.back(), 36);
    // A digit picks within the shown frame.
    const std::string picked = m_pEngine->GetWords()[36];
    EXPECT_EQ(Key('1'), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), picked + " ");
    // Without a composition up and down pass on.
    EXPECT_EQ(Key(145), UImeBase::PASS_ON);
}

TEST_F(EnglishImeTest, AltGrGivesTheAccentedCharacterAfterTheLetters)
{
    Key('h');
    Key('e');
    EXPECT_EQ(Key('e', 0x10), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), "é");
    // The composition was dropped: the result replaces nothing.
    EXPECT_EQ(m_pEngine->GetValidInputCnt(), 0);
    EXPECT_EQ(Key('e', 0x10 | 0x1), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), "É");
    // Caps Lock turns the listed keys to their capitals; Shift back.
    m_pKeyboard->Answer(kMsgKeyState, 1);
    EXPECT_EQ(Key('e', 0x10), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), "É");
    EXPECT_EQ(Key('1', 0x10), UImeBase::RESULT_READY);
    EXPECT_EQ(Result(), "¡");
    // A key the AltGr table lacks is swallowed; Alt is swallowed.
    EXPECT_EQ(Key('x', 0x10), UImeBase::CONSUMED);
    EXPECT_EQ(Key('h', 0x2), UImeBase::CONSUMED);
}

TEST_F(EnglishImeTest, BackspaceShortensAndEndsTheComposition)
{
    Key('h');
    Key('e');
    EXPECT_EQ(Key(8), UImeBase::PASS_ON);
    m_pEngine->UpdateValidInputCnt(-1);
    EXPECT_EQ(m_pEngine->GetInputCode(), "h");
    EXPECT_TRUE(m_Bar.shown);
    EXPECT_EQ(m_Bar.code, "h");
    EXPECT_EQ(Key(8), UImeBase::PASS_ON);
    EXPECT_TRUE(m_pEngine->GetInputCode().empty());
    EXPECT_FALSE(m_Bar.shown);
    // Space records the first candidate and ends; Enter ends.
    Key('h');
    const size_t learned = m_pService->m_Learned.size();
    EXPECT_EQ(Key(' '), UImeBase::PASS_ON);
    EXPECT_EQ(m_pService->m_Learned.size(), learned + 1);
    EXPECT_TRUE(m_pEngine->GetSelWord().empty());
    EXPECT_FALSE(m_Bar.shown);
    Key('h');
    EXPECT_EQ(Key(13), UImeBase::PASS_ON);
    EXPECT_FALSE(m_Bar.shown);
    EXPECT_EQ(m_pEngine->GetValidInputCnt(), 0);
}

TEST_F(EnglishImeTest, TheBaseTracksExitCapsLockAndTheAcceptedCount)
{
    Key('h');
    EXPECT_TRUE(m_pEngine->IsExitSubscribed());
    // Esc from anywhere ends the composition and is marked handled.
    UObject publisher(nullptr, 0);
    publisher.PublishMessage(UImeBase::MSG_EXIT, 0, 0);
    EXPECT_FALSE(m_Bar.shown);
    EXPECT_FALSE(m_pEngine->IsExitSubscribed());
    EXPECT_TRUE(m_pEngine->GetInputCode().empty());

    Key('h');
    Key('e');
    m_pEngine->UpdateValidInputCnt(-2);
    EXPECT_FALSE(m_Bar.shown);

    UDumbIme dumb;
    const struct
    {
        unsigned long modifiers;
        int verdict;
    } rows[] = {{0, 0}, {0x1, 0}, {0x2, 1}, {0x10, 1}, {0x4, 0}};
    for (const auto& row : rows)
    {
        UMessage msg{};
        msg.Message = UImeBase::MSG_KEY;
        msg.LParam = static_cast<long long>(static_cast<uint64_t>(row.modifiers) << 32 | 'a');
        dumb.HandleSyncMessage(&msg);
        EXPECT_EQ(msg.Result, row.verdict) << row.modifiers;
    }
    UMessage caps{};
    caps.Message = UImeBase::MSG_CAPS_LOCK;
    caps.WParam = 1;
    dumb.HandleSyncMessage(&caps);
    EXPECT_TRUE(dumb.IsCapsLock());
    EXPECT_TRUE(dumb.CreateImeBar());
    EXPECT_TRUE(dumb.IsExitSubscribed());
    EXPECT_EQ(dumb.GetResult(), nullptr);
    EXPECT_FALSE(dumb.OnESC());
    EXPECT_TRUE(dumb.IsDigitalSelected());
}
