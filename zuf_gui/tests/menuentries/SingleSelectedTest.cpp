// Single-selected rows and their cells, share-function entries.
#include "MenuEntryTestSupport.h"

#include "FakeParamOwner.h"
#include "UMenuShareFuncItem.h"
#include "USingleSelectedMenu.h"
#include "USingleSelectedMenuCell.h"

#include <memory>

namespace
{
constexpr int kRowOwner = 0x1000700;
constexpr int kRowIn = 0x1000701;
constexpr int kRowOut = 0x1000702;
constexpr int kRowId = 12;
} // namespace

class SingleSelectedTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        MakeOwner(kRowOwner, kRowIn, kRowOut, 0);
        OwnedRow(kRowId, "Row", 2);
    }
    USingleSelectedMenu* Make(std::vector<int32_t> values, long long current)
    {
        m_pOwner->m_Value = current;
        m_Values = std::move(values);
        auto* row = new USingleSelectedMenu(kRowId, &m_Text, m_Values.data(), nullptr,
                                            static_cast<int>(m_Values.size()), &m_Del);
        row->ResetParent(m_pParent);
        row->Show();
        return row;
    }
    // The cell's click as every widget reports it to its parent.
    static void ClickCell(USingleSelectedMenu* row, int index)
    {
        USingleSelectedMenuCell* cell = row->GetCells()[static_cast<size_t>(index)];
        cell->RequestToParent(0x1002053, 0, 0);
    }
    static std::vector<std::string> Backgrounds(const USingleSelectedMenu* row)
    {
        std::vector<std::string> names;
        for (const USingleSelectedMenuCell* cell : row->GetCells())
            names.emplace_back(cell->GetImageBaseName().CStr());
        return names;
    }

    MenuTestParamToStr m_Text{"#"};
    std::vector<int32_t> m_Values;
};

// The owner's value marks its cell; cells split the width and carry the
// Left, Mid and Right backgrounds (one cell: Left).
TEST_F(SingleSelectedTest, CellsAndTheirMark)
{
    USingleSelectedMenu* row = Make({10, 20, 30}, 20);
    ASSERT_EQ(3u, row->GetCells().size());
    EXPECT_EQ(1, row->GetCurIndex());
    EXPECT_EQ(row->GetCells()[1], row->GetMarkedCell());
    ASSERT_EQ(1u, m_pOwner->m_Queries.size());
    EXPECT_EQ(2, m_pOwner->m_Queries[0].index);
    EXPECT_EQ(9, m_pOwner->m_Queries[0].code);
    EXPECT_EQ((std::vector<std::string>{"LCD_Menu_Property_Left", "LCD_Menu_Property_Mid", "LCD_Menu_Property_Right"}),
              Backgrounds(row));
    EXPECT_STREQ("#30", row->GetCells()[2]->GetCaption());
    const int c = kItemWidth / 3;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(c, row->GetCells()[i]->GetWidth());
        EXPECT_EQ(i * c, row->GetCells()[i]->GetPosi()->GetX() - row->GetPosi()->GetX());
        EXPECT_EQ(USingleSelectedMenu::FirstCellId + i, row->GetCells()[i]->GetId());
    }
    EXPECT_EQ(UWidget::STATE_SELECTED, row->GetCells()[1]->GetWidgetState());
    EXPECT_EQ(UWidget::STATE_NORMAL, row->GetCells()[0]->GetWidgetState());
    row->GetCells()[1]->SetMouseDown(true, false);
    EXPECT_EQ(UWidget::STATE_SINK_SELECTED, row->GetCells()[1]->GetWidgetState());
    EXPECT_EQ(row->GetCells()[1], row->GetCells()[1]->IsMe(kRowId));
    EXPECT_EQ(nullptr, row->GetCells()[0]->IsMe(kRowId)) << "only the marked cell answers";
    row->SetWidth(100);
    EXPECT_EQ(33, row->GetCells()[2]->GetWidth());
    EXPECT_EQ(66, row->GetCells()[2]->GetPosi()->GetX() - row->GetPosi()->GetX());

    USingleSelectedMenu* single = Make({5}, 5);
    EXPECT_EQ(std::vector<std::string>{"LCD_Menu_Property_Left"}, Backgrounds(single));
}

