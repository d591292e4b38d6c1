// The keys of the on-screen keyboard: the registry that makes them on first
// use, the key's log caption, icon start, caption position and sound, the
// character table by modifier state and the button that calls the keyboard.

#include "KeyboardTestScene.h"

#include "UFontDescriptor.h"
#include "UID.h"
#include "UNewWidgetInfo.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardButton.h"
#include "UScreenKeyboardCtrl.h"
#include "UScreenKeyboardKey.h"
#include "UWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using keyboardtest::KeyboardScene;

class KeyboardKeysTest : public KeyboardScene
{
protected:
    void SetUp() override
    {
        KeyboardScene::SetUp();
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        KeyboardScene::TearDown();
    }

    RecordingParentWidget* page = nullptr;
};

TEST_F(KeyboardKeysTest, TheRegistryMakesEachKeyOnceWithTheKeyLook)
{
    {
        UScreenKeyboard registry(page);
        UScreenKeyboardKey* a = registry.GetKey('a');
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(registry.GetKey('a'), a) << "the second request makes nothing";
        EXPECT_EQ(registry.GetKeyCount(), 1);
        EXPECT_EQ(registry.FindKey('b'), nullptr);
        UScreenKeyboardKey* lock = registry.GetKey(UScreenKeyboard::LOCK_KEY);
        EXPECT_NE(lock, a);
        EXPECT_NE(lock->GetId(), a->GetId());
        EXPECT_EQ(a->GetKeyCode(), static_cast<unsigned long>('a'));
        EXPECT_EQ(a->GetType(), 247);
        EXPECT_EQ(a->Parent(), page);
        EXPECT_GE(a->GetId(), UID::LocalFirst);
        EXPECT_TRUE(UID::GetInstance()->Exist(a->GetId())) << "the key's id is reserved";
        EXPECT_FALSE(a->GetTransparentToParent());
        EXPECT_EQ(a->GetWidth(), 0);
        const std::pair<int, const char*> images[] = {
            {UWidget::STATE_NORMAL, "TouchPanel_Button_Normal"},
            {UWidget::STATE_DISABLE, "TouchPanel_Button_Invalid"},
            {UWidget::STATE_SINK, "TouchPanel_Button_Normal_Press"},
            {UWidget::STATE_SELECTED, "TouchPanel_Button_Activated"},
            {UWidget::STATE_SINK_SELECTED, "TouchPanel_Button_Activated_Press"},
        };
        for (const auto& image : images)
        {
            SCOPED_TRACE(image.second);
            ASSERT_NE(a->GetOwnPasteImgName(image.first), nullptr);
            EXPECT_STREQ(a->GetOwnPasteImgName(image.first), image.second);
        }
    }
    EXPECT_FALSE(page->HasChildren()) << "the registry's keys go with it";
}

TEST_F(KeyboardKeysTest, TheLogCaptionSpellsTheCaptionsBytes)
{
    UScreenKeyboard registry(page);
    UScreenKeyboardKey* key = registry.GetKey(0xA9C3);
    const struct
    {
        const char* caption;
        const char* logged;
    } cases[] = {
        {"\xC3\xA9", "0xC3A9\n"},
        {"A", "0x41\n"},
        {"\xE2\x82\xAC", "0xE282AC\n"},
        {"", "0x\n"},
    };
    for (const auto& c : cases)
    {
        key->SetCaption(c.caption);
        EXPECT_STREQ(key->GetLogCaption().CStr(), c.logged);
    }
}

