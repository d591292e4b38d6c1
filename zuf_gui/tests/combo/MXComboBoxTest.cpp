// The MX combo box, its callout-framed list, the multi-select boxes and the
// search field.

#include "ComboTestSupport.h"
#include "SkinPngFile.h"
#include "UIconLib.h"

#include "UCheckBoxListCell.h"
#include "UComboBoxLabel.h"
#include "UMXComboBox.h"
#include "UMXComboBoxUIDel.h"
#include "UMXPopUpListViewUIDel.h"
#include "UMXPopupListView.h"
#include "UMainSrcDynamicCalloutBox.h"
#include "UMutiSelAllComboBox.h"
#include "UMutiSelComboBox.h"
#include "USearchComboBox.h"

#include <filesystem>
#include "UButtonWithPtn.h"

// Drives the MX combo box, its framed popup list, the multi-select boxes and the search edit
// through real widgets and compares the resulting geometry, captions, check marks and events with
// fixed values. Boxes mostly come from Make, which gives them the recording parent, the test font
// and the counting factory. The multi-select tests open the list, click rows, deliver the parent's
// mail and only then read the result. The helpers turn captions into plain strings and the list's
// check boxes into a string of ones and zeros, so one comparison covers a whole state.
class MXComboBoxTest : public ComboTest
{
protected:
    // A null CStr() becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    static std::vector<std::string> Strings(const std::vector<UString>& captions)
    {
        std::vector<std::string> out;
        for (const UString& c : captions)
        {
            out.emplace_back(c.CStr() != nullptr ? c.CStr() : "");
        }
        return out;
    }
    static std::vector<UString> UStrings(const std::vector<std::string>& captions)
    {
        std::vector<UString> out;
        for (const std::string& c : captions)
        {
            out.emplace_back(c.c_str());
        }
        return out;
    }
    // Whether row k of the open list is selected and its check box checked,
    // as "1" or "0" per row.
    static std::string Checks(UListView* list)
    {
        std::string out;
        for (int i = 0; i < list->GetCount(); ++i)
        {
            // A first-column cell that is not a check box cell counts as unchecked, so a selected
            // row without a check box fails the comparison below instead of crashing the test.
            auto* box = dynamic_cast<UCheckBoxListCell*>(list->GetCell(0, i));
            const bool checked = box != nullptr && box->GetChecked();
            // The check box and the row's selection must agree; after that a single character can
            // stand for both.
            EXPECT_EQ(checked, list->GetItem(i)->IsSelected()) << "row " << i;
            out += checked ? '1' : '0';
        }
        return out;
    }
};

TEST_F(MXComboBoxTest, TheListIsFramedByACalloutBox)
{
    auto* box = Make<UMXComboBox>(100, 60, 120, 28, {"a", "b", "c"});
    EXPECT_EQ(box->GetType(), 5);
    ASSERT_NE(box->GetLabel(), nullptr);
    EXPECT_EQ(box->GetLabel()->GetTextVMargin(), 5);
    box->OpenList(false);
    auto* list = dynamic_cast<UMXPopupListView*>(box->GetList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetType(), 91);
    EXPECT_EQ(list->GetArrowSize(), 19);
    EXPECT_STREQ(list->GetArrowImageName().CStr(), "Dialog_DropDownBox_Arrow");
    UMainSrcDynamicCalloutBox* callout = list->GetCalloutBox();
    ASSERT_NE(callout, nullptr);
    // The list's "real" size and position are those of the frame around it, not of the rows area
    // inside.
    EXPECT_EQ(list->GetRealWidth(), callout->GetWidth());
    EXPECT_EQ(list->GetRealHeight(), callout->GetHeight());
    EXPECT_EQ(list->GetRealPosi().GetX(), callout->GetPosi()->GetX());
    EXPECT_EQ(list->GetRealPosi().GetY(), callout->GetPosi()->GetY());
    // The frame stands below the box and holds the list.
    EXPECT_EQ(callout->GetPosi()->GetY(), 60 + 28);
    // The comparisons allow equal edges, so the list may fill its frame but never reach outside
    // it.
    const URect& frame = callout->GetBoundRect();
    const URect& inner = list->GetBoundRect();
    EXPECT_LE(frame.Left(), inner.Left());
    EXPECT_LE(frame.Top(), inner.Top());
    EXPECT_GE(frame.Right(), inner.Right());
    EXPECT_GE(frame.Bottom(), inner.Bottom());
    EXPECT_EQ(callout->GetCenterWidget(), box);
    box->CloseList(false);
    EXPECT_FALSE(box->IsListOpen());
}

