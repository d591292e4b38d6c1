// The language states: the engine each starts with, the switch order, the
// English on and off answers, the Chinese state's warning, and the cyclic
// list of input methods.

#include "InputTestSupport.h"

#include "CaptureLogOutput.h"
#include "ImeMessageRecorder.h"
#include "UChineseImeState.h"
#include "UEnglishImeState.h"
#include "UEuropeanImeState.h"
#include "UImeBase.h"
#include "UImeList.h"
#include "UImeMethod.h"
#include "URussianImeState.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ime_input_test;

namespace
{
// An item's engine method, icon and tip; the engine is deleted.
struct Taken
{
    int method = -1;
    std::string icon;
    std::string tip;
    bool empty = false;
};

Taken Take(UImeItem item)
{
    Taken taken;
    taken.empty = item.IsEmpty();
    if (item.m_pIme != nullptr)
        taken.method = item.m_pIme->GetImeMethod();
    taken.icon = item.mImeIconName;
    taken.tip = item.mImeTip;
    delete item.m_pIme;
    return taken;
}

class LanguageStateTest : public CodeInputTest
{
protected:
    ImeMessageRecorder m_Keyboard{0x1000004};
    ScopedAssertRecorder m_Asserts;
};
} // namespace

TEST_F(LanguageStateTest, TheChineseStateCyclesEnglishPinYinWuBi)
{
    UChineseImeState state;
    Taken t = Take(state.GetInitImeItem());
    EXPECT_EQ(t.method, UImeMethod::IME_ENGLISH);
    EXPECT_EQ(t.icon, "LCD_SystemState_Input_EN");
    EXPECT_EQ(t.tip, "English");
    const int expected[] = {UImeMethod::IME_PINYIN, UImeMethod::IME_WUBI, UImeMethod::IME_ENGLISH};
    const char* icons[] = {"LCD_SystemState_Input_CH", "LCD_SystemState_Input_WB", "LCD_SystemState_Input_EN"};
    int current = t.method;
    for (int i = 0; i < 3; ++i)
    {
        t = Take(state.GetNextIme(current, true));
        EXPECT_EQ(t.method, expected[i]);
        EXPECT_EQ(t.icon, icons[i]);
        current = t.method;
    }
    // English off and on again.
    t = Take(state.GetImeOnInEffectiveEnglishIme(UImeMethod::IME_ENGLISH));
    EXPECT_EQ(t.method, UImeMethod::IME_DUMB);
    EXPECT_TRUE(Take(state.GetImeOnInEffectiveEnglishIme(UImeMethod::IME_PINYIN)).empty);
    EXPECT_EQ(Take(state.GetImeOnEffectiveEnglishIme(UImeMethod::IME_DUMB)).method, UImeMethod::IME_ENGLISH);
    EXPECT_TRUE(Take(state.GetImeOnEffectiveEnglishIme(UImeMethod::IME_WUBI)).empty);
    EXPECT_EQ(Take(state.GetImeItem(UImeMethod::IME_WUBI)).tip, "WuBi");

    // From the pass-through engine (not listed): the default entry's 22 is
    // logged, and the pass-through engine comes again.
    ScopedCaptureLog capture;
    t = Take(state.GetNextIme(UImeMethod::IME_DUMB, false));
    EXPECT_EQ(t.method, UImeMethod::IME_DUMB);
    const std::vector<CapturedLine> lines = capture.LinesOf("zuvavir.zuf.gui");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Warn");
    EXPECT_EQ(lines[0].text, "UChineseImeState::CreateImeItem not support: 22");
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(LanguageStateTest, EuropeanAndRussianStatesAlternateWithEnglish)
{
    UEuropeanImeState spanish(4);
    Taken t = Take(spanish.GetInitImeItem());
    EXPECT_EQ(t.method, UImeMethod::IME_SPANISH);
    EXPECT_EQ(t.icon, "LCD_SystemState_Input_ES");
    EXPECT_EQ(t.tip, "Spanish");
    EXPECT_EQ(Take(spanish.GetNextIme(UImeMethod::IME_SPANISH, false)).method, UImeMethod::IME_ENGLISH);
    EXPECT_EQ(Take(spanish.GetNextIme(UImeMethod::IME_ENGLISH, false)).method, UImeMethod::IME_SPANISH);
    EXPECT_EQ(Take(spanish.GetNextIme(UImeMethod::IME_DUMB, true)).method, UImeMethod::IME_SPANISH);
    EXPECT_TRUE(Take(spanish.GetImeOnEffectiveEnglishIme(UImeMethod::IME_DUMB)).empty);
    EXPECT_TRUE(Take(spanish.GetImeOnInEffectiveEnglishIme(UImeMethod::IME_ENGLISH)).empty);

    UEuropeanImeState english(1);
    EXPECT_EQ(Take(english.GetInitImeItem()).method, UImeMethod::IME_WESTERN_ENGLISH);
    EXPECT_TRUE(Take(english.GetNextIme(UImeMethod::IME_WESTERN_ENGLISH, false)).empty);
    EXPECT_TRUE(m_Asserts.Reported().empty());
    // A method the state has no engine for is reported: an empty item.
    EXPECT_TRUE(Take(spanish.GetImeItem(UImeMethod::IME_PINYIN)).empty);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"false"});

    URussianImeState russian(7);
    t = Take(russian.GetInitImeItem());
    EXPECT_EQ(t.method, UImeMethod::IME_RUSSIAN);
    EXPECT_EQ(t.icon, "LCD_SystemState_Input_RU");
    EXPECT_EQ(Take(russian.GetNextIme(UImeMethod::IME_RUSSIAN, false)).method, UImeMethod::IME_ENGLISH);
    EXPECT_EQ(Take(russian.GetNextIme(UImeMethod::IME_ENGLISH, false)).method, UImeMethod::IME_RUSSIAN);
    EXPECT_TRUE(Take(russian.GetNextIme(UImeMethod::IME_DUMB, false)).empty);
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"false", "false"}));

    UEnglishImeState plain;
    EXPECT_EQ(Take(plain.GetInitImeItem()).method, UImeMethod::IME_ENGLISH);
    EXPECT_TRUE(Take(plain.GetNextIme(UImeMethod::IME_ENGLISH, true)).empty);
    t = Take(plain.GetImeItem(UImeMethod::IME_DUMB));
    EXPECT_EQ(t.icon, "IconInputEN");
    EXPECT_EQ(Take(plain.GetImeOnInEffectiveEnglishIme(UImeMethod::IME_ENGLISH)).icon, "LCD_SystemState_Input_EN");
}

TEST_F(LanguageStateTest, TheListIsCyclicWithoutEqualEntries)
{
    UImeList list;
    EXPECT_EQ(list.GetFirstIme(), UImeListItem(22, 22, 2));
    list.AddIme(UImeListItem(3, 3, 0));
    list.AddIme(UImeListItem(1, 22, 0));
    list.AddIme(UImeListItem(3, 3, 0));
    list.AddIme(UImeListItem(3, 3, 0, "named"));
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.GetNextIme(3), UImeListItem(1, 22, 0));
    EXPECT_EQ(list.GetNextIme(1), UImeListItem(3, 3, 0, "named"));
    EXPECT_EQ(list.GetNextIme(7), UImeListItem());
    EXPECT_EQ(list.GetItem(1).mFallbackMethod, 22);
    const UImeList copy(list);
    list.RemoveIme(UImeListItem(3, 3, 0, "named"));
    EXPECT_EQ(list.GetNextIme(1), UImeListItem(3, 3, 0));
    EXPECT_EQ(copy.Items().size(), 3u);
    list.Clear();
    EXPECT_EQ(list.GetItem(3), UImeListItem());
}