// A click on a cell sets the value (also the marked one); an owner value
// outside the values marks none; a published value outside them keeps the
// mark.
TEST_F(SingleSelectedTest, CellClicksSetTheValue)
{
    USingleSelectedMenu* row = Make({10, 20, 30}, 99);
    EXPECT_EQ(-1, row->GetCurIndex());
    EXPECT_EQ(nullptr, row->GetMarkedCell());
    for (int index : {2, 2, 0})
    {
        ClickCell(row, index);
        EXPECT_EQ(std::vector<std::string>{"12,5," + std::to_string(m_Values[static_cast<size_t>(index)])},
                  UiEvents());
        EXPECT_EQ(index, row->GetCurIndex());
        EXPECT_EQ(std::vector<int>{MenuCommand_List}, OperationMails());
    }
    EXPECT_EQ(3u, m_Del.m_Logged.size());
    m_pOwner->PublishValue(30, 2);
    EXPECT_EQ(2, row->GetCurIndex());
    m_pOwner->PublishValue(31, 2);
    EXPECT_EQ(2, row->GetCurIndex());
    // The encoder's switch on a cell reaches the row as the cell's mail.
    UChildMessage mail{USingleSelectedMenu::FirstCellId + 1, UMenuMessages::MAIL_OPERATED, 1, 0, 0};
    row->HandleChildMessage(&mail);
    EXPECT_EQ(std::vector<std::string>{"12,5,20"}, UiEvents());
    row->OnCellCommand(USingleSelectedMenu::FirstCellId + 3);
    EXPECT_EQ(std::vector<std::string>{"false"}, Checks());
    EXPECT_TRUE(UiEvents().empty());
}

// Without converter, delegate or values the row builds no cells and sends
// nothing (a cell width would divide by 0).
TEST_F(SingleSelectedTest, RowWithoutWhatItNeeds)
{
    struct Case
    {
        bool converter;
        bool delegate;
        int count;
        std::vector<std::string> checks;
    };
    const Case cases[] = {
        {false, true, 2, {"mParamToStr"}},
        {true, false, 2, {"m_pFuncDel"}},
        {true, true, 0, {}},
    };
    const int32_t values[] = {1, 2};
    for (const Case& c : cases)
    {
        m_Asserts.Clear();
        USingleSelectedMenu row(kRowId, c.converter ? &m_Text : nullptr, values, nullptr, c.count,
                                c.delegate ? &m_Del : nullptr);
        EXPECT_TRUE(row.GetCells().empty());
        row.OnCommand(MenuCommand_List, 0);
        EXPECT_TRUE(UiEvents().empty());
        EXPECT_EQ(c.checks, Checks());
    }
}

// A share-function entry sets its function to its value on each click; an
// id that is not valid is reported and the entry built all the same.
TEST_F(SingleSelectedTest, ShareFunctionEntry)
{
    m_Del.Add(40, "Shared");
    UMenuShareFuncItem* entry = new UMenuShareFuncItem(40, "Two", 2, &m_Del);
    entry->ResetParent(m_pParent);
    entry->SetPosi(0, 100);
    entry->Show();
    EXPECT_STREQ("Two", entry->GetCaption());
    for (int i = 0; i < 2; ++i)
    {
        Click(entry, 10, 105);
        EXPECT_EQ(std::vector<std::string>{"40,5,2"}, UiEvents());
        EXPECT_EQ(std::vector<int>{MenuCommand_Mouse}, OperationMails());
    }
    EXPECT_EQ(2u, m_Del.m_Logged.size());
    UMenuShareFuncItem stray(41, "None", 1, &m_Del);
    EXPECT_EQ(std::vector<std::string>{"HasValidId()"}, Checks());
}