TEST_F(MXComboBoxTest, ACalloutFrameWithMarginsFollowsTheListSize)
{
    // The keys are set before the first framed list is built, because layout values are read once
    // and then kept.
    m_Keys.Set("Main_NewCalloutBox_Target_Interval", "3");
    m_Keys.Set("Main_NewCalloutBox_ArrawImage_Add_Width", "5");
    m_Keys.Set("Main_NewCalloutBox_ArrawImage_Add_Height", "7");
    // The arrow margins count only while the box has an arrow image: none
    // for orientation 4, one written here for the top edge (2).
    {
        UMXPopupListView plain(m_pScreen->GetTopmostLayer(), 0, 50, 40, 100, 60, &m_Factory, 4, -1, nullptr);
        ASSERT_NE(plain.GetCalloutBox(), nullptr);
        EXPECT_EQ(plain.GetCalloutBox()->GetWidth(), 100);
        // Only the interval of 3 counts here, and only vertically: the height becomes 66 while the
        // width stays 100.
        EXPECT_EQ(plain.GetCalloutBox()->GetHeight(), 60 + 2 * 3);
    }
    const std::string icons = std::string(TEST_BINARY_DIR) + "/callout_icons";
    std::filesystem::create_directories(icons);
    // The file carries the list's arrow image name with the suffix for the top edge. The pixel
    // vector must hold 16 * 8 = 128 values to match the stated size.
    WriteSkinPng(icons + "/Dialog_DropDownBox_Arrow_Up.png", std::vector<uint32_t>(16 * 8, 0xFF405060u), 16, 8, true);
    UIconLib::Instance()->AddIconFilesDir(UString(icons.c_str()));
    // The icon library is a shared instance, so the added directory would outlast this test. A
    // destructor undoes it even when an ASSERT returns early, and being declared before the list
    // it runs after the list is destroyed.
    struct IconReset
    {
        ~IconReset() { UIconLib::Instance()->ResetForTesting(); }
    } iconReset;
    UMXPopupListView list(m_pScreen->GetTopmostLayer(), 0, 50, 40, 100, 60, &m_Factory, 2, -1, nullptr);
    UMainSrcDynamicCalloutBox* callout = list.GetCalloutBox();
    ASSERT_NE(callout, nullptr);
    // With an arrow image the frame grows on both sides: 100 + 10 = 110 wide and 60 + 20 = 80
    // high.
    EXPECT_EQ(callout->GetWidth(), 100 + 2 * 5);
    EXPECT_EQ(callout->GetHeight(), 60 + 2 * (7 + 3));
    // The list is inset by arrow margin plus interval, 8 on each side, so it ends 110 - 16 = 94
    // wide, narrower than the 100 asked for.
    EXPECT_EQ(list.GetWidth(), 100 + 2 * 5 - 2 * (5 + 3));
    // The same insets give the list's origin in the frame: 8 to the right and 10 down.
    EXPECT_EQ(list.GetPosi()->GetX(), callout->GetPosi()->GetX() + 5 + 3);
    EXPECT_EQ(list.GetPosi()->GetY(), callout->GetPosi()->GetY() + 7 + 3);
    // Resizing twice to the same width gives the same geometry.
    list.SetWidth(80);
    // The sizes after the first call are kept for comparison, so margins added again on each
    // resize would show as a difference.
    const int w1 = callout->GetWidth();
    const int lw1 = list.GetWidth();
    list.SetWidth(80);
    EXPECT_EQ(callout->GetWidth(), w1);
    EXPECT_EQ(list.GetWidth(), lw1);
}

