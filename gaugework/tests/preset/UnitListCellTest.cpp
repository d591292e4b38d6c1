// The unit cell of the OB formula dialogs' variable lists: the units it
// offers by mode, the choice taking effect on the cell's unit and text at
// once, a closed editor keeping the unit, and an editor still open when
// the cell goes freed with it.

#include "DialogTestSupport.h"
#include "ScopedAssertRecorder.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UListItem.h"
#include "UListView.h"
#include "UUnitComboBox.h"
#include "UUnitListCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
class UnitListCellTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Factory);
        m_pView = std::make_unique<UListView>(RudevUrudev::GetScreen(), 0x7A40, 0, 0, 400, 300, nullptr);
        const short arr_widths[2] = {110, 60};
        m_pView->SetCellsWidth(2, arr_widths);
        auto* p_row = new UListItem("BPD");
        m_pCell = new UUnitListCell(p_row);
        m_pView->InsertItem(p_row);
    }
    void TearDown() override
    {
        m_pView.reset();
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        DialogTest::TearDown();
    }
    static std::vector<int64_t> Offered(UComboBox* p_box)
    {
        std::vector<int64_t> data;
        for (int i = 0; i < p_box->GetCount(); ++i)
            data.push_back(p_box->GetData(i));
        return data;
    }
    static bool Choose(UUnitListCell* p_cell, int n_index)
    {
        p_cell->GetComboBox()->SetCurSel(n_index);
        UChildMessage mail{UUnitListCell::kComboId, UComboBox::MAIL_ITEM_CHOSEN, 0, 0, 0};
        return p_cell->HandleChildMessage(&mail);
    }

    std::unique_ptr<UListView> m_pView;
    UUnitListCell* m_pCell = nullptr; // the row's
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
};
} // namespace

TEST_F(UnitListCellTest, AListCellOffersItsUnitsAndTakesTheChoiceAtOnce)
{
    m_pCell->SetMode(UUnitListCell::ModeList);
    m_pCell->SetUnitList({3002, 3001});
    m_pCell->SetUnit(3001);
    EXPECT_STREQ(m_pCell->GetText(), UUnitConverter::GetUnitName(3001));
    m_pCell->Activate(110, 0, 60, 30, nullptr);
    ASSERT_NE(m_pCell->GetComboBox(), nullptr);
    EXPECT_EQ(Offered(m_pCell->GetComboBox()), (std::vector<int64_t>{3002, 3001}));
    EXPECT_EQ(m_pCell->GetComboBox()->GetCurSel(), 1);
    EXPECT_TRUE(Choose(m_pCell, 0));
    EXPECT_EQ(m_pCell->GetComboBox(), nullptr);
    EXPECT_EQ(m_pCell->GetUnit(), 3002);
    EXPECT_STREQ(m_pCell->GetText(), UUnitConverter::GetUnitName(3002));
    // Another mail is not the cell's.
    UChildMessage other{UUnitListCell::kComboId, UComboBox::MAIL_LIST_CLOSED, 0, 0, 0};
    EXPECT_FALSE(m_pCell->HandleChildMessage(&other));
}

TEST_F(UnitListCellTest, ACategoryCellOffersEveryUnitOfItsCategory)
{
    m_pCell->SetMode(UUnitListCell::ModeCategory);
    m_pCell->SetUnitCategory(3000);
    m_pCell->SetUnit(3002);
    m_pCell->Activate(110, 0, 60, 30, nullptr);
    ASSERT_NE(m_pCell->GetComboBox(), nullptr);
    const std::vector<int64_t> offered = Offered(m_pCell->GetComboBox());
    EXPECT_NE(std::find(offered.begin(), offered.end(), 3001), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), 3002), offered.end());
    for (int64_t n_unit : offered)
        EXPECT_TRUE(UUnitConverter::BelongToUnitCat(static_cast<UnitType>(n_unit), 3000)) << n_unit;
    EXPECT_EQ(offered[static_cast<size_t>(m_pCell->GetComboBox()->GetCurSel())], 3002);
    // Closed without a choice: the unit stays.
    m_pCell->Deactivate();
    EXPECT_EQ(m_pCell->GetComboBox(), nullptr);
    EXPECT_EQ(m_pCell->GetUnit(), 3002);
}

TEST_F(UnitListCellTest, AnUnknownModeOffersNothingAndAnOpenEditorGoesWithTheCell)
{
    ScopedAssertRecorder asserts;
    m_pCell->SetMode(7);
    m_pCell->SetUnit(3002);
    m_pCell->Activate(110, 0, 60, 30, nullptr);
    ASSERT_NE(m_pCell->GetComboBox(), nullptr);
    EXPECT_EQ(m_pCell->GetComboBox()->GetCount(), 0);
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "false"), 1);
    m_pCell->Deactivate();
    EXPECT_EQ(m_pCell->GetUnit(), 3002);
    // Left open: the row frees the cell and the cell its box (ASan checks).
    m_pCell->SetMode(UUnitListCell::ModeList);
    m_pCell->SetUnitList({3001});
    m_pCell->Activate(110, 0, 60, 30, nullptr);
    ASSERT_NE(m_pCell->GetComboBox(), nullptr);
    m_pView.reset();
}
