// The formatted editors driven by keys, clicks, pastes and focus changes:
// the address editor and its types, the week-and-day editor, and the
// field-by-field caret protocol a parent may refuse.

#include "UEditText.h"
#include "UEditTextField.h"
#include "UFormatEditText.h"
#include "UIPEditTextField.h"
#include "UIPEditor.h"
#include "UIntValidator.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UWeekDayEditText.h"

#include "EditTestSupport.h"
#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace EditKeys;
constexpr int kFieldChanging = 0x100203B;

std::string Fields(const UFormatEditText* e)
{
    std::string out;
    for (int i = 0; i < e->GetFieldSize(); ++i)
        out += "[" + e->GetField(static_cast<short>(i))->GetVisibleText() + "]";
    return out;
}

using FormatEditTest = EditInputTest;
} // namespace

TEST_F(FormatEditTest, AddressTypeTwoTakesOnlyItsFirstDigitsAndChecksTheClassAtTheEnd)
{
    for (char d = '0'; d <= '9'; ++d)
    {
        auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
        ASSERT_TRUE(ip->RequestFocus());
        Type(ip, std::string(1, d));
        const bool taken = d == '1' || d == '2';
        EXPECT_EQ(ip->GetField(0)->GetVisibleText(), taken ? std::string(1, d) + "  " : "   ") << d;
        delete ip;
    }
    struct Case
    {
        const char* typed;
        bool valid;
    } cases[] = {
        {"192.168.1.1", true},   {"222.0.0.254", true}, {"223.1.1.1", false}, {"255.1.1.1", false},
        {"192.168.1.255", false}, {"192.168.1.0", false}, {"192.168.1", false}, {"", false},
    };
    // Typing takes every first octet up to 255; the final check keeps 192 to 222.
    for (int first = 192; first <= 255; ++first)
    {
        auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
        ASSERT_TRUE(ip->RequestFocus());
        Type(ip, std::to_string(first) + "1.1.1");
        EXPECT_EQ(ip->GetField(0)->GetVisibleText(), std::to_string(first));
        EXPECT_EQ(ip->IsValid(), first <= 222) << first;
        delete ip;
    }
    for (const Case& c : cases)
    {
        auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
        ASSERT_TRUE(ip->RequestFocus());
        Type(ip, c.typed);
        EXPECT_EQ(ip->IsValid(), c.valid) << c.typed << " " << Fields(ip);
        delete ip;
    }
}

TEST_F(FormatEditTest, AddressTypeZeroTakesTenBothWaysAndRefusesTheLoopbackClass)
{
    auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
    ip->SetType(UIPEditor::IP_TYPE_A);
    ASSERT_TRUE(ip->RequestFocus());
    Type(ip, "010");
    EXPECT_EQ(ip->GetField(0)->GetVisibleText(), "010");
    EXPECT_EQ(ip->GetCurFieldIndex(), 2) << "a full octet moves on";
    Type(ip, "0.0.1");
    EXPECT_TRUE(ip->IsValid()) << Fields(ip);
    EXPECT_STREQ(ip->GetIp(), "10.0.0.1") << "octets without leading zeros";

    auto* short_form = Make<UIPEditor>(0, 10, 40, 200, 24);
    short_form->SetType(UIPEditor::IP_TYPE_A);
    ASSERT_TRUE(short_form->RequestFocus());
    Type(short_form, "10.");
    EXPECT_EQ(short_form->GetField(0)->GetVisibleText(), "10 ");
    EXPECT_EQ(short_form->GetCurFieldIndex(), 2) << "a refused '.' jumps past the separator";
    Type(short_form, "20.1.2");
    EXPECT_STREQ(short_form->GetIp(), "10.20.1.2");
    EXPECT_TRUE(short_form->IsValid());

    auto* loop = Make<UIPEditor>(0, 10, 70, 200, 24);
    loop->SetType(UIPEditor::IP_TYPE_A);
    ASSERT_TRUE(loop->RequestFocus());
    Type(loop, "127");
    EXPECT_EQ(loop->GetField(0)->GetVisibleText(), "12 ");
}

