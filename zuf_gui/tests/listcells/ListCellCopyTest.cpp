// What each interactive list cell holds, and how it is copied: the value
// members go along, owned texts are copied, and the widgets of an active
// cell stay with the cell that made them.

#include "RudevUrudev.h"
#include "UButtonListColumn.h"
#include "UCheckBoxListCell.h"
#include "UComboBox.h"
#include "UComboBoxListColumn.h"
#include "UCtrlAbstractFactory.h"
#include "UDateListCell.h"
#include "UDeleteListCell.h"
#include "UEditTextListCell.h"
#include "UIntListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "URadioButtonListCell.h"
#include "UTimeListCell.h"

#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
class ComboCellFactory : public UCtrlAbstractFactory
{
public:
    ComboCellFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UComboBox(parent, id, x, y, w, h, this);
    }
};

std::string CellText(UListCell& cell)
{
    const char* text = cell.GetText();
    return text != nullptr ? text : "<null>";
}

// The row owns the cells made for it (on the heap); copies name the row
// but are their makers' own.
class ListCellCopyTest : public ::testing::Test
{
protected:
    UListItem m_Row{""};
};
} // namespace

TEST_F(ListCellCopyTest, ValueMembersAreCopiedAndAssigned)
{
    auto* button = new UButtonListColumn(&m_Row, 0x7F01);
    button->SetDisplayButton(false);
    button->SetText("press");
    UButtonListColumn buttonCopy(*button);
    EXPECT_EQ(buttonCopy.GetButtonId(), 0x7F01);
    EXPECT_FALSE(buttonCopy.GetDisplayButton());
    EXPECT_EQ(CellText(buttonCopy), "press");
    UButtonListColumn& buttonTarget = *new UButtonListColumn(&m_Row, 1);
    buttonTarget = *button;
    EXPECT_EQ(buttonTarget.GetButtonId(), 0x7F01);
    EXPECT_FALSE(buttonTarget.GetDisplayButton());

    auto* check = new UCheckBoxListCell(&m_Row, true, "c");
    check->SetDisabled(true);
    UCheckBoxListCell checkCopy(*check);
    EXPECT_TRUE(checkCopy.GetChecked());
    EXPECT_TRUE(checkCopy.IsDisabled());
    UCheckBoxListCell& checkTarget = *new UCheckBoxListCell(&m_Row, false, nullptr);
    checkTarget = *check;
    EXPECT_TRUE(checkTarget.GetChecked());
    EXPECT_TRUE(checkTarget.IsDisabled());

    auto* edit = new UEditTextListCell(&m_Row, 12);
    UEditTextListCell editCopy(*edit);
    EXPECT_EQ(editCopy.GetEditorInputByteLimited(), 12);
    EXPECT_EQ(editCopy.GetEditor(), nullptr);
    UEditTextListCell& editTarget = *new UEditTextListCell(&m_Row, 3);
    editTarget = *edit;
    EXPECT_EQ(editTarget.GetEditorInputByteLimited(), 12);

    auto* number = new UIntListCell(&m_Row);
    number->SetValue(-42);
    UIntListCell numberCopy(*number);
    EXPECT_EQ(numberCopy.GetValue(), -42);
    EXPECT_TRUE(numberCopy.HasValue());
    UIntListCell moved(std::move(numberCopy));
    EXPECT_EQ(moved.GetValue(), -42);
    UIntListCell& numberTarget = *new UIntListCell(&m_Row);
    numberTarget = std::move(moved);
    EXPECT_EQ(numberTarget.GetValue(), -42);
    EXPECT_EQ(CellText(numberTarget), "-42");

    auto* radio = new URadioButtonListCell(&m_Row, false, 3, "r");
    URadioButtonListCell radioCopy(*radio);
    EXPECT_EQ(radioCopy.GetSelected(), radio->GetSelected());
    EXPECT_EQ(CellText(radioCopy), "r");

    auto* deleted = new UDeleteListCell(&m_Row);
    deleted->SetText("x");
    UDeleteListCell deleteCopy(*deleted);
    EXPECT_EQ(CellText(deleteCopy), "x");

    auto* date = new UDateListCell(&m_Row, 0);
    UDateListCell dateCopy(*date);
    EXPECT_EQ(CellText(dateCopy), CellText(*date));
    auto* time = new UTimeListCell(&m_Row, 0);
    UTimeListCell timeCopy(*time);
    EXPECT_EQ(CellText(timeCopy), CellText(*time));

    // Assignment to itself changes nothing.
    UButtonListColumn& self = buttonTarget;
    buttonTarget = self;
    EXPECT_EQ(buttonTarget.GetButtonId(), 0x7F01);
    UComboBoxListColumn& combo = *new UComboBoxListColumn(&m_Row);
    combo.InsertString("a");
    UComboBoxListColumn& comboSelf = combo;
    combo = comboSelf;
    EXPECT_EQ(combo.GetStrings(), (std::vector<std::string>{"a"}));
    UEditTextListCell& editSelf = editTarget;
    editTarget = editSelf;
    EXPECT_EQ(editTarget.GetEditorInputByteLimited(), 12);
}