TEST_F(KeyboardKeysTest, TheIconStartIsCentredWhereNotGiven)
{
    keyboardtest::IconFolder icons;
    icons.Add("kk_icon", 20, 10);
    icons.Add("kk_wide", 80, 60);
    UScreenKeyboard registry(page);
    UScreenKeyboardKey* key = registry.GetKey('q');
    key->SetPosi(10, 10);
    key->SetWidth(60);
    key->SetHeight(40);
    EXPECT_EQ(key->GetIconStartPos(), UPoint(-1, -1)) << "no image";

    const struct
    {
        const char* icon;
        UPoint given;
        UPoint expected;
    } cases[] = {
        {"kk_icon", UPoint(-1, -1), UPoint(20, 15)},
        {"kk_icon", UPoint(5, -1), UPoint(5, 15)},
        {"kk_icon", UPoint(-1, 3), UPoint(-1, 3)},
        {"kk_icon", UPoint(7, 2), UPoint(7, 2)},
        {"kk_wide", UPoint(-1, -1), UPoint(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.icon);
        key->AddTpBtnIcon(c.icon, c.given, 0, UWidget::STATE_MAX);
        const UPoint start = key->GetIconStartPos();
        EXPECT_EQ(start.GetX(), c.expected.GetX());
        EXPECT_EQ(start.GetY(), c.expected.GetY());
    }
}

TEST_F(KeyboardKeysTest, TheCaptionIsCentredRightOfAPlacedIcon)
{
    keyboardtest::IconFolder icons;
    icons.Add("kk_esc", 20, 10);
    UScreenKeyboard registry(page);
    UScreenKeyboardKey* key = registry.GetKey(UScreenKeyboard::EXIT_DIALOG);
    key->SetPosi(10, 10);
    key->SetWidth(160);
    key->SetHeight(40);
    const UString text("Exit");
    const UPoint plain = key->GetTextPosi(text);
    key->AddTpBtnIcon("kk_esc", UPoint(-1, -1), 0, UWidget::STATE_MAX);
    EXPECT_EQ(key->GetTextPosi(text).GetX(), plain.GetX()) << "a centred icon leaves the text alone";

    key->AddTpBtnIcon("kk_esc", UPoint(36, -1), 0, UWidget::STATE_MAX);
    UFontDescriptor* font = key->GetTextFont();
    const int textWidth = font != nullptr ? font->GetStringDim(text).width : 0;
    const int left = 20 + 36;
    const UPoint at = key->GetTextPosi(text);
    EXPECT_EQ(at.GetX(), key->GetPosi()->GetX() + left + (160 - left - textWidth) / 2);
    EXPECT_EQ(at.GetY(), plain.GetY());
}

TEST_F(KeyboardKeysTest, TheTouchSoundFollowsTheKeyboardSoundSwitch)
{
    UScreenKeyboard registry(page);
    UScreenKeyboardKey* key = registry.GetKey('s');
    key->PlayTouchSound();
    RudevUrudev::s_bIsKeyboardSound = false;
    key->PlayTouchSound();
    EXPECT_EQ(SoundRequests(), std::vector<long long>{0});
}

TEST_F(KeyboardKeysTest, LosingFocusWithoutItIsReported)
{
    UScreenKeyboard registry(page);
    registry.GetKey('f')->LoseFocus();
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "IsFocusActive()"), 1);
}

// The character table of a view with three character keys.
const uint32_t kNormal[] = {'a', 'b', 0xA9C3};
const uint32_t kCaps[] = {'A', 'B', 0x89C3};
const uint32_t kShift[] = {'A', 'B', '!'};
const uint32_t kCapsShift[] = {'a', 'b', '?'};
const uint32_t kAltGr[] = {0xA4C3, 0, 0xAC82E2};
const uint32_t kCapsAltGr[] = {0x84C3, 0, 0xAC82E2};

std::vector<unsigned> KkValues(UScreenKeyboardCtrl& ctrl)
{
    std::vector<unsigned> values;
    for (uint32_t code : kNormal)
        values.push_back(ctrl.GetValue(code));
    return values;
}

TEST_F(KeyboardKeysTest, EachStateLoadsItsTable)
{
    UScreenKeyboardCtrl ctrl(kNormal, 3, kCaps, 3, kShift, 3, kCapsShift, 3, kAltGr, 3, kCapsAltGr, 3);
    EXPECT_EQ(ctrl.GetState(), UScreenKeyBoardState::NORMAL);
    EXPECT_EQ(KkValues(ctrl), (std::vector<unsigned>{'a', 'b', 0xA9C3}));
    const struct
    {
        UScreenKeyBoardState::State state;
        std::vector<unsigned> values;
    } cases[] = {
        {UScreenKeyBoardState::CAPS, {'A', 'B', 0x89C3}},
        {UScreenKeyBoardState::SHIFT, {'A', 'B', '!'}},
        {UScreenKeyBoardState::CAPS_SHIFT, {'a', 'b', '?'}},
        {UScreenKeyBoardState::ALTGR, {0xA4C3, 0, 0xAC82E2}},
        {UScreenKeyBoardState::CAPS_ALTGR, {0x84C3, 0, 0xAC82E2}},
        {UScreenKeyBoardState::SHIFT_ALTGR, {0, 0, 0}},
        {UScreenKeyBoardState::NORMAL, {'a', 'b', 0xA9C3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        ctrl.SetState(c.state);
        EXPECT_EQ(ctrl.GetState(), c.state);
        EXPECT_EQ(KkValues(ctrl), c.values);
    }
    EXPECT_EQ(ctrl.GetValue('z'), 0u) << "not a key of the table";
    EXPECT_EQ(ctrl.GetValue('z'), 0u);
    EXPECT_TRUE(asserts.Reported().empty());
}

TEST_F(KeyboardKeysTest, StatesWithoutTablesProduceNothing)
{
    UScreenKeyboardCtrl ctrl(kNormal, 3, kCaps, 3, kShift, 3, kCapsShift, 3, nullptr, 0, nullptr, 0);
    ctrl.SetState(UScreenKeyBoardState::ALTGR);
    EXPECT_EQ(KkValues(ctrl), (std::vector<unsigned>{0, 0, 0}));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"size == m_nNormalSize"});
    ctrl.SetState(UScreenKeyBoardState::ALTGR);
    EXPECT_EQ(asserts.Count(), 1u) << "the current state again loads nothing";
    ctrl.SetState(UScreenKeyBoardState::CAPS_ALTGR);
    EXPECT_EQ(KkValues(ctrl), (std::vector<unsigned>{0, 0, 0}));
    ctrl.SetState(UScreenKeyBoardState::CAPS);
    EXPECT_EQ(KkValues(ctrl), (std::vector<unsigned>{'A', 'B', 0x89C3}));
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(KeyboardKeysTest, ABadStateIsReportedAndLeavesNoValues)
{
    UScreenKeyboardCtrl ctrl(kNormal, 3, kCaps, 3, kShift, 3, kCapsShift, 3, kAltGr, 3, kCapsAltGr, 3);
    ctrl.SetState(static_cast<UScreenKeyBoardState::State>(UScreenKeyBoardState::MAX));
    EXPECT_EQ(KkValues(ctrl), (std::vector<unsigned>{0, 0, 0}));
    ASSERT_GE(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[0], "state >= UScreenKeyBoardState::NORMAL && state < UScreenKeyBoardState::MAX");
    EXPECT_EQ(asserts.Reported()[1], "FALSE");
}

// A state table longer than the normal one loads as many entries as the
// normal table has: the extra entries have no key (the normal table is
// made exactly as long as it is, so a read past it would be caught).
TEST_F(KeyboardKeysTest, ALongerStateTableLoadsOnlyTheNormalTablesKeys)
{
    const std::vector<uint32_t> normal = {'x', 'y'};
    const std::vector<uint32_t> caps = {'X', 'Y', 'Z', 'W'};
    const std::vector<uint32_t> shortShift = {'1'};
    UScreenKeyboardCtrl ctrl(normal.data(), 2, caps.data(), 4, shortShift.data(), 1, nullptr, 0, nullptr, 0, nullptr,
                             0);
    ctrl.SetState(UScreenKeyBoardState::CAPS);
    EXPECT_EQ(ctrl.GetValue('x'), static_cast<unsigned>('X'));
    EXPECT_EQ(ctrl.GetValue('y'), static_cast<unsigned>('Y'));
    EXPECT_EQ(ctrl.GetValue('Z'), 0u);
    ctrl.SetState(UScreenKeyBoardState::SHIFT);
    EXPECT_EQ(ctrl.GetValue('x'), static_cast<unsigned>('1'));
    EXPECT_EQ(ctrl.GetValue('y'), 0u) << "a shorter table leaves the rest at 0";
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"size == m_nNormalSize", "size == m_nNormalSize"}));
}