TEST_F(MXComboBoxTest, CreatorsMakeTheMXClasses)
{
    UMXComboBoxUIDel boxes;
    // The box is made without a parent, so the smart pointer is its only owner. A height of 10 is
    // raised to 28, while the 40 below passes unchanged.
    std::unique_ptr<UGraphObject> low(boxes.Create(nullptr, 0, 3, 4, 90, 10, &m_Factory));
    ASSERT_NE(dynamic_cast<UMXComboBox*>(low.get()), nullptr);
    EXPECT_EQ(low->GetHeight(), 28) << "at least MinComboBoxHeight";
    std::unique_ptr<UGraphObject> high(boxes.Create(nullptr, 0, 3, 4, 90, 40, &m_Factory));
    EXPECT_EQ(high->GetHeight(), 40);
    UMXPopUpListViewUIDel lists;
    std::unique_ptr<UGraphObject> list(lists.Create(m_pScreen->GetTopmostLayer(), 0, 3, 4, 90, 40, &m_Factory));
    auto* mx = dynamic_cast<UMXPopupListView*>(list.get());
    ASSERT_NE(mx, nullptr);
    // A list from the creator has the same arrow size as the one a box opens for itself.
    EXPECT_EQ(mx->GetArrowSize(), 19);
}

TEST_F(MXComboBoxTest, MultiSelectCaptions)
{
    // The expected caption is the first chosen entry, followed by " +" when more than one is
    // chosen. The count is of accepted entries, not of distinct rows, hence "B +" for B given
    // twice.
    struct Case
    {
        const char* name;
        std::vector<std::string> chosen;
        std::string caption;
    } cases[] = {
        {"A and C", {"A", "C"}, "A +"},
        {"only C", {"C"}, "C"},
        {"nothing", {}, ""},
        {"an unknown caption is skipped", {"Z", "B"}, "B"},
        {"a caption twice counts twice", {"B", "B"}, "B +"},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own box, so no selection or caption carries over from the case
        // before.
        auto* box = Make<UMutiSelComboBox>(10, 10, 120, 28, {"A", "B", "C"});
        box->SetMultSelFormatString(UStrings(c.chosen));
        EXPECT_STREQ(box->GetCaption(), c.caption.c_str()) << c.name;
        EXPECT_EQ(box->HasSelected(), c.caption != "") << c.name;
        // The single current selection stays at -1 whatever is chosen; a multi-select choice is
        // read through HasSelected and GetMultSelFormatString.
        EXPECT_EQ(box->GetCurSel(), -1) << c.name;
        delete box;
    }
    auto* box = Make<UMutiSelComboBox>(10, 10, 120, 28, {"A", "B", "C"});
    // C is given before A to show that the order of choosing is kept. The rows run A, B, C, yet C
    // comes back first and leads the caption.
    box->SetMultSelFormatString(UStrings({"C", "A"}));
    EXPECT_EQ(Strings(box->GetMultSelFormatString()), (std::vector<std::string>{"C", "A"}));
    box->ClearAllSel();
    EXPECT_FALSE(box->HasSelected());
    // An unselected box can therefore still show text, so the caption alone does not tell whether
    // anything is chosen.
    EXPECT_STREQ(box->GetCaption(), "C +") << "clearing leaves the caption";
}

TEST_F(MXComboBoxTest, MultiSelectRowsCarryCheckBoxesAndStayOpen)
{
    auto* box = Make<UMutiSelComboBox>(10, 10, 160, 28, {"A", "B", "C"});
    box->SetMultSelFormatString(UStrings({"B"}));
    box->OpenList(false);
    UPopupListviewEx* list = box->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelectionMode(), 1);
    // Column 0 holds the check box and column 1 the caption, which takes the width left over.
    ASSERT_EQ(list->GetColumnCounter(), 2);
    EXPECT_EQ(list->GetCellWidth(0), 54);
    EXPECT_EQ(list->GetCellWidth(1), list->GetWidth() - 54);
    EXPECT_EQ(Checks(list), "010");
    EXPECT_STREQ(list->GetCell(1, 2)->GetText(), "C");
    // Make stores each caption's length as the entry's data, so the one-letter "C" carries 1 into
    // its list row.
    EXPECT_EQ(list->GetItem(2)->GetData(), 1);
    Take();
    ClickRow(list, 2);
    m_pParent->DeliverMail();
    // This is an ASSERT because the later clicks go on using the list pointer fetched above.
    ASSERT_TRUE(box->IsListOpen());
    EXPECT_EQ(Checks(list), "011");
    EXPECT_STREQ(box->GetCaption(), "B +");
    // One click gives exactly one event, and its wParam is the row clicked.
    auto chosen = m_pParent->EventsOf(0x100200C);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].wParam, 2);
    // Clicking a checked row takes it off: "011" becomes "001", and the caption passes to C, the
    // first entry still chosen.
    ClickRow(list, 1);
    m_pParent->DeliverMail();
    EXPECT_EQ(Checks(list), "001");
    EXPECT_STREQ(box->GetCaption(), "C");
    ClickRow(list, 2);
    m_pParent->DeliverMail();
    EXPECT_STREQ(box->GetCaption(), "");
    EXPECT_FALSE(box->HasSelected());
}

