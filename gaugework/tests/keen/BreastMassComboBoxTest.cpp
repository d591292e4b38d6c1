// The multi-choice combo box of the breast findings: check-box rows that
// go together, single-choice rows that clear them and close the list, the
// margin heading that cannot be chosen, the joined caption, and the
// selection set from stored values.

#include "KeenScreenFixture.h"

#include "UCheckBoxListCell.h"
#include "UComboBoxLabel.h"
#include "UComboBox.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassFindings.h"
#include "UListItem.h"
#include "UPopupListviewEx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct Row
{
    const char* szText;
    // Stored as the row's data and decides how the row behaves: -1 is the blank row, -2 the
    // heading, and certain ranges allow several choices.
    int nValue;
};

class BreastMassComboBoxTest : public keen_test::ScreenFixture
{
protected:
    UKeenBreastMassComboBox* Make(const std::vector<Row>& rows)
    {
        auto* box = new UKeenBreastMassComboBox(m_pParent, 101, 10, 10, 301, 60, &m_Factory);
        box->SetTextFont(&m_Font);
        // Position -1 appends, so row numbers follow the order of the given list.
        for (const Row& r : rows)
            box->InsertString(r.szText, -1, r.nValue);
        box->Show();
        return box;
    }
    // The margin rows as the window fills them.
    UKeenBreastMassComboBox* MakeMargin()
    {
        // Row numbers used by the tests: 0 blank, 1 the single choice 26, 2 the heading, 3 to 6
        // the multi-choice values 27 to 30.
        return Make({{" ", -1},
                     {"Circumscribed", 26},
                     {"Not Circumscribed", -2},
                     {"    Indistinct", 27},
                     {"    Angular", 28},
                     {"    Microlobulated", 29},
                     {"    Spiculated", 30}});
    }
    static std::string CaptionOf(UKeenBreastMassComboBox* box)
    {
        // A missing label or caption gets its own text, so it cannot pass for an empty caption;
        // building a string from a null pointer is not allowed either.
        const char* sz = box->GetLabel() != nullptr ? box->GetLabel()->GetCaption() : nullptr;
        return sz != nullptr ? sz : "<null>";
    }
    // A click on a row: the list view's selection toggles it, then the box
    // handles the row.
    static void Click(UKeenBreastMassComboBox* box, int n_row)
    {
        // The list must be open. A failed assertion here only leaves this helper, and the calling
        // test goes on.
        UPopupListviewEx* list = box->GetList();
        ASSERT_NE(list, nullptr);
        list->SetSelected(n_row, !list->GetItem(n_row)->IsSelected());
        box->OnListItemSelected(n_row);
    }
    static bool Checked(UKeenBreastMassComboBox* box, int n_row)
    {
        // Single-choice rows have another kind of cell in this place, so the cast gives null and
        // the row counts as unchecked.
        auto* cell = dynamic_cast<UCheckBoxListCell*>(box->GetList()->GetItem(n_row)->GetCell(1));
        return cell != nullptr && cell->GetChecked();
    }
    // The rows mailed to the parent as changed selections.
    std::vector<int> MailedRows()
    {
        std::vector<int> rows;
        // TakeMail empties the record, so each call returns only the rows mailed since the
        // previous one.
        for (const RecordingParentWidget::Event& e : m_pParent->TakeMail())
            if (e.id == UKeenBreastMassComboBox::MAIL_SELECTION_CHANGED)
                rows.push_back(e.wParam);
        return rows;
    }
};
} // namespace

