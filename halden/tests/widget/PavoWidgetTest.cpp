// The table widget: page buttons, colour fallbacks, current rows, text
// placement and page clicks.

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UFontDescriptor.h"
#include "UListItem.h"
#include "UListView.h"
#include "UPavoListCell.h"
#include "UPavoListItemCell.h"
#include "UPavoWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds a small table with an icon column and two text columns, then checks what its rows and
// cells report. Rows go in through CreatItem, and their cells are read back from the inner list
// view. Button clicks are imitated by passing child messages straight to the widget. The font and
// the header must be in place before a test adds rows, so SetUp prepares both.
class PavoWidgetTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // A fatal failure here ends SetUp, and the test body is then skipped instead of running
        // without a widget.
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_font));
        // Room for the 20-pixel header and about four 20-pixel rows.
        m_widget = std::make_unique<UPavoWidget>(nullptr, 3, 0, 0, 200, 130, nullptr);
        m_widget->GetListView()->SetTextFont(&m_font);
        m_widget->SetItemHeight(20);
        const short widths[3] = {40, 80, 80};
        // The captions sit in writable arrays because the pointers to them are plain char*, which
        // a string literal does not convert to.
        char a[] = "", b[] = "Name", c[] = "Value";
        char* captions[3] = {a, b, c};
        // The first colour belongs to the icon column; the text columns fall back to the second
        // and third.
        unsigned colours[3] = {0xFF000001, 0xFF000002, 0xFF000003};
        m_widget->CreateHeader(3, widths, captions, colours);
    }
    void TearDown() override
    {
        // The list was given a pointer to m_font, so the widget goes first.
        m_widget.reset();
        MainTaskTest::TearDown();
    }
    static bool Enabled(UWidget* w) { return w->IsUsable(); }
    // Takes the row first, while GetCell takes the column first.
    UListCell* Cell(int row, short column) { return m_widget->GetListView()->GetCell(column, row); }
    void AddRows(int count)
    {
        // Two texts fill three columns: column 0 holds the icon, so the first text lands in column
        // 1.
        for (int i = 0; i < count; ++i)
            m_widget->CreatItem({"r" + std::to_string(i), "v"}, nullptr, false);
    }

    ScopedClipRectPool m_pools{16384};
    ScopedGuiFonts m_fonts;
    UFontDescriptor m_font;
    std::unique_ptr<UPavoWidget> m_widget;
};

TEST_F(PavoWidgetTest, PageButtonsFollowTheList)
{
    EXPECT_EQ(m_widget->GetType(), 141);
    EXPECT_FALSE(Enabled(m_widget->GetDownButton()));
    EXPECT_FALSE(Enabled(m_widget->GetUpButton()));
    // Twelve rows of 20 pixels need 240, more than the widget's whole height of 130, so the list
    // has to scroll.
    AddRows(12);
    EXPECT_EQ(m_widget->GetListView()->GetCount(), 12);
    // New rows are scrolled into view: the list is at its bottom.
    EXPECT_FALSE(Enabled(m_widget->GetDownButton()));
    EXPECT_TRUE(Enabled(m_widget->GetUpButton()));

    UChildMessage up = {};
    up.ChildId = UPavoWidget::ID_UP_BUTTON;
    up.Message = UWidget::MAIL_BUTTON_CLICKED;
    m_widget->HandleChildMessage(&up);
    EXPECT_TRUE(Enabled(m_widget->GetDownButton()));

    ScopedAssertRecorder asserts;
    UChildMessage stray = up;
    // An id that belongs to neither button is reported, even with a valid click message.
    stray.ChildId = 77;
    m_widget->HandleChildMessage(&stray);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(PavoWidgetTest, TextColoursFallBackToTheColumnColours)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned> given;
        unsigned first;
        unsigned second;
    };
    // The fallback works entry by entry: in the last case the 0 gives way to column 1's
    // 0xFF000002, while the second colour is kept.
    const Case cases[] = {
        {"none given", {}, 0xFF000002, 0xFF000003},
        {"both given", {0xFFAA0000, 0xFF00BB00}, 0xFFAA0000, 0xFF00BB00},
        {"a zero entry", {0, 0xFF00BB00}, 0xFF000002, 0xFF00BB00},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<unsigned> given = c.given;
        // An empty vector is passed as null to mean that no colours were given. Only row 1 asks
        // for the active group, so the check below sees both values of the flag.
        m_widget->CreatItem({"a", "b"}, given.empty() ? nullptr : given.data(), row == 1);
        UListItem* item = m_widget->GetListView()->GetItem(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetCellNum(), 3);
        EXPECT_TRUE(item->GetHasBorder());
        EXPECT_TRUE(item->IsDisabled());
        EXPECT_EQ(item->GetActiveGroup(), row == 1);
        EXPECT_EQ(Cell(row, 0)->GetType(), 2);
        EXPECT_STREQ(Cell(row, 0)->GetIconName(), "pavo_button");
        EXPECT_EQ(Cell(row, 1)->GetType(), 3);
        EXPECT_STREQ(Cell(row, 1)->GetText(), "a");
        EXPECT_EQ(Cell(row, 1)->GetFontColor(), c.first);
        EXPECT_EQ(Cell(row, 2)->GetFontColor(), c.second);
        ++row;
    }
}

TEST_F(PavoWidgetTest, CurrentAndInvalidFlagsOfRowsOnly)
{
    AddRows(2);
    auto* first = dynamic_cast<UPavoListCell*>(Cell(0, 0));
    auto* second = dynamic_cast<UPavoListCell*>(Cell(1, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A new row starts out as not current and invalid.
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_TRUE(first->IsInvalid());
    // With two rows, -1 and 2 lie just outside the range on either side; such calls change no row.
    m_widget->SetCurrentItem(-1, true);
    m_widget->SetCurrentItem(2, true);
    m_widget->SetInvalidItem(-1, false);
    m_widget->SetInvalidItem(2, false);
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_FALSE(second->IsCurrent());
    EXPECT_TRUE(first->IsInvalid());
    EXPECT_TRUE(second->IsInvalid());
    m_widget->SetCurrentItem(1, true);
    m_widget->SetInvalidItem(0, false);
    EXPECT_TRUE(second->IsCurrent());
    EXPECT_FALSE(first->IsInvalid());
}

TEST_F(PavoWidgetTest, TextIsCentredButAnOverWideTextStartsAtTheMargin)
{
    m_widget->CreatItem({"mm", "a very long text that cannot fit"}, nullptr, false);
    UListCell* narrow = Cell(0, 1);
    UListCell* wide = Cell(0, 2);
    const int narrowWidth = m_font.GetStringDim("mm").width;
    ASSERT_GT(narrowWidth, 0);
    // The free space is halved, so the text has equal room on both sides.
    EXPECT_EQ(narrow->GetTextPosiX(80), (80 - narrowWidth) / 2);
    // Half of the free space would be negative here, and the start is held at 0.
    EXPECT_EQ(wide->GetTextPosiX(80), 0);
    // An exact fit leaves no free space and also starts at 0.
    EXPECT_EQ(narrow->GetTextPosiX(static_cast<short>(narrowWidth)), 0);
}
} // namespace