TEST_F(MXComboBoxTest, TheSelectAllRow)
{
    auto* box = Make<UMutiSelAllComboBox>(10, 10, 160, 28, {"All", "A", "B", "C"});
    // Row 0 is named as the select-all row before any captions are chosen, so that it is not
    // counted as an ordinary entry.
    box->SetAllSelectedIndex(0);
    box->SetMultSelFormatString(UStrings({"A"}));
    box->OpenList(false);
    UPopupListviewEx* list = box->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Checks(list), "0100");
    ClickRow(list, 2);
    m_pParent->DeliverMail();
    EXPECT_EQ(Checks(list), "0110");
    EXPECT_STREQ(box->GetCaption(), "A +");
    // C completes the set A, B, C. The select-all row then checks itself, and its own caption
    // replaces "A +".
    ClickRow(list, 3);
    m_pParent->DeliverMail();
    EXPECT_EQ(Checks(list), "1111") << "every other row chosen chooses the select-all row";
    EXPECT_STREQ(box->GetCaption(), "All");
    // A click on the checked select-all row clears every row and, unlike ClearAllSel on the plain
    // multi-select box, empties the caption too.
    ClickRow(list, 0);
    m_pParent->DeliverMail();
    EXPECT_EQ(Checks(list), "0000");
    EXPECT_STREQ(box->GetCaption(), "");
    ClickRow(list, 0);
    m_pParent->DeliverMail();
    EXPECT_EQ(Checks(list), "1111");
    // Taking B off a full selection changes two marks, those of rows 0 and 2. A is then the first
    // entry left, with C behind the plus.
    ClickRow(list, 2);
    m_pParent->DeliverMail();
    EXPECT_EQ(Checks(list), "0101") << "unchecking a row unchecks the select-all row";
    EXPECT_STREQ(box->GetCaption(), "A +");
}

TEST_F(MXComboBoxTest, SelectAllFromCaptions)
{
    // Here "captions" is what goes in and "chosen" is what must come back. The two differ when the
    // select-all entry is added or expanded: {"All"} alone returns all four, with "All" in front,
    // and the caption then carries no plus.
    struct Case
    {
        const char* name;
        std::vector<std::string> captions;
        std::vector<std::string> chosen;
        std::string caption;
    } cases[] = {
        {"two of three", {"A", "C"}, {"A", "C"}, "A +"},
        {"all three also chooses All, first", {"A", "B", "C"}, {"All", "A", "B", "C"}, "All"},
        {"All alone chooses everything", {"All"}, {"All", "A", "B", "C"}, "All"},
    };
    for (const Case& c : cases)
    {
        auto* box = Make<UMutiSelAllComboBox>(10, 10, 160, 28, {"All", "A", "B", "C"});
        box->SetAllSelectedIndex(0);
        box->SetMultSelFormatString(UStrings(c.captions));
        EXPECT_EQ(Strings(box->GetMultSelFormatString()), c.chosen) << c.name;
        EXPECT_STREQ(box->GetCaption(), c.caption.c_str()) << c.name;
        delete box;
    }
}