TEST_F(FormatEditTest, SettingTheSameTypeKeepsTheValidatorAndGetIpDropsLeadingZeros)
{
    auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
    const UValidator* before = ip->GetField(0)->GetValidator();
    ip->SetType(UIPEditor::IP_TYPE_C);
    EXPECT_EQ(ip->GetField(0)->GetValidator(), before);
    ip->SetType(UIPEditor::IP_TYPE_B);
    EXPECT_NE(ip->GetField(0)->GetValidator(), nullptr);
    EXPECT_EQ(ip->GetIPType(), UIPEditor::IP_TYPE_B);
    {
        ScopedAssertRecorder asserts;
        ip->SetType(static_cast<UIPEditor::UIPType>(7));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    }
    ip->SetType(UIPEditor::IP_TYPE_C);
    ASSERT_TRUE(ip->RequestFocus());
    Type(ip, "192168001008");
    EXPECT_EQ(Fields(ip), "[192][.][168][.][001][.][008]");
    EXPECT_STREQ(ip->GetIp(), "192.168.1.8");
    EXPECT_EQ(ip->GetFieldSize(), 7);
    EXPECT_FALSE(ip->GetField(1)->IsSelectable());
}

TEST_F(FormatEditTest, TheParentMayKeepTheCaretInItsFieldButTabStillMoves)
{
    auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
    ASSERT_TRUE(ip->RequestFocus());
    Type(ip, "19");
    Take();
    m_pParent->m_Answers[kFieldChanging] = 1;
    Press(ip, kRight);
    EXPECT_EQ(ip->GetCurFieldIndex(), 0) << "the parent refused the move";
    const auto asked = m_pParent->EventsOf(kFieldChanging);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lParam, 0) << "the current field index";
    Press(ip, kTab);
    EXPECT_EQ(ip->GetCurFieldIndex(), 2) << "Tab does not ask";
    EXPECT_EQ(ip->GetField(2)->GetSelectedText(), "   ") << "the field is selected whole";
    m_pParent->m_Answers.erase(kFieldChanging);
    Press(ip, kLeft);
    Press(ip, kLeft);
    EXPECT_EQ(ip->GetCurFieldIndex(), 0);
    EXPECT_EQ(ip->GetField(0)->GetCaretPosi(), 3);
}

TEST_F(FormatEditTest, FullFieldsSeparatorsBackspaceAndShiftMoves)
{
    auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
    ASSERT_TRUE(ip->RequestFocus());
    Type(ip, "192");
    ASSERT_EQ(ip->GetCurFieldIndex(), 2);
    // Back into the full first octet: typing there continues in the next one.
    Press(ip, kLeft);
    ASSERT_EQ(ip->GetCurFieldIndex(), 0);
    Type(ip, "1");
    EXPECT_EQ(Fields(ip), "[192][.][1  ][.][   ][.][   ]");
    EXPECT_EQ(ip->GetCurFieldIndex(), 2);
    // A separator typed where the field refuses it moves past the separator.
    Type(ip, ".");
    EXPECT_EQ(ip->GetCurFieldIndex(), 4);
    // Backspace at a field start only moves to the end of the previous one.
    Press(ip, kBack);
    EXPECT_EQ(Fields(ip), "[192][.][1  ][.][   ][.][   ]");
    EXPECT_EQ(ip->GetCurFieldIndex(), 2);
    EXPECT_EQ(ip->GetField(2)->GetCaretPosi(), 3);
    // Shift+Left across the boundary selects nothing in the other field.
    Press(ip, kHome);
    EXPECT_EQ(ip->GetCurFieldIndex(), 0);
    EXPECT_EQ(ip->GetField(0)->GetCaretPosi(), 0);
    Press(ip, kEnd);
    EXPECT_EQ(ip->GetCurFieldIndex(), 6);
    Press(ip, kLeft, WidgetMessages::kShift);
    EXPECT_EQ(ip->GetCurFieldIndex(), 4);
    EXPECT_EQ(ip->GetField(4)->GetSelectedText(), "");
    // Delete at the end of an octet goes on to the next octet's first place.
    Press(ip, kHome);
    Press(ip, kRight);
    Press(ip, kRight);
    Press(ip, kRight);
    EXPECT_EQ(ip->GetCurFieldIndex(), 0);
    Press(ip, kDelete);
    EXPECT_EQ(Fields(ip), "[192][.][   ][.][   ][.][   ]") << "the next octet's first digit goes";
    EXPECT_EQ(ip->GetCurFieldIndex(), 4) << "only placeholders remain after the caret";
}

