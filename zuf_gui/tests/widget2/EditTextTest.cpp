// The single-line edit, its variants and the formatted edit: the text, the
// layout of the visible caption, where the caret and characters stand, and
// the caption runs and caret they paint for their delegates.

#include "UEditBox.h"
#include "UEditCtrlVerifier.h"
#include "UEditText.h"
#include "UFontDescriptor.h"
#include "UFormatEditText.h"
#include "UImage.h"
#include "UImeEditText.h"
#include "UKeyboardEditText.h"
#include "UPainter.h"
#include "USearchEditText.h"

#include "Widget2Support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kEditCanvasW = 160, kEditCanvasH = 40;
constexpr int kEditX = 6, kEditY = 5;

std::vector<uint32_t> EditPaint(const std::function<void(UPainter*)>& paint)
{
    return Widget2Paint(kEditCanvasW, kEditCanvasH, kEditX, kEditY, paint);
}

// A verifier whose life the test watches.
class EditCountedVerifier : public UEditCtrlVerifier
{
public:
    explicit EditCountedVerifier(int* alive) : m_pAlive(alive) { ++*m_pAlive; }
    ~EditCountedVerifier() override { --*m_pAlive; }

private:
    int* m_pAlive;
};
// The edits' tests with a measured font.
using EditTextLayoutTest = Widget2FontTest;
using EditTextPaintTest = Widget2FontTest;
using FormatEditTextTest = Widget2FontTest;
} // namespace

TEST(EditTextTest, TheTextIsCutAtTheByteLimitOnACharacterBoundary)
{
    UEditText edit(nullptr, 0, 0, 0, 100, 24);
    EXPECT_EQ(edit.GetLimitBytes(), 1024) << "the default limit";
    // 1023 single bytes and a two-byte character that would end at byte 1025.
    std::string text(1023, 'a');
    text += "\xD6\xD0";
    edit.SetCaption(text.c_str());
    EXPECT_EQ(std::string(edit.GetCaption()), std::string(1023, 'a')) << "the character is dropped whole";
    edit.SetCaption(std::string(2000, 'b').c_str());
    EXPECT_EQ(std::string(edit.GetCaption()).size(), 1024u);
    edit.LimitBytes(5);
    edit.SetCaption("ab\xD6\xD0" "cd");
    EXPECT_STREQ(edit.GetCaption(), "ab\xD6\xD0" "c");
    EXPECT_EQ(edit.GetCharNum(), 4);
    edit.SetCaption(static_cast<const char*>(nullptr));
    EXPECT_STREQ(edit.GetCaption(), "") << "never null";
    EXPECT_EQ(edit.GetCharNum(), 0);
}

TEST(EditTextTest, SettingTheTextKeepsTheCaretInsideAndEndsTheSelection)
{
    UEditText edit(nullptr, 0, 0, 0, 100, 24);
    edit.SetCaption("abcdef");
    edit.SetCaretPos(5);
    edit.SetSelStart(1);
    edit.SetSelecting(true);
    ASSERT_TRUE(edit.Selecting());
    edit.SetCaption("xy");
    EXPECT_EQ(edit.GetCaretPosi(), 2);
    EXPECT_EQ(edit.GetSelStartIndex(), 2);
    EXPECT_FALSE(edit.Selecting());
    // Out-of-range positions are ignored.
    edit.SetCaretPos(-1);
    edit.SetCaretPos(3);
    EXPECT_EQ(edit.GetCaretPosi(), 2);
    edit.SetCaretPos(0);
    EXPECT_EQ(edit.GetCaretPosi(), 0);
    // An empty text takes no selection.
    edit.SetCaption("");
    edit.SetAllSelected();
    edit.SetSelecting(true);
    EXPECT_FALSE(edit.Selecting());
    edit.SetCaption("hello");
    edit.SetAllSelected();
    EXPECT_TRUE(edit.Selecting());
    EXPECT_EQ(edit.GetSelStartIndex(), 0);
    EXPECT_EQ(edit.GetCaretPosi(), 5);
    edit.SetSelected(1, 3);
    EXPECT_EQ(edit.GetSelStartIndex(), 1);
    EXPECT_EQ(edit.GetCaretPosi(), 3);
    // Callers holding only the widget base read the same caret.
    const UWidget& as_widget = edit;
    EXPECT_EQ(as_widget.GetCaretPosi(), 3);
}