TEST_F(ListCellCopyTest, ACopiedComboColumnOwnsItsChoicesWhicheverGoesFirst)
{
    for (bool sourceFirst : {true, false})
    {
        auto source = std::make_unique<UComboBoxListColumn>(nullptr);
        source->InsertString("one");
        source->InsertString("two");
        source->InsertString("one");
        auto copy = std::make_unique<UComboBoxListColumn>(*source);
        EXPECT_EQ(copy->GetStrings(), (std::vector<std::string>{"one", "two"}));
        UComboBoxListColumn assigned(nullptr);
        assigned.InsertString("old");
        assigned = *source;
        if (sourceFirst)
            source.reset();
        else
            copy.reset();
        const UComboBoxListColumn& left = copy != nullptr ? *copy : *source;
        EXPECT_EQ(left.GetStrings(), (std::vector<std::string>{"one", "two"}));
        EXPECT_EQ(assigned.GetStrings(), (std::vector<std::string>{"one", "two"}));
    }
}

TEST_F(ListCellCopyTest, TheComboBoxOfAnActiveCellStaysWithIt)
{
    ScopedLayoutKeys keys;
    keys.Set("ZUF_DefaultListItemHeight", "20");
    ComboCellFactory factory;
    UCtrlAbstractFactory* saved = RudevUrudev::GetDlgCtrlFactory();
    RudevUrudev::SetDlgCtrlFactory(&factory);
    {
        UListView view(nullptr, 1, 0, 0, 300, 200, nullptr);
        view.SetCellWidths({100});
        auto* row = new UListItem(0, nullptr);
        auto* cell = new UComboBoxListColumn(row);
        cell->InsertString("a");
        view.InsertItem(row, -1);
        cell->Activate(5, 6, 100, 20, nullptr);
        ASSERT_NE(cell->GetComboBox(), nullptr);
        EXPECT_EQ(cell->GetLastX(), 5);
        EXPECT_EQ(cell->GetLastY(), 6);
        UComboBoxListColumn copy(*cell);
        EXPECT_EQ(copy.GetComboBox(), nullptr);
        EXPECT_EQ(copy.GetLastX(), 5);
        UComboBoxListColumn target(nullptr);
        target = *cell;
        EXPECT_EQ(target.GetComboBox(), nullptr);
        EXPECT_NE(cell->GetComboBox(), nullptr);
        cell->Deactivate();
    }
    RudevUrudev::SetDlgCtrlFactory(saved);
}

TEST_F(ListCellCopyTest, AFreshIntegerCellHasNoTextAndNoValue)
{
    UIntListCell cell(nullptr);
    EXPECT_FALSE(cell.HasValue());
    EXPECT_EQ(cell.GetValue(), 0);
    const char* text = cell.GetText();
    EXPECT_TRUE(text == nullptr || text[0] == 0);
    UComboBoxListColumn combo(nullptr);
    EXPECT_EQ(combo.GetLastX(), -1);
    EXPECT_EQ(combo.GetLastY(), -1);
}