TEST_F(FormatEditTest, FocusByTabSelectsEverythingAndAnInvalidTextIsReportedWhenItLeaves)
{
    auto* before = Make<UFormatEditText>(0, 10, 10, 60, 24);
    auto* ip = Make<UIPEditor>(0, 10, 40, 200, 24);
    auto* after = Make<UFormatEditText>(0, 10, 70, 60, 24);
    static_cast<void>(after);
    IdRecorder ime(0x1001003);
    ASSERT_TRUE(before->RequestFocus());
    Press(before, kTab);
    ASSERT_TRUE(ip->IsFocusActive());
    EXPECT_TRUE(ip->IsAllSelected());
    EXPECT_EQ(ip->GetCurFieldIndex(), 6);
    EXPECT_EQ(ip->GetField(6)->GetCaretPosi(), 3);
    Take();
    // An untouched editor leaves without complaint.
    Press(ip, kTab);
    EXPECT_FALSE(ip->IsFocusActive());
    auto lost = m_pParent->EventsOf(0x1002010);
    EditScript script = Take();
    EXPECT_EQ(std::count(script.begin(), script.end(), "M 0x1002069"), 0);
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.back().wParam, 1);
    EXPECT_EQ(ip->GetCurFieldIndex(), -1);

    // A partly typed address: everything selected, refusal mail, request 0.
    ASSERT_TRUE(ip->RequestFocus());
    EXPECT_EQ(ip->GetCurFieldIndex(), 0) << "a click-like focus starts at field 0";
    Type(ip, "19");
    Take();
    ASSERT_TRUE(after->RequestFocus());
    script = Take();
    EXPECT_NE(std::find(script.begin(), script.end(), "M 0x1002069"), script.end());
    lost = m_pParent->EventsOf(0x1002010);
    EXPECT_TRUE(ip->IsAllSelected());
    EXPECT_NE(std::find(ime.Messages().begin(), ime.Messages().end(), 0x1000008), ime.Messages().end());
}

TEST_F(FormatEditTest, ALongPasteFillsFieldAfterFieldAndCopyTakesTheSelection)
{
    auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
    ASSERT_TRUE(ip->RequestFocus());
    EditClipboardPut("19216810010999");
    Press(ip, 'v', WidgetMessages::kCtrl);
    EXPECT_EQ(Fields(ip), "[192][.][168][.][100][.][109]") << "the rest is dropped";
    Take();
    ip->SetSelected(2, 0, 2);
    ip->SetSelected(4, 1, 3);
    Press(ip, 'c', WidgetMessages::kCtrl);
    EXPECT_EQ(EditClipboardText(), "1600");
    // Without fields nothing happens.
    auto* bare = Make<UFormatEditText>(0, 10, 40, 60, 24);
    ASSERT_TRUE(bare->RequestFocus());
    Type(bare, "12");
    Press(bare, 'v', WidgetMessages::kCtrl);
    Press(bare, kBack);
    Press(bare, kDelete);
    Press(bare, kLeft);
    UMessage click = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 20, 50);
    bare->MouseLBDown(&click);
    EXPECT_EQ(bare->GetFieldSize(), 0);
    EXPECT_EQ(bare->GetCurFieldIndex(), -1);
}

TEST_F(FormatEditTest, WeeksAndDays)
{
    auto* wd = Make<UWeekDayEditText>(0, 10, 10, 120, 24);
    EXPECT_EQ(wd->GetWeek(), 0);
    EXPECT_EQ(wd->GetDay(), 0);
    EXPECT_TRUE(wd->IsEmpty());
    EXPECT_EQ(wd->GetCurFieldIndex(), 0);
    ASSERT_TRUE(wd->RequestFocus());
    Type(wd, "123");
    EXPECT_EQ(wd->GetWeek(), 12);
    EXPECT_EQ(wd->GetDay(), 3);
    EXPECT_EQ(Fields(wd), "[12][w][3][d]");
    EXPECT_TRUE(wd->IsValid());
    Take();
    // Sixty weeks are typed but refused when the focus leaves.
    auto* other = Make<UWeekDayEditText>(0, 10, 40, 120, 24);
    ASSERT_TRUE(other->RequestFocus());
    Type(other, "60");
    EXPECT_EQ(other->GetWeek(), 60);
    Type(other, "1");
    Take();
    ASSERT_TRUE(wd->RequestFocus());
    EditScript script = Take();
    EXPECT_NE(std::find(script.begin(), script.end(), "M 0x1002069"), script.end());
    auto lost = m_pParent->EventsOf(0x1002010);
    EXPECT_TRUE(other->IsAllSelected());
    // Weeks without days are incomplete: invalid at focus loss.
    Press(wd, kEnd);
    Press(wd, kBack);
    EXPECT_EQ(Fields(wd), "[12][w][][d]");
    EXPECT_FALSE(wd->IsValid());
    EXPECT_FALSE(wd->IsEmpty());
    Take();
    ASSERT_TRUE(other->RequestFocus());
    script = Take();
    EXPECT_NE(std::find(script.begin(), script.end(), "M 0x1002069"), script.end());
    EXPECT_EQ(wd->GetWeek(), 12);
    EXPECT_EQ(wd->GetDay(), 0);
}