TEST_F(BreastMassComboBoxTest, ListRowsCarryValuesAndCheckBoxes)
{
    UKeenBreastMassComboBox* box = MakeMargin();
    // Set before the list exists: opening it has to carry the choice over to the selected row and
    // its check box.
    box->SetSelection({4});
    box->OpenList(false);
    UPopupListviewEx* list = box->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 7);
    for (int i = 0; i < 7; ++i)
    {
        UListItem* item = list->GetItem(i);
        ASSERT_EQ(item->GetCellNum(), 2) << i;
        EXPECT_EQ(item->GetData(), box->GetData(i));
        EXPECT_STREQ(item->GetCell(0)->GetText(), box->GetString(i));
        const bool b_multi = i >= 3;
        EXPECT_EQ(dynamic_cast<UCheckBoxListCell*>(item->GetCell(1)) != nullptr, b_multi) << i;
        EXPECT_EQ(item->IsSelected(), i == 4) << i;
    }
    EXPECT_TRUE(Checked(box, 4));
    EXPECT_FALSE(Checked(box, 3));
    // The multi-choice ranges are 27 to 30, 50 to 51 and 100 to 102. The values tested below lie
    // just outside their ends.
    for (int n_value : {27, 30, 100, 102, 50, 51})
        EXPECT_TRUE(UKeenBreastMassComboBox::IsMultiChoiceValue(n_value)) << n_value;
    for (int n_value : {-1, -2, 26, 31, 99, 103, 49, 52})
        EXPECT_FALSE(UKeenBreastMassComboBox::IsMultiChoiceValue(n_value)) << n_value;
}

TEST_F(BreastMassComboBoxTest, MultiChoiceRowsGoTogetherAndSingleRowsClearThem)
{
    UKeenBreastMassComboBox* box = MakeMargin();
    box->OpenList(false);
    // Drops mail from the set-up, so that only the clicks are counted.
    m_pParent->Clear();
    Click(box, 3);
    EXPECT_TRUE(box->IsListOpen());
    Click(box, 5);
    EXPECT_TRUE(box->IsListOpen());
    // The selection holds row numbers, while GetSelectedValues translates them into the rows'
    // data: rows 3 and 5 are 27 and 29.
    EXPECT_EQ(box->GetSelection(), std::vector<int>({3, 5}));
    EXPECT_EQ(box->GetSelectedValues(), std::vector<int>({27, 29}));
    EXPECT_TRUE(Checked(box, 3) && Checked(box, 5));
    // The captions of the values, without the rows' leading spaces.
    EXPECT_EQ(CaptionOf(box), "Indistinct\\Microlobulated");
    EXPECT_EQ(MailedRows(), std::vector<int>({3, 5}));

    // The heading cannot be chosen and changes nothing.
    Click(box, 2);
    // Click had selected the item itself, so this shows that the box took the selection back.
    EXPECT_FALSE(box->GetList()->GetItem(2)->IsSelected());
    EXPECT_EQ(box->GetSelection(), std::vector<int>({3, 5}));
    EXPECT_TRUE(MailedRows().empty());

    // A checked row clicked again leaves the choice.
    Click(box, 3);
    EXPECT_EQ(box->GetSelectedValues(), std::vector<int>({29}));
    EXPECT_FALSE(Checked(box, 3));
    EXPECT_EQ(CaptionOf(box), "Microlobulated");
    // Called only to discard the mail of the last click before the next check.
    MailedRows();

    // "Circumscribed" stands alone and closes the list.
    Click(box, 1);
    EXPECT_FALSE(box->IsListOpen());
    // The single choice 26 replaces the 29 that was still checked.
    EXPECT_EQ(box->GetSelectedValues(), std::vector<int>({26}));
    EXPECT_EQ(CaptionOf(box), "Circumscribed");
    EXPECT_EQ(MailedRows(), std::vector<int>({1}));

    // So does the blank row, which leaves no caption.
    box->OpenList(false);
    // The reopened list shows the earlier choice again.
    EXPECT_TRUE(box->GetList()->GetItem(1)->IsSelected());
    Click(box, 4);
    // Exclusion works in both directions: a multi-choice row also removes the single choice 26.
    EXPECT_EQ(box->GetSelectedValues(), std::vector<int>({28}));
    Click(box, 0);
    EXPECT_FALSE(box->IsListOpen());
    // The blank row counts as a choice with value -1; the selection is not empty.
    EXPECT_EQ(box->GetSelectedValues(), std::vector<int>({-1}));
    EXPECT_EQ(CaptionOf(box), "");
    EXPECT_EQ(MailedRows(), std::vector<int>({4, 0}));
}

