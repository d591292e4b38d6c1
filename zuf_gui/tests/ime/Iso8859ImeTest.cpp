// The European and Russian engine against the model of
// tests/data/ime/iso8859_model.py over the second transcription of the
// keyboard tables: every key 32 to 126 (and Czech's extra codes) under each
// modifier and Caps Lock for every registered language, every dead key
// followed by every key; then the engine's own cases by name.

#include "ImeTestSupport.h"

#include "Common_UISO8859_Ime.h"
#include "TKeyBoardCfg.h"
#include "UImeKeyboardRegistry.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class Iso8859ImeTest : public ImeServiceTest
{
protected:
    static int Key(Common_UISO8859_Ime& engine, uint32_t key, unsigned long modifiers = 0)
    {
        UMessage msg{};
        msg.Message = UImeBase::MSG_KEY;
        msg.LParam = static_cast<long long>(static_cast<uint64_t>(modifiers) << 32 | key);
        engine.HandleSyncMessage(&msg);
        return static_cast<int>(msg.Result);
    }
    static std::string Hex(const char* text)
    {
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (const char* p = text; p != nullptr && *p != '\0'; ++p)
        {
            const auto b = static_cast<unsigned char>(*p);
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        return out.empty() ? "-" : out;
    }
    void SetCapsLock(bool on) { m_pKeyboard->Answer(kMsgKeyState, on ? 1 : 0); }
};
} // namespace

TEST_F(Iso8859ImeTest, EveryKeyAndDeadKeyPairFollowsTheModel)
{
    ScopedTempDir dir;
    const std::string cases = dir / "iso8859_cases.txt";
    ASSERT_EQ(RunProgram({"python3", std::string(TEST_DATA_DIR) + "/ime/iso8859_model.py", cases}), 0);
    std::ifstream in(cases);
    std::string line;
    int run = 0;
    int failures = 0;
    while (std::getline(in, line) && failures < 20)
    {
        std::istringstream s(line);
        int lang = 0;
        int layout = 0;
        int caps = 0;
        std::string keys;
        std::string arrow;
        std::string verdicts;
        std::string text;
        s >> lang >> layout >> caps >> keys >> arrow >> verdicts >> text;
        SetCapsLock(caps != 0);
        Common_UISO8859_Ime engine(static_cast<unsigned>(layout), static_cast<unsigned>(lang));
        std::string got;
        std::istringstream list(keys);
        std::string item;
        while (std::getline(list, item, ','))
        {
            const size_t colon = item.find(':');
            const int verdict = Key(engine, static_cast<uint32_t>(std::stoul(item.substr(0, colon))),
                                    std::stoul(item.substr(colon + 1)));
            got += (got.empty() ? "" : ",") + std::to_string(verdict);
        }
        const std::string gotText = Hex(engine.GetResult());
        if (got != verdicts || gotText != text)
        {
            ++failures;
            ADD_FAILURE() << line << ": got " << got << " " << gotText;
        }
        ++run;
    }
    EXPECT_GE(run, 20000);
}