TEST_F(FormatEditTest, ClicksDoubleClicksBlinkAndTheFieldList)
{
    m_Keys.Set("EditorShineInterval", "30");
    auto* ip = Make<UIPEditor>(0, 10, 10, 200, 24);
    ASSERT_TRUE(ip->RequestFocus());
    Type(ip, "192168");
    const int cw = m_CharWidth;
    ip->SetScrollOffset(0);
    ip->MoveCaretToStarting();
    const int rowStart = ip->GetCaretRelativePosiX();
    struct Click
    {
        int dx; // from the row start, in pixels
        int field, caret;
    } clicks[] = {
        {-3, 0, 0},                      // left of the row
        {cw / 2 - 1, 0, 0},              // the left half of the first character
        {cw / 2 + 1, 0, 1},              // its right half
        {3 * cw + 1, 0, 3},              // the left half of the separator: end of the octet before
        {3 * cw + cw - 1, 2, 0},         // its right half: start of the octet after
        {5 * cw + 1, 2, 1},
        {16 * cw, 6, 3},                 // past the row: the end of the last octet
    };
    for (const Click& c : clicks)
    {
        const short x = static_cast<short>(ip->GetPosi()->GetX() + rowStart + c.dx);
        m_pScreen->GetCursor()->SetPosi(x, 20);
        UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, x, 20);
        ip->MouseLBDown(&press);
        EXPECT_EQ(ip->GetCurFieldIndex(), c.field) << c.dx;
        EXPECT_EQ(ip->GetField(static_cast<short>(c.field))->GetCaretPosi(), c.caret) << c.dx;
    }
    // A double click selects the field under it and puts the caret at its end.
    const short x = static_cast<short>(ip->GetPosi()->GetX() + rowStart + 5 * cw);
    UMessage dbl = WidgetMessages::Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, x, 20);
    ip->MouseLBDoubleClick(&dbl);
    EXPECT_EQ(ip->GetCurFieldIndex(), 2);
    EXPECT_EQ(ip->GetField(2)->GetSelectedText(), "168");
    EXPECT_EQ(ip->GetField(2)->GetCaretPosi(), 3);
    // Typing over the selection replaces it.
    Type(ip, "0");
    EXPECT_EQ(ip->GetField(2)->GetVisibleText(), "0  ");

    // The caret blinks at the configured pace while focused.
    EXPECT_TRUE(ip->GetCaretVisible());
    const long long ticks[][2] = {{10, 1}, {19, 1}, {1, 0}, {30, 1}};
    for (const auto& t : ticks)
    {
        UMessage tick = WidgetMessages::Tick(t[0]);
        ip->HandleSyncMessage(&tick);
        EXPECT_EQ(ip->GetCaretVisible(), t[1] != 0) << t[0];
    }

    // Field list operations.
    UFormatEditText row(nullptr, 0, 0, 0, 100, 24);
    row.PushEditTextField(new UEditTextField(2, "", false));
    row.InsertField(new UEditTextField(1, "-", true), -1);
    row.InsertField(new UEditTextField(3, "", false), 0);
    row.InsertField(nullptr, 0);
    ASSERT_EQ(row.GetFieldSize(), 3);
    EXPECT_EQ(row.GetField(0)->GetWidth(), 3);
    EXPECT_EQ(row.GetField(3), nullptr);
    EXPECT_EQ(row.GetFieldIndex(row.GetField(2)), 2);
    row.ReplaceField(new UEditTextField(4, "", false), 1);
    EXPECT_EQ(row.GetField(1)->GetWidth(), 4);
    EXPECT_EQ(row.GetNextEditableField(0), 1);
    EXPECT_EQ(row.GetNextEditableField(1), -1) << "the last field is read-only";
    EXPECT_EQ(row.GetPreEditableField(2), 1);
    EXPECT_EQ(row.GetPreEditableField(0), -1);
    int rest = 0;
    EXPECT_EQ(row.GetFieldByCharDist(5, rest), 1);
    EXPECT_EQ(rest, 2);
    EXPECT_EQ(row.GetFieldByCharDist(0, rest), 0);
    EXPECT_EQ(row.GetFieldByCharDist(99, rest), -1);
    EXPECT_EQ(row.GetFieldValidState(7), 0);
    EXPECT_EQ(row.GetFieldValidState(0), ValidState_Acceptable);
    UFormatEditText twin(nullptr, 0, 0, 0, 100, 24);
    twin.PushEditTextField(new UEditTextField(3, "", false));
    twin.PushEditTextField(new UEditTextField(4, "", false));
    twin.PushEditTextField(new UEditTextField(1, "-", true));
    twin.GetField(0)->SetFieldText("12");
    row.SynInputText(&twin);
    EXPECT_EQ(row.GetField(0)->GetVisibleText(), "12");
    row.SetCurFieldIndex(0);
    EXPECT_EQ(row.GetField(0)->GetCaretPosi(), 2);
    row.ReleaseFieldList();
    EXPECT_EQ(row.GetFieldSize(), 0);
    EXPECT_TRUE(row.IsEmpty());
}