TEST_F(KeyboardKeysTest, TheLayoutReadsPartsOnlyWhereTheyAre)
{
    ScreenKeyBoardLayout keys[2] = {{0, 1, 2, 3, 4}, {13, 5, 6, 7, 8}};
    ScreenKeyBoardLayout parts[2] = {{0, 10, 20, 30, 40}, {0, 0, 0, 5, 5}};
    const UScreenKeyBoardLayout plain(keys, 2);
    EXPECT_EQ(plain.GetKeyCount(), 2);
    EXPECT_EQ(plain.GetPartCount(), 0);
    EXPECT_EQ(plain.GetPart(0), nullptr);
    UScreenKeyBoardLayout withParts(keys, 2, parts, 2);
    ASSERT_NE(withParts.GetPart(1), nullptr);
    EXPECT_EQ(withParts.GetPart(1)->width, 5);
    EXPECT_EQ(withParts.GetPart(2), nullptr);
    EXPECT_EQ(withParts.GetPart(-1), nullptr);
    withParts = plain;
    EXPECT_EQ(withParts.GetPartCount(), 0);
    EXPECT_EQ(UScreenKeyBoardLayout(nullptr, 5).GetKeyCount(), 0);
}

TEST_F(KeyboardKeysTest, TheKeyboardButtonCallsTheKeyboardUp)
{
    keyboardtest::IconFolder icons;
    icons.Add("TouchPanel_keyboard_Normal", 20, 10);
    auto* button = new UScreenKeyboardButton(page, 5, 10, 10, 60, 40);
    button->Show();
    EXPECT_STREQ(button->GetWidgetType().CStr(), "UScreenKeyboardButton");
    EXPECT_TRUE(button->GetTransparentToParent());
    EXPECT_FALSE(button->GetForcePaintBackGround());
    EXPECT_EQ(button->UTouchPadButton::GetIconStartPos(), UPoint(20, 15));
    ASSERT_NE(button->GetImage(UWidget::STATE_NORMAL), nullptr);

    button->SetEditable(true);
    UNewWidgetInfo info;
    EXPECT_TRUE(button->ApplyWidgetInfo(info, nullptr));
    EXPECT_FALSE(button->IsEditable());

    UMessage down = WidgetMessages::Make(0x1001035, 0, MakeMouseLParam(20, 20));
    button->MouseLBDown(&down);
    EXPECT_EQ(factory->Messages(), std::vector<int>{0x100118F});
    EXPECT_EQ(SoundRequests(), std::vector<long long>{0}) << "the button's own press comes first";
    delete button;
}
} // namespace
