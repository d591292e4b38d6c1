#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UDialogFirstLevelTitle.h"
#include "UEditDoc.h"
#include "UEditView.h"
#include "UExtEditBox.h"
#include "UIconLib.h"
#include "UMXEditBox.h"
#include "UMXGroupBox.h"

#include "../edittext/EditTestSupport.h"
#include "FileTestSupport.h"
#include "SkinPngFile.h"

#include <string>
#include <vector>

namespace
{
class ExtEditBoxTest : public EditInputTest
{
protected:
    std::string ExtCaption(UWidget* box) { return box->GetCaption() != nullptr ? box->GetCaption() : ""; }
    size_t ExtCount(int id)
    {
        m_pParent->DeliverMail();
        return m_pParent->EventsOf(id).size();
    }
};
} // namespace

TEST_F(ExtEditBoxTest, CaptionsUseCarriageReturnAndLineFeed)
{
    auto* box = Make<UExtEditBox>(1, 10, 10, 200, 80);
    struct Case
    {
        const char* given;
        const char* held;
        const char* read;
    };
    const Case cases[] = {
        {"a\r\nb", "a\nb", "a\r\nb"},
        {"a\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
        {"a\rb", "ab", "ab"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        box->SetCaption(c.given);
        EXPECT_EQ(std::string(box->UEditBox::GetCaption()), c.held);
        EXPECT_EQ(ExtCaption(box), c.read);
    }
    EXPECT_EQ(UExtEditBox::CalcEnterSum("a\nb\n\nc"), 3);
    EXPECT_EQ(UExtEditBox::CalcEnterSum(""), 0);
    delete box;
}

TEST_F(ExtEditBoxTest, TheByteLimitCountsEachLineBreakAsTwoBytes)
{
    struct Case
    {
        const char* name;
        const char* text;
        unsigned key;
        const char* after;
    };
    const Case cases[] = {
        // Nine bytes in the box, ten as handed out: full.
        {"a letter into ten bytes", "abcd\nefgh", 'x', "abcd\r\nefgh"},
        {"a letter into nine bytes", "abc\nefgh", 'x', "abc\r\nefghx"},
        {"enter into nine bytes", "abc\nefgh", EditKeys::kEnter, "abc\r\nefgh"},
        {"enter into eight bytes", "ab\nefgh", EditKeys::kEnter, "ab\r\nefgh\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* box = Make<UExtEditBox>(1, 10, 10, 200, 80);
        ASSERT_TRUE(box->RequestFocus());
        box->LimitBytes(10);
        box->SetCaption(c.text);
        Press(box, 145);
        Press(box, EditKeys::kEnd);
        Take();
        Press(box, c.key);
        EXPECT_EQ(ExtCaption(box), c.after);
        // A refusal here is silent.
        EXPECT_EQ(ExtCount(UEditBox::REQ_LIMIT_REACHED), 0u);
        delete box;
    }
}

TEST_F(ExtEditBoxTest, FocusGainIsMailedThenRequested)
{
    for (const bool mx : {false, true})
    {
        SCOPED_TRACE(mx ? "MX box" : "extended box");
        UEditBox* box = mx ? static_cast<UEditBox*>(Make<UMXEditBox>(1, 10, 10, 200, 120))
                           : static_cast<UEditBox*>(Make<UExtEditBox>(1, 10, 10, 200, 80));
        Take();
        ASSERT_TRUE(box->RequestFocus());
        EXPECT_EQ(m_pParent->EventsOf(0x1002011).size(), 1u);
        EXPECT_EQ(m_pParent->EventsOf(0x1002011).front().kind, RecordingParentWidget::Request);
        EXPECT_EQ(ExtCount(0x1002011), 2u);
        EXPECT_TRUE(box->IsFocusActive());
        delete box;
        m_pParent->Clear();
    }
}

// --- MX edit box -------------------------------------------------------------------------------

namespace
{
URect ExtRelative(UWidget* parent, UWidget* child)
{
    const URect& p = parent->GetBoundRect();
    const URect& c = child->GetBoundRect();
    return URect(c.Left() - p.Left(), c.Top() - p.Top(), c.Right() - p.Left(), c.Bottom() - p.Top());
}
} // namespace

TEST_F(ExtEditBoxTest, MXButtonsGoRightWhenLessThanALineFitsAndMoveToTheBottom)
{
    m_Keys.Set("MXEditBoxBottomVAddMargin", "30");
    m_Keys.Set("EditBoxRightHAddMargin", "50");
    const int line = m_Font.LineHeight();
    const short h = static_cast<short>(line + 20);
    // The buttons are placed when the box is made, by the system font.
    UFontDescriptor* savedFont = RudevUrudev::GetSystemFont();
    RudevUrudev::SetSystemFont(&m_Font);
    auto* box = Make<UMXEditBox>(1, 10, 10, 200, h);
    RudevUrudev::SetSystemFont(savedFont);
    box->SetTextFont(&m_Font);
    EXPECT_EQ(box->GetType(), 22);
    ASSERT_FALSE(box->GetButtonsAtBottom());
    const int half = (h - 20) / 2;
    EXPECT_EQ(ExtRelative(box, box->GetPreviousButton()), URect(200 - 48, 8, 200 - 8, 8 + half));
    EXPECT_EQ(ExtRelative(box, box->GetNextButton()), URect(200 - 48, half + 12, 200 - 8, half + 12 + half));
    int right = -1, bottom = -1;
    box->GetViewPortAddMargin(right, bottom);
    EXPECT_EQ(right, 50);
    EXPECT_EQ(bottom, 0);
    EXPECT_FALSE(box->GetPreviousButton()->IsFocusEnabled());
    box->SetCaption("kept");
    box->SetButtonPosition(true);
    ASSERT_TRUE(box->GetButtonsAtBottom());
    const int wide = (200 - 20) / 2;
    EXPECT_EQ(ExtRelative(box, box->GetPreviousButton()), URect(8, h - 48, 8 + wide, h - 8));
    EXPECT_EQ(ExtRelative(box, box->GetNextButton()), URect(wide + 12, h - 48, wide + 12 + wide, h - 8));
    box->GetViewPortAddMargin(right, bottom);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(bottom, 30);
    EXPECT_EQ(ExtCaption(box), "kept");
    // The same position again changes nothing.
    UButton* previous = box->GetPreviousButton();
    box->SetButtonPosition(true);
    EXPECT_EQ(box->GetPreviousButton(), previous);
    delete box;
}

TEST_F(ExtEditBoxTest, MXButtonsShowOnlyWithTextAndPageTheText)
{
    const int line = m_Font.LineHeight();
    auto* box = Make<UMXEditBox>(1, 10, 10, 200, static_cast<short>(3 * line + 60));
    box->SetTextFont(&m_Font);
    ASSERT_TRUE(box->GetButtonsAtBottom());
    ASSERT_TRUE(box->RequestFocus());
    EXPECT_FALSE(box->GetPreviousButton()->GetCanBeVisible());
    EXPECT_FALSE(box->GetNextButton()->GetCanBeVisible());
    Type(box, "a");
    EXPECT_TRUE(box->GetPreviousButton()->GetCanBeVisible());
    EXPECT_TRUE(box->GetNextButton()->GetCanBeVisible());
    // Text taller than the view: only a later page can be gone to.
    std::string text = "l0";
    for (int i = 1; i < 30; ++i)
    {
        text += "\nl" + std::to_string(i);
    }
    box->SetCaption(text.c_str());
    const int rows = box->GetView()->GetMaxLineCount();
    ASSERT_GT(rows, 0);
    EXPECT_TRUE(box->GetPreviousButton()->IsDisabled());
    EXPECT_FALSE(box->GetNextButton()->IsDisabled());
    UChildMessage click{};
    click.Message = 0x1002004;
    click.ChildId = box->GetNextButton()->GetId();
    box->HandleChildMessage(&click);
    box->HandleChildMessage(&click);
    EXPECT_EQ(box->GetDoc()->GetTopParagraph(), rows);
    EXPECT_FALSE(box->GetPreviousButton()->IsDisabled());
    click.ChildId = box->GetPreviousButton()->GetId();
    box->HandleChildMessage(&click);
    box->HandleChildMessage(&click);
    EXPECT_EQ(box->GetDoc()->GetTopParagraph(), 0);
    EXPECT_TRUE(box->GetPreviousButton()->IsDisabled());
    box->SetCaption("");
    EXPECT_FALSE(box->GetNextButton()->GetCanBeVisible());
    delete box;
}

// --- MX group box --------------------------------------------------------------------------------

TEST_F(ExtEditBoxTest, TheGroupTitleIsAsWideAsItsIconAndCaptionWithRoomToSpare)
{
    ScopedTempDir icons;
    WriteSkinPng(icons / "Dialog_Title_Icon_FirstLevel.png", std::vector<uint32_t>(16 * 9, 0xFF00FF00u), 16, 9, true);
    for (const bool withIcon : {false, true})
    {
        SCOPED_TRACE(withIcon ? "with the icon" : "without the icon");
        UIconLib::Instance()->ResetForTesting();
        if (withIcon)
        {
            UIconLib::Instance()->AddIconFilesDir(UString(icons.Path().c_str()));
        }
        auto* box = new UMXGroupBox(m_pParent, 2, 10, 10, 200, 100);
        box->SetTextFont(&m_Font);
        // A caption 40 pixels wide in the test font, or as near as it has.
        std::string caption(static_cast<size_t>(std::max(40 / m_CharWidth, 1)), 'W');
        box->SetCaption(caption.c_str());
        auto* title = dynamic_cast<UDialogFirstLevelTitle*>(box->GetTitleLabel());
        ASSERT_NE(title, nullptr);
        const int captionWidth = m_Font.GetStringDim(caption.c_str()).width;
        EXPECT_EQ(title->CaptionWidth(), captionWidth);
        EXPECT_EQ(title->GetWidth(), (withIcon ? 16 : 0) + captionWidth + 20);
        EXPECT_EQ(title->GetHeight(), 2 * title->CaptionHeight());
        EXPECT_STREQ(box->GetCaption(), caption.c_str());
        // A new caption replaces the title widget.
        box->SetCaption("B");
        EXPECT_STREQ(box->GetCaption(), "B");
        EXPECT_EQ(box->GetTitleLabel()->GetWidth(), (withIcon ? 16 : 0) + m_Font.GetStringDim("B").width + 20);
        delete box;
    }
    UIconLib::Instance()->ResetForTesting();
}
