/*
 * Checks the touch-pad combo box by building real widgets and reading back their geometry, types
 * and state. The first test sets layout keys before it makes a box, as the caption label's width
 * is derived from them. The second opens a list, follows it from the box to its list and on to the
 * callout frame, then closes it. The last one needs no combo box: it presses a switch cell in a
 * list view twice and reads its state after each press.
 */
#include "ComboTestSupport.h"

#include "UListCellSwitch.h"
#include "UListItem.h"
#include "UListView.h"
#include "UTouchPadComboBox.h"
#include "UTouchPadComboBoxLabel.h"
#include "UTouchPadDynamicCalloutBox.h"
#include "UTouchpadPopupListView.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Gives null when the box carries a label of another class, so callers assert on the result before
// using it.
UTouchPadComboBoxLabel* TouchLabelOf(UComboBox* box)
{
    return dynamic_cast<UTouchPadComboBoxLabel*>(box->GetLabel());
}
} // namespace

// The caption label: the box's width less the click node and its margin,
// the box's height, a corner radius of half the smaller side, at most 10.
TEST_F(ComboTest, TheTouchComboLabelFillsTheBoxBesideItsButton)
{
    m_Keys.Set("ComboBoxClickNodeWidth", "60");
    m_Keys.Set("ComboBoxClickNodeTMargin", "10");
    struct Case
    {
        short w, h;
        int labelW, radius;
    };
    // With 60 + 10 taken off, 300 leaves 230. Half the smaller side is then 20, cut to 10, for
    // 230x40; 6 for 230x12; and 5 for 10x40, where the width is the smaller side.
    const Case cases[] = {{300, 40, 230, 10}, {300, 12, 230, 6}, {80, 40, 10, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        UTouchPadComboBox box(m_pParent, 0, 0, 0, c.w, c.h, &m_Factory);
        EXPECT_EQ(6, box.GetType());
        UTouchPadComboBoxLabel* label = TouchLabelOf(&box);
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(140, label->GetType());
        EXPECT_EQ(c.labelW, label->GetWidth());
        EXPECT_EQ(c.h, label->GetHeight());
        EXPECT_EQ(c.radius, label->GetCornerLongRadius());
        EXPECT_EQ(c.radius, label->GetCornerShortRadius());
        EXPECT_FALSE(label->GetCornerEnable(static_cast<UCornerDirection>(1)));
        EXPECT_FALSE(label->GetCornerEnable(static_cast<UCornerDirection>(3)));
    }
}

// The list opens as a touch pop-up list inside a callout that points at
// the box.
TEST_F(ComboTest, TheTouchComboListOpensInsideItsCallout)
{
    auto* box = Make<UTouchPadComboBox>(40, 40, 200, 30, {"one", "two", "three"});
    box->OpenList(false);
    ASSERT_TRUE(box->IsListOpen());
    auto* list = dynamic_cast<UTouchpadPopupListView*>(box->GetList());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(93, list->GetType());
    UTouchPadDynamicCalloutBox* frame = list->GetCalloutBox();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(box, frame->GetCenterWidget());
    EXPECT_EQ(0, list->GetArrowOffset());
    EXPECT_STREQ("TouchPanel_DropDownBox_Arrow_Up", frame->GetArrowName(Callout_Top).CStr());
    EXPECT_EQ(frame->GetWidth(), list->GetRealWidth());
    EXPECT_EQ(frame->GetHeight(), list->GetRealHeight());
    EXPECT_FALSE(list->GetScrollBeNeedSpace());
    const URect& f = frame->GetBoundRect();
    const URect& l = list->GetBoundRect();
    // Shared edges count as inside, since the comparisons are inclusive.
    EXPECT_TRUE(f.Left() <= l.Left() && l.Right() <= f.Right() && f.Top() <= l.Top() && l.Bottom() <= f.Bottom())
        << "the list stands inside its frame";
    std::vector<UObject*> handled;
    list->AddHandleObject(handled);
    ASSERT_FALSE(handled.empty());
    EXPECT_EQ(frame, handled.back());
    box->CloseList(false);
    EXPECT_FALSE(box->IsListOpen());
}

TEST_F(ComboTest, TwoTapsOnASwitchCellTurnItBackOff)
{
    auto* view = new UListView(m_pParent, 0, 0, 0, 200, 100, &m_Factory);
    // The cast picks the text constructor; a bare nullptr could match other pointer overloads.
    auto* item = new UListItem(static_cast<const char*>(nullptr));
    auto* cell = new UListCellSwitch(item);
    view->InsertItem(item);
    EXPECT_FALSE(cell->IsSwitchOn());
    // Only button-down is sent, so the state has to flip on the press itself, without waiting for
    // a release.
    cell->MouseLBDown(0, 0, 200, 30, nullptr);
    EXPECT_TRUE(cell->IsSwitchOn());
    cell->MouseLBDown(0, 0, 200, 30, nullptr);
    EXPECT_FALSE(cell->IsSwitchOn());
}