TEST(EditTextTest, TheVerifierIsOwnedAndReplaced)
{
    int alive = 0;
    {
        UEditText edit(nullptr, 0, 0, 0, 100, 24, new EditCountedVerifier(&alive));
        EXPECT_EQ(alive, 1);
        edit.SetVerifier(new EditCountedVerifier(&alive));
        EXPECT_EQ(alive, 1) << "the old verifier goes";
        edit.SetVerifier(nullptr);
        EXPECT_EQ(alive, 0);
        ASSERT_NE(edit.GetVerifier(), nullptr) << "null gives one that accepts everything";
        EXPECT_TRUE(edit.GetVerifier()->IsValid("anything"));
        EXPECT_TRUE(edit.GetVerifier()->IsFormatValid("x"));
        EXPECT_EQ(edit.GetVerifier()->GetWarnTip(), nullptr);
        std::unique_ptr<UEditCtrlVerifier> copy(edit.GetVerifier()->Clone());
        EXPECT_TRUE(copy->IsValid('x'));
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(EditTextLayoutTest, TheVisibleCaptionIsWhatFitsTheUserArea)
{
    UFontDescriptor& font = m_Font;
    const int cw = font.GetStringDim("a").width;
    ASSERT_GT(cw, 3);
    UEditText edit(nullptr, 0, kEditX, kEditY, static_cast<short>(10 * cw), 24);
    edit.SetTextHMargin(0, 0);
    edit.SetTextFont(&font);
    const int room = edit.UserAreaWidth();
    EXPECT_EQ(room, edit.UserAreaRightLimited() - edit.GetTextPosi(UString()).GetX());
    edit.SetCaption("abcdefghijklmnop");
    const int fits = room / cw;
    EXPECT_EQ(std::string(edit.GetVisibleCaption()), std::string("abcdefghijklmnop").substr(0, fits));
    EXPECT_STREQ(edit.GetCaptionImp().CStr(), "abcdefghijklmnop");
    // Scrolling shows the text from the first visible character.
    edit.SetSubStringStart(3);
    EXPECT_STREQ(edit.GetCaptionImp().CStr(), "defghijklmnop");
    EXPECT_EQ(edit.SubStringEndingNum(), 3 + fits);
    edit.SetSubStringStart(40);
    EXPECT_EQ(edit.SubStringStartingNum(), 3) << "beyond the text is ignored";
    // A fill character masks every character.
    edit.SetSubStringStart(0);
    edit.SetFillChar('*');
    EXPECT_EQ(std::string(edit.GetCaptionImp().CStr()), std::string(16, '*'));
    edit.SetFillChar(0);
    EXPECT_STREQ(edit.GetCaptionImp().CStr(), "abcdefghijklmnop");
}

TEST_F(EditTextLayoutTest, CharacterCaretAndCaretRectanglePositions)
{
    UFontDescriptor& font = m_Font;
    const int cw = font.GetStringDim("a").width;
    UEditText edit(nullptr, 0, kEditX, kEditY, 120, 24);
    edit.SetTextFont(&font);
    edit.SetCaption("abcdef");
    const UString text("abcdef");
    const UPoint start = edit.GetTextPosi(text);
    struct Case
    {
        short n;
        int dx;
    } cases[] = {{0, 0}, {-2, 0}, {1, cw - 1}, {3, 3 * cw - 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n);
        const UPoint p = edit.GetCharPosi(text, c.n);
        EXPECT_EQ(p.GetX(), start.GetX() + c.dx);
        EXPECT_EQ(p.GetY(), start.GetY());
    }
    edit.SetCaretPos(2);
    const UPoint caret = edit.CaretPosi();
    EXPECT_EQ(caret.GetX(), start.GetX() + 2 * cw - 1);
    const URect r = edit.GetCaretRect();
    EXPECT_EQ(r.Left(), caret.GetX() + 1);
    EXPECT_EQ(r.Right(), caret.GetX() + 2) << "one pixel wide";
    EXPECT_EQ(r.Top(), caret.GetY());
    EXPECT_EQ(r.Bottom(), kEditY + 24 - (caret.GetY() - kEditY));
    // Scrolled by two characters the caret stands two characters further left.
    edit.SetSubStringStart(2);
    EXPECT_EQ(edit.CaretPosi().GetX(), edit.GetTextPosi(UString("cdef")).GetX());
}

TEST_F(EditTextPaintTest, CaptionRunsInTheNormalAndSelectedColours)
{
    UFontDescriptor& font = m_Font;
    const int cw = font.GetStringDim("a").width;
    constexpr unsigned kNormal = 0xFF10E010u, kSelected = 0xFFE01010u;
    struct Run
    {
        int from, to; // bytes of the shown caption
        bool selected;
    };
    struct Case
    {
        const char* name;
        int chars;      // widget width in characters
        short first;    // first visible character
        bool selecting;
        int anchor, caret;
        std::vector<Run> runs;
    } cases[] = {
        {"no selection", 12, 0, false, 0, 0, {{0, 6, false}}},
        {"a selection in the middle", 12, 0, true, 1, 4, {{0, 1, false}, {1, 4, true}, {4, 6, false}}},
        {"the anchor after the caret", 12, 0, true, 5, 2, {{0, 2, false}, {2, 5, true}, {5, 6, false}}},
        {"the anchor equal to the caret", 12, 0, true, 3, 3, {{0, 6, false}}},
        {"selected to the end", 12, 0, true, 2, 6, {{0, 2, false}, {2, 6, true}}},
        {"scrolled: the anchor before the first visible", 12, 2, true, 0, 4, {{0, 2, true}, {2, 4, false}}},
        {"a selection past the user area is cut", 4, 0, true, 1, 6, {{0, 1, false}, {1, 4, true}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UEditText edit(nullptr, 0, kEditX, kEditY, static_cast<short>(c.chars * cw), 24);
        edit.SetTextHMargin(0, 0);
        edit.SetTextFont(&font);
        edit.SetCaption("abcdef");
        edit.SetSubStringStart(c.first);
        edit.SetCaretPos(static_cast<short>(c.caret));
        edit.SetSelStart(static_cast<short>(c.anchor));
        edit.SetSelecting(c.selecting);
        const std::string shown = edit.GetCaptionImp().CStr();
        const UPoint start = edit.GetTextPosi(UString(edit.GetVisibleCaption()));
        const auto actual = EditPaint([&](UPainter* p) { edit.PaintCaption(p, kNormal, kSelected); });
        const auto expected = EditPaint([&](UPainter* p) {
            p->SetFont(&font);
            for (const Run& run : c.runs)
            {
                p->SetPenColor(run.selected ? kSelected : kNormal);
                p->WriteString(start.GetX() - kEditX + run.from * cw, start.GetY() - kEditY, shown.c_str() + run.from,
                               run.to - run.from);
            }
        });
        EXPECT_GT(Widget2ChangedPixels(expected), 0);
        EXPECT_TRUE(actual == expected);
    }
}

TEST_F(EditTextPaintTest, NothingIsPaintedWithoutACaptionAndThePlainEditHasNoErrorArea)
{
    UFontDescriptor& font = m_Font;
    UEditText edit(nullptr, 0, kEditX, kEditY, 100, 24);
    edit.SetTextFont(&font);
    EXPECT_EQ(Widget2ChangedPixels(EditPaint([&](UPainter* p) { edit.PaintCaption(p, 0xFFFFFFFFu, 0xFFFF0000u); })), 0);
    edit.SetCaption("abc");
    EXPECT_GT(Widget2ChangedPixels(EditPaint([&](UPainter* p) { edit.PaintCaption(p, 0xFFFFFFFFu, 0xFFFF0000u); })), 0);
    EXPECT_EQ(Widget2ChangedPixels(EditPaint([&](UPainter* p) { edit.PaintErrorInputAreaBackGround(p, 0xFFFF0000u); })),
              0);
}

TEST(EditTextTest, WidgetStatesTypeCodesAndVariantFields)
{
    UEditText edit(nullptr, 0, 0, 0, 100, 24);
    EXPECT_EQ(edit.GetWidgetState(), UWidget::STATE_NORMAL);
    edit.SetHeightLight(true);
    EXPECT_EQ(edit.GetWidgetState(), UWidget::STATE_FLOAT);
    edit.SetUsable(false);
    EXPECT_EQ(edit.GetWidgetState(), UWidget::STATE_DISABLE);
    EXPECT_EQ(edit.GetType(), 9);
    EXPECT_TRUE(edit.GetTransparentToParent());
    EXPECT_TRUE(edit.GetForcePaintBackGround());
    EXPECT_STREQ(edit.GetClipImgName(), "RectGenerator_Pic");
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.GetReadOnly());

    UKeyboardEditText keyboard(nullptr, 0, 0, 0, 100, 24, false);
    EXPECT_FALSE(keyboard.GetTextDisplay());
    keyboard.SetTextDisplay(true);
    EXPECT_TRUE(keyboard.GetTextDisplay());
    UImeEditText ime(nullptr, 0, 0, 0, 100, 24);
    EXPECT_TRUE(ime.GetTextDisplay());
    ime.SetOverlayString(UString("ni"));
    ime.SetOverlayX(17);
    EXPECT_STREQ(ime.GetOverlayString().CStr(), "ni");
    EXPECT_EQ(ime.GetOverlayX(), 17);
    USearchEditText search(nullptr, 0, 0, 0, 100, 24);
    EXPECT_EQ(search.GetType(), 9);
    UEditBox box(nullptr, 0, 0, 0, 100, 60);
    EXPECT_EQ(box.GetType(), 21);
    // A box lays its text out without scroll bars of its own.
    EXPECT_FALSE(box.HasVScrollBar());
}

TEST_F(FormatEditTextTest, TheCaretIsALineOnlyWithFocusAndAVisibleCaret)
{
    UFontDescriptor& font = m_Font;
    UFormatEditText edit(nullptr, 0, kEditX, kEditY, 100, 30);
    edit.SetTextFont(&font);
    EXPECT_EQ(edit.GetType(), 64);
    EXPECT_EQ(edit.GetCurFieldIndex(), -1);
    edit.SetCaretVisible(true);
    // Not focused: nothing.
    EXPECT_EQ(Widget2ChangedPixels(EditPaint([&](UPainter* p) { edit.PaintCaret(p, 0xFFFFFFFFu); })), 0);
    // The row start less the scroll offset, never below 0.
    edit.SetScrollOffset(-4);
    EXPECT_EQ(edit.GetScrollOffset(), 0);
    EXPECT_EQ(edit.GetCaretRelativePosiX(), edit.GetTextPosi(UString()).GetX() - kEditX);
    edit.SetScrollOffset(3);
    EXPECT_EQ(edit.GetCaretRelativePosiX(), edit.GetTextPosi(UString()).GetX() - kEditX - 3);
    // An empty row paints no caption.
    EXPECT_EQ(Widget2ChangedPixels(EditPaint([&](UPainter* p) {
                  const unsigned a = 0xFFFFFFFFu, b = 0xFF0000FFu, c = 0xFFFF0000u;
                  edit.PaintCaption(p, a, b, c);
              })),
              0);
    edit.SetAllSelected(true);
    EXPECT_TRUE(edit.IsAllSelected());
    edit.SetAllSelected(false);
    EXPECT_FALSE(edit.IsAllSelected());
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.IsReadOnly());
}