TEST_F(BreastMassComboBoxTest, CaptionJoinsTheChosenValues)
{
    UKeenBreastMassComboBox* box = MakeMargin();
    // SetSelection accepts the blank row beside others, as the clearing belongs to clicks. The
    // rows are kept in ascending order, 0, 3, 5, and the caption follows that order.
    box->SetSelection({5, 0, 3});
    box->RefreshCaption();
    // A blank first choice leaves no leading separator.
    EXPECT_EQ(CaptionOf(box), "Indistinct\\Microlobulated");
    EXPECT_EQ(box->GetSelection(), std::vector<int>({0, 3, 5}));
    box->SetSelection({6, 4});
    box->RefreshCaption();
    EXPECT_EQ(CaptionOf(box), "Angular\\Spiculated");
    box->SetSelection({});
    box->RefreshCaption();
    EXPECT_EQ(CaptionOf(box), "");
    // Without an open list the choice is cleared.
    box->SetSelection({3});
    // The list was never opened in this test, so there are no rows to read from.
    box->UpdateSelectionFromList();
    EXPECT_TRUE(box->GetSelection().empty());
    EXPECT_EQ(CaptionOf(box), "");
}

TEST_F(BreastMassComboBoxTest, SelectionFromStoredValues)
{
    UKeenBreastMassComboBox* margin = MakeMargin();
    // 26 is row 1 and 28 is row 4, listed once although given twice; -1 and 0xFFFF add nothing
    // beside real values. The caption is refreshed by the call itself.
    SetMultiSelection(margin, 9046, {28, 26, -1, 0xFFFF, 28});
    EXPECT_EQ(margin->GetSelection(), std::vector<int>({1, 4}));
    EXPECT_EQ(CaptionOf(margin), "Circumscribed\\Angular");

    UKeenBreastMassComboBox* calc =
        Make({{" ", -1}, {"Calcifications in a mass", 100}, {"Calcifications outside of a mass", 101},
              {"Intraductal calcifications", 102}});
    // None of these values names a finding, so the blank row 0 is chosen instead of leaving the
    // selection empty.
    SetMultiSelection(calc, 9061, {-1, 0xFFFF, -0xFFFF, -0x10000});
    EXPECT_EQ(calc->GetSelection(), std::vector<int>({0}));
    EXPECT_EQ(CaptionOf(calc), "");
    // Replaces the blank choice from before; the values come back in row order, not as given.
    SetMultiSelection(calc, 9061, {102, 100});
    EXPECT_EQ(calc->GetSelectedValues(), std::vector<int>({100, 102}));

    UKeenBreastMassComboBox* skin = Make({{" ", -1}, {"Skin thickening", 50}, {"Skin retraction", 51}});
    // 0 matches no row and -1 is passed over, which leaves 50 and 51 in rows 1 and 2.
    SetMultiSelection(skin, 9054, {0, 51, -1, 50, 51});
    EXPECT_EQ(skin->GetSelection(), std::vector<int>({1, 2}));
    EXPECT_EQ(CaptionOf(skin), "Skin thickening\\Skin retraction");
}

TEST_F(BreastMassComboBoxTest, FillValueComboRefillsAndSelects)
{
    auto* p_combo = new UComboBox(m_pParent, 120, 10, 100, 200, 35, &m_Factory);
    // Must be gone after the refill: a count of 4, not 5, shows that old rows are removed.
    p_combo->InsertString("stale", -1, 7);
    FillValueCombo(p_combo, {-1, 21, 22, 23}, 22);
    ASSERT_EQ(p_combo->GetCount(), 4);
    EXPECT_STREQ(p_combo->GetString(0), "");
    EXPECT_STREQ(p_combo->GetString(1), "Oval");
    EXPECT_STREQ(p_combo->GetString(3), "Irregular#2") << "the untranslated key";
    EXPECT_EQ(p_combo->GetData(3), 23);
    // Value 22 stands third in the list, hence index 2.
    EXPECT_EQ(p_combo->GetCurSel(), 2);
    // 99 is not among the values, so nothing is selected.
    FillValueCombo(p_combo, {-1, 103, 104, 105}, 99);
    EXPECT_EQ(p_combo->GetCount(), 4);
    EXPECT_EQ(p_combo->GetData(1), 103);
    EXPECT_EQ(p_combo->GetCurSel(), -1);
    // Here -1 is looked up like any other value and finds the blank row 0.
    FillValueCombo(p_combo, {-1, 60}, -1);
    EXPECT_EQ(p_combo->GetCurSel(), 0);
}