TEST_F(Iso8859ImeTest, TheNamedCases)
{
    // Czech: = then a, = then =, = then space; + then c.
    Common_UISO8859_Ime czech(2, 9);
    EXPECT_EQ(Key(czech, '='), UImeBase::CONSUMED);
    EXPECT_EQ(czech.WaitingAccent(), TLanguageCfg::ACUTE);
    EXPECT_EQ(Key(czech, 'a'), UImeBase::RESULT_READY);
    EXPECT_STREQ(czech.GetResult(), "á");
    EXPECT_EQ(czech.GetValidInputCnt(), 0);
    Key(czech, '=');
    EXPECT_EQ(Key(czech, '='), UImeBase::RESULT_READY);
    EXPECT_STREQ(czech.GetResult(), "==");
    Key(czech, '=');
    EXPECT_EQ(Key(czech, ' '), UImeBase::RESULT_READY);
    EXPECT_STREQ(czech.GetResult(), "=");
    Key(czech, '+');
    Key(czech, 'c');
    EXPECT_STREQ(czech.GetResult(), "č");
    // Czech Caps Lock: 2 becomes 204, which the key map makes Ě.
    SetCapsLock(true);
    EXPECT_EQ(Key(czech, '2'), UImeBase::RESULT_READY);
    EXPECT_STREQ(czech.GetResult(), "Ě");
    SetCapsLock(false);

    // Hungarian: AltGr+9 then o; then space; 9 alone; x keeps it waiting.
    Common_UISO8859_Ime hungarian(2, 17);
    EXPECT_EQ(Key(hungarian, '9', 0x10), UImeBase::CONSUMED);
    EXPECT_EQ(Key(hungarian, 'o'), UImeBase::RESULT_READY);
    EXPECT_STREQ(hungarian.GetResult(), "ó");
    Key(hungarian, '9', 0x10);
    Key(hungarian, ' ');
    EXPECT_STREQ(hungarian.GetResult(), "´");
    EXPECT_EQ(Key(hungarian, '9'), UImeBase::RESULT_READY);
    EXPECT_STREQ(hungarian.GetResult(), "9");
    Key(hungarian, '9', 0x10);
    EXPECT_EQ(Key(hungarian, 'x'), UImeBase::RESULT_READY);
    EXPECT_STREQ(hungarian.GetResult(), "x");
    EXPECT_TRUE(hungarian.HasPhoneticSymbolPressed());
    EXPECT_EQ(Key(hungarian, 'o'), UImeBase::RESULT_READY);
    EXPECT_STREQ(hungarian.GetResult(), "ó");
    EXPECT_FALSE(hungarian.HasPhoneticSymbolPressed());

    // French: no dead keys; AltGr+e from the table, a missing one swallowed.
    Common_UISO8859_Ime french(15, 2);
    EXPECT_EQ(Key(french, 'e', 0x10), UImeBase::RESULT_READY);
    EXPECT_STREQ(french.GetResult(), "é");
    EXPECT_EQ(Key(french, 'x', 0x10), UImeBase::CONSUMED);
    EXPECT_EQ(Key(french, 'a', 0x2), UImeBase::CONSUMED);
    // Caps Lock on a listed key swaps the AltGr tables.
    SetCapsLock(true);
    EXPECT_EQ(Key(french, 'e', 0x10), UImeBase::RESULT_READY);
    EXPECT_STREQ(french.GetResult(), "É");
    EXPECT_EQ(Key(french, 'e', 0x11), UImeBase::RESULT_READY);
    EXPECT_STREQ(french.GetResult(), "é");
    SetCapsLock(false);

    // Russian: a digit passes, a letter is Cyrillic.
    Common_UISO8859_Ime russian(5, 7);
    EXPECT_EQ(Key(russian, '5'), UImeBase::PASS_ON);
    EXPECT_EQ(Key(russian, 'q'), UImeBase::RESULT_READY);
    EXPECT_STREQ(russian.GetResult(), "й");
}

TEST_F(Iso8859ImeTest, APairWithoutConfigurationsPassesOrdinaryKeys)
{
    // Greek has no tables: keys pass to the control instead of reading
    // through a missing configuration.
    Common_UISO8859_Ime greek(7, 19);
    for (uint32_t key : {static_cast<uint32_t>('a'), 32u, static_cast<uint32_t>('='), 200u})
    {
        EXPECT_EQ(Key(greek, key), UImeBase::PASS_ON) << key;
        EXPECT_EQ(Key(greek, key, 0x10), UImeBase::PASS_ON) << key;
        EXPECT_EQ(Key(greek, key, 0x1), UImeBase::PASS_ON) << key;
    }
    EXPECT_EQ(Key(greek, 'a', 0x2), UImeBase::CONSUMED);
    EXPECT_EQ(greek.GetGRAVE(), 0u);
    EXPECT_FALSE(greek.IsAcutePressed(0));
    EXPECT_STREQ(greek.GetResult(), "");
    // The configurations can be handed in.
    greek.SetKeyBoardCfgObj(UImeKeyboardRegistry::Instance().GetKeyBoardCfg(1, 15));
    EXPECT_EQ(Key(greek, 'a'), UImeBase::RESULT_READY);
    EXPECT_STREQ(greek.GetResult(), "a");

    std::vector<unsigned long> keys;
    const unsigned long values[] = {5, 6, 7};
    Common_UISO8859_Ime::ConfigureSpecialKey(keys, values, 2);
    EXPECT_EQ(keys, (std::vector<unsigned long>{5, 6}));
}