TEST_F(MXComboBoxTest, SearchEditPlaceholderAndClearButton)
{
    // The edit is built directly rather than through Make, so its focus index, focus permission
    // and font have to be set here before it can take focus and typing.
    auto* edit = new USearchEditText(m_pParent, 40, 10, 10, 150, 28);
    edit->InitFocusIndex(m_NextIndex++);
    edit->SetFocusEnable(true);
    edit->SetTextFont(&m_Font);
    edit->Show();
    EXPECT_EQ(edit->GetClearButton(), nullptr) << "no button before the first focus";
    // Taking the focus is what creates the clear button, so it is looked up only afterwards.
    ASSERT_TRUE(edit->RequestFocus());
    UButtonWithPtn* button = edit->GetClearButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsVisible()) << "an empty edit hides it";
    Press(edit, 'x');
    EXPECT_STREQ(edit->GetCaption(), "x");
    EXPECT_TRUE(button->IsVisible());
    // Key code 8 is backspace; it removes the one character, and the empty text hides the button
    // again.
    Press(edit, 8);
    EXPECT_STREQ(edit->GetCaption(), "");
    EXPECT_FALSE(button->IsVisible());
    Press(edit, 'y');
    Press(edit, 'z');
    ASSERT_TRUE(button->IsVisible());
    Take();
    // The click is posted as mail from the button to the edit. The edit is then given an otherwise
    // blank message to handle, so that it takes up the click before the caption is read.
    button->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0, 0);
    UMessage idle{};
    edit->HandleMessage(&idle);
    EXPECT_STREQ(edit->GetCaption(), "");
    EXPECT_FALSE(button->IsVisible());
    m_pParent->DeliverMail();
    // Clearing through the button tells the edit's own parent exactly once.
    EXPECT_EQ(m_pParent->EventsOf(0x1002012).size(), 1u);
    // The focus moves away and the button must still be the same object, so losing focus neither
    // deletes nor replaces it.
    m_pParent->RequestToBeFocus();
    EXPECT_EQ(edit->GetClearButton(), button) << "made once";
}

TEST_F(MXComboBoxTest, AReadOnlySearchEditMakesNoButton)
{
    auto* edit = new USearchEditText(m_pParent, 40, 10, 10, 150, 28);
    edit->InitFocusIndex(m_NextIndex++);
    edit->SetFocusEnable(true);
    // Read-only is set before the focus arrives, since that is the moment at which the button
    // would be made.
    edit->SetReadOnly(true);
    edit->Show();
    ASSERT_TRUE(edit->RequestFocus());
    EXPECT_EQ(edit->GetClearButton(), nullptr);
}

TEST_F(MXComboBoxTest, SearchComboBoxMakesOneSearchEdit)
{
    auto* box = Make<USearchComboBox>(10, 10, 200, 40, {"Liver", "Lung"});
    EXPECT_EQ(box->GetLabel(), nullptr);
    ASSERT_NE(box->GetClickNode(), nullptr);
    // The click node is a square as wide as the box is high, 40, not the 20 set for
    // ComboBoxClickNodeWidth. It starts at the box's left edge, 2 pixels down by the top margin:
    // 10 + 2 = 12.
    EXPECT_EQ(box->GetClickNode()->GetWidth(), 40);
    EXPECT_EQ(box->GetClickNode()->GetHeight(), 40);
    EXPECT_EQ(box->GetClickNode()->GetPosi()->GetX(), 10);
    EXPECT_EQ(box->GetClickNode()->GetPosi()->GetY(), 12);
    box->InputEnable(true);
    auto* edit = dynamic_cast<USearchEditText*>(box->GetEditText());
    ASSERT_NE(edit, nullptr);
    // The edit takes what the node leaves: it starts at x 50 and is 200 - 40 = 160 wide.
    EXPECT_EQ(edit->GetPosi()->GetX(), 10 + 40);
    EXPECT_EQ(edit->GetWidth(), 200 - 40);
    EXPECT_EQ(edit->GetHeight(), 40);
    box->InputEnable(true);
    box->InputEnable(false);
    EXPECT_EQ(box->GetEditText(), edit) << "disabling keeps the edit";
    box->InputEnable(true);
    EXPECT_EQ(box->GetEditText(), edit);
    // The factory counts plain and search edits together, so 1 shows that the repeated enabling
    // made no second edit of either kind.
    EXPECT_EQ(m_Factory.editTexts, 1);
}