TEST_F(FormatEditTest, EnterUpDownAndTheFieldsPaintedInRow)
{
    auto* wd = Make<UWeekDayEditText>(0, 10, 10, 150, 24);
    ASSERT_TRUE(wd->RequestFocus());
    Type(wd, "45");
    Take();
    m_pParent->m_Answers[0x100201D] = 1;
    Press(wd, EditKeys::kEnter);
    EXPECT_EQ(Take(), (EditScript{"R 0x100201D"}));
    // The row: each field in turn, the selected one over its background.
    wd->SetSelected(0, 0, 1);
    const unsigned normal = 0xFF10E010u, background = 0xFF0000A0u, selected = 0xFFE01010u;
    constexpr int W = 200, H = 30;
    auto paint = [&](const std::function<void(UPainter*)>& fn) {
        UImage image(W, H, nullptr, 0);
        for (int i = 0; i < W * H; ++i)
            image.Data()[i] = 0xFF202020u;
        UImageDevice device(&image);
        URegion region(URect(0, 0, W, H));
        UPainter painter(&device, &device, &region, 0, 0, &region);
        painter.SetFont(&m_Font);
        fn(&painter);
        return std::vector<uint32_t>(image.Data(), image.Data() + W * H);
    };
    const auto actual = paint([&](UPainter* p) { wd->PaintCaption(p, normal, background, selected); });
    const int x0 = wd->GetCaretRelativePosiX() - wd->GetField(0)->TextWidth("45") -
                   wd->GetField(0)->TextWidth("w") - wd->GetField(2)->TextWidth(wd->GetField(2)->GetVisibleText());
    const int y = wd->GetTextPosi(UString("45wd")).GetY() - wd->GetPosi()->GetY();
    const int cw = m_CharWidth;
    const int h = m_Font.MaxGlyphHeight() > 0 ? m_Font.MaxGlyphHeight() : m_Font.LineHeight();
    const auto expected = paint([&](UPainter* p) {
        p->SetBrushColor(background);
        p->FillRectangle(x0, y, x0 + cw - 1, y + h - 1);
        p->SetPenColor(selected);
        p->WriteString(x0, y, "4", 1);
        p->SetPenColor(normal);
        p->WriteString(x0 + cw, y, "5", 1);
        p->WriteString(x0 + 2 * cw, y, "wd", 2);
    });
    EXPECT_TRUE(actual == expected);
    EXPECT_EQ(wd->GetField(2)->GetVisibleText(), "") << "the empty day paints nothing";
}

TEST_F(FormatEditTest, FocusByTabPutsTheCaretInTheLastFieldThatCanHoldIt)
{
    auto* before = Make<UEditText>(0, 10, 10, 60, 24);
    auto* wd = Make<UWeekDayEditText>(0, 10, 40, 150, 24);
    ASSERT_TRUE(before->RequestFocus());
    Press(before, EditKeys::kTab);
    ASSERT_TRUE(wd->IsFocusActive());
    EXPECT_EQ(wd->GetCurFieldIndex(), 2) << "the trailing letter cannot hold the caret";
    EXPECT_EQ(wd->GetField(2)->GetCaretPosi(), 0);
    Type(wd, "4");
    EXPECT_EQ(wd->GetDay(), 4) << "typing goes into the day field";
    Press(wd, EditKeys::kTab, WidgetMessages::kShift);
    EXPECT_EQ(wd->GetCurFieldIndex(), 0);
    Type(wd, "9");
    EXPECT_EQ(wd->GetWeek(), 9);
}
