// The result form table: the 1000-pixel cap (999 and 1000 pixels), column
// widths from two-line and empty texts, fixed-width cells outside the
// columns, vertical merges (1, 2, 2 then 0) and broken ones, the master
// check box (one report per changed row), a row box, a background row
// without pop-up, double clicks, and the row pop-up: "Delete" on follicle
// row 4 posts {10, 4, 1} to the host, with no host the request is freed,
// a click beside the entries and a shown dialog just close it.

#include "MeasResultViewFixture.h"

#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UMeasResultAssignValueList.h"
#include "UMeasResultAssignValueListItem.h"
#include "UMeasResultAssignValueUI.h"
#include "UMeasResultViewDataRow.h"
#include "UMeasResultViewFormCheckBoxUserData.h"
#include "UMeasResultViewFormData.h"
#include "UMeasResultViewFormRowUserData.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewGraphCell.h"
#include "UMeasResultViewPanel.h"
#include "UMeasResultViewScrollArea.h"
#include "UMeasResultViewUserData.h"
#include "UMouseMessages.h"
#include "UScrollableCtrlBoxMeasResultView.h"

#include <algorithm>
#include <cstring>

using namespace meas_result_view_test;

namespace
{
using Cell = UMeasResultViewDataRow::Cell;

// A row of plain cells with the given texts.
UMeasResultViewDataRow* Row(const std::vector<std::string>& vec_texts, int32_t n_height = -1)
{
    auto* p_row = new UMeasResultViewDataRow;
    p_row->m_nHeight = n_height;
    for (const std::string& str_text : vec_texts)
    {
        auto* p_cell = new Cell;
        p_cell->strText = str_text;
        p_row->m_vecCells.push_back(p_cell);
    }
    return p_row;
}

// A row of plain cells, each with its merge kind.
UMeasResultViewDataRow* MergeRow(const std::vector<int32_t>& vec_kinds)
{
    auto* p_row = new UMeasResultViewDataRow;
    for (int32_t n_kind : vec_kinds)
    {
        auto* p_cell = new Cell;
        p_cell->strText = "m";
        p_cell->nMerge = n_kind;
        p_row->m_vecCells.push_back(p_cell);
    }
    return p_row;
}

// A piece of user data the test can tell apart.
class TaggedData : public UMeasResultViewUserData
{
public:
    explicit TaggedData(int n_tag) : nTag(n_tag) {}
    int nTag;
};

class FormTableTest : public MeasResultViewTest
{
protected:
    void SetUp() override
    {
        MeasResultViewTest::SetUp();
        m_pForm = std::make_unique<UMeasResultViewFormControl>();
        ASSERT_TRUE(m_pForm->Create(RudevUrudev::GetSysLayer(), 0, 0));
        m_pForm->SetListener(&m_Listener);
    }
    void TearDown() override
    {
        m_pForm.reset();
        MeasResultViewTest::TearDown();
    }
    bool Lay(UMeasResultViewFormData& data) { return m_pForm->SetFormData(&data); }
    const std::vector<UMeasResultViewGraphCell*>& Cells() const { return m_pForm->GetGraph()->GetCells(); }
    UMeasResultViewScrollArea* Frame() const { return m_pForm->GetGraph()->GetFrame(); }
    // The screen point of a cell's middle.
    UPoint Middle(const UMeasResultViewGraphCell* p_cell) const
    {
        const UMeasResultViewGraph* p_graph = m_pForm->GetGraph();
        const UPoint* p_origin = Frame()->GetPanel()->GetPosi();
        return UPoint(static_cast<int16_t>(p_origin->GetX() + p_graph->m_nLeftMargin + p_cell->m_nX +
                                           p_cell->m_nWidth / 2),
                      static_cast<int16_t>(p_origin->GetY() + p_graph->m_nTopMargin + p_cell->m_nY +
                                           p_cell->m_nHeight / 2));
    }
    static UMessage Mouse(int n_message, const UPoint& point)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.LParam = MakeMouseLParam(point.GetX(), point.GetY());
        return msg;
    }
    void Click(const UPoint& point)
    {
        UMessage up = Mouse(MSG_MOUSE_LB_UP, point);
        m_pForm->OnMouseLBUp(&up);
    }
    // A check box was clicked to the state.
    bool BoxClicked(UCheckBox* p_box, bool b_state)
    {
        p_box->SetChecked(b_state);
        UChildMessage mail{};
        mail.ChildId = p_box->GetId();
        mail.Message = UMeasResultViewFormControl::s_nMailCheckClicked;
        mail.WParam = b_state ? 1 : 0;
        mail.LParam = reinterpret_cast<long long>(p_box);
        return m_pForm->OnChildMessage(&mail);
    }
    static long long Send(UObject* p_to, int n_message, long long n_param)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(p_to->GetId(), n_message, 0, n_param);
    }

    RecordingListener m_Listener;
    // Data the cells carry but do not own; it outlives the form.
    std::vector<std::unique_ptr<TaggedData>> m_vecData;
    std::unique_ptr<UMeasResultViewFormControl> m_pForm;
};
} // namespace

TEST_F(FormTableTest, ATableOfAThousandPixelsScrollsInAWindowOfAThousand)
{
    struct Case
    {
        int32_t nRowHeight;
        int nWindowHeight;
        int nExtraWidth;
    };
    // Margins 30 and 5 above and below the table.
    for (const Case& c : {Case{964, 999, 0}, Case{965, 1000, 50}, Case{1200, 1000, 50}})
    {
        UMeasResultViewFormData data;
        data.m_vecRows.push_back(Row({"wide text"}, c.nRowHeight));
        ASSERT_TRUE(Lay(data));
        const int n_column = TextWidth("wide text") + 12;
        EXPECT_EQ(m_pForm->GetColumnWidths(), std::vector<int32_t>{n_column});
        EXPECT_EQ(Frame()->GetScrollBox()->GetHeight(), c.nWindowHeight) << c.nRowHeight;
        EXPECT_EQ(Frame()->GetScrollBox()->GetWidth(), 10 + n_column + c.nExtraWidth) << c.nRowHeight;
        // The panel holds the whole table.
        EXPECT_EQ(Frame()->GetPanel()->GetHeight(), 35 + c.nRowHeight) << c.nRowHeight;
    }
}

TEST_F(FormTableTest, ColumnsAreAsWideAsTheirWidestLineAndEmptyTextsAddNothing)
{
    UMeasResultViewFormData data;
    data.m_vecRows.push_back(Row({"ab\nlonger line", "", "x"}));
    data.m_vecRows.push_back(Row({"mid", "", ""}));
    // A cell of fixed width sets its column; one that keeps its own width
    // takes no part.
    UMeasResultViewDataRow* p_fixed = Row({"", "q", "a much longer text than the others"});
    p_fixed->m_vecCells[1]->pStyle = new UMeasResultViewDataRow::Style;
    p_fixed->m_vecCells[1]->pStyle->nWidth = 77;
    p_fixed->m_vecCells[2]->pStyle = new UMeasResultViewDataRow::Style;
    p_fixed->m_vecCells[2]->pStyle->nWidth = 40;
    p_fixed->m_vecCells[2]->pStyle->bFollowColumn = false;
    data.m_vecRows.push_back(p_fixed);
    ASSERT_TRUE(Lay(data));

    const int n_first = std::max(TextWidth("ab"), TextWidth("longer line")) + 12;
    ASSERT_GT(TextWidth("ab\nlonger line"), 0);
    EXPECT_EQ(m_pForm->GetColumnWidths(), (std::vector<int32_t>{n_first, 77, TextWidth("x") + 12}));
    // The last row's own-width cell is 40 wide where its column starts.
    const UMeasResultViewGraphCell* p_own = Cells().back();
    EXPECT_EQ(p_own->m_nWidth, 40);
    EXPECT_EQ(p_own->m_nX, n_first + 77);
    EXPECT_EQ(p_own->m_nY, 60);
    // A style keeps its colour, border and fill; plain cells are centred.
    EXPECT_TRUE(Cells()[7]->m_Style.bFill);
    EXPECT_EQ(Cells()[7]->m_Style.nFillColour, 0x0080FFU);
    EXPECT_FALSE(Cells()[0]->m_Style.bFill);
    EXPECT_EQ(Cells()[0]->m_Style.nHAlign, 1);
    EXPECT_EQ(Cells()[0]->m_Style.nVAlign, 1);
}

TEST_F(FormTableTest, MergedCellsGrowDownTheirColumnUntilANormalCell)
{
    UMeasResultViewFormData data;
    data.m_vecRows.push_back(MergeRow({0, 1}));
    data.m_vecRows.push_back(MergeRow({0, 2}));
    data.m_vecRows.push_back(MergeRow({0, 2}));
    data.m_vecRows.push_back(MergeRow({0, 0}));
    data.m_vecRows.push_back(MergeRow({0, 2}));
    data.m_vecRows.push_back(MergeRow({0, 7}));
    ASSERT_TRUE(Lay(data));
    // The continuation after the normal cell and the unknown kind are
    // reported and skipped.
    TakeReports({"itFind != m_MapMergeCell.end()", "false"});

    std::vector<const UMeasResultViewGraphCell*> vec_second;
    for (const UMeasResultViewGraphCell* p_cell : Cells())
        if (p_cell->m_nX != 0)
            vec_second.push_back(p_cell);
    ASSERT_EQ(vec_second.size(), 2U);
    EXPECT_EQ(vec_second[0]->m_nY, 0);
    EXPECT_EQ(vec_second[0]->m_nHeight, 90);
    EXPECT_EQ(vec_second[1]->m_nY, 90);
    EXPECT_EQ(vec_second[1]->m_nHeight, 30);
    EXPECT_EQ(Cells().size(), 6U + 2U);
}

TEST_F(FormTableTest, ARowWithAMissingCellFailsTheTable)
{
    UMeasResultViewFormData data;
    data.m_vecRows.push_back(Row({"a"}));
    UMeasResultViewDataRow* p_broken = Row({"b"});
    p_broken->m_vecCells.push_back(nullptr);
    data.m_vecRows.push_back(p_broken);
    EXPECT_FALSE(Lay(data));
    EXPECT_FALSE(m_pForm->SetFormData(nullptr));
}

TEST_F(FormTableTest, TheMasterBoxSetsEveryRowThatDiffersAndReportsEachOnce)
{
    UMeasResultViewFormData data;
    data.m_bCheckBox = true;
    UMeasResultViewDataRow* p_header = Row({"Name", "Size"});
    p_header->m_bHeader = true;
    data.m_vecRows.push_back(p_header);
    std::vector<std::unique_ptr<TaggedData>>& vec_data = m_vecData;
    for (int i = 1; i <= 3; ++i)
    {
        UMeasResultViewDataRow* p_row = Row({"F" + std::to_string(i), "1.0"});
        vec_data.push_back(std::make_unique<TaggedData>(i));
        p_row->m_vecCells[1]->pUserData = vec_data.back().get();
        data.m_vecRows.push_back(p_row);
    }
    ASSERT_TRUE(Lay(data));
    // The data columns start after the 30-pixel box column.
    EXPECT_EQ(Cells()[1]->m_nX, 30);
    const std::vector<UMeasResultViewGraphCell*>& vec_boxes = m_pForm->GetCheckBoxCells();
    ASSERT_EQ(vec_boxes.size(), 3U);
    std::vector<UCheckBox*> vec_rows;
    for (UMeasResultViewGraphCell* p_cell : vec_boxes)
    {
        auto* p_box = dynamic_cast<UCheckBox*>(p_cell->m_pWidget);
        ASSERT_NE(p_box, nullptr);
        EXPECT_EQ(p_box->Parent(), Frame()->GetPanel());
        vec_rows.push_back(p_box);
    }
    // The boxes stand at the margins.
    EXPECT_EQ(vec_rows[0]->GetPosi()->GetX(), Frame()->GetPanel()->GetPosi()->GetX() + 5);
    EXPECT_EQ(vec_rows[0]->GetPosi()->GetY(), Frame()->GetPanel()->GetPosi()->GetY() + 30 + 30);
    auto* p_master = dynamic_cast<UCheckBox*>(Cells()[0]->m_pWidget);
    ASSERT_NE(p_master, nullptr);

    // A row's box reports its row.
    EXPECT_TRUE(BoxClicked(vec_rows[1], true));
    ASSERT_EQ(m_Listener.vecChecks.size(), 1U);
    EXPECT_EQ(m_Listener.vecChecks[0].first, vec_data[1].get());
    EXPECT_TRUE(m_Listener.vecChecks[0].second);
    m_Listener.vecChecks.clear();

    // The master box: rows 1 and 3 change, row 2 is already checked.
    EXPECT_TRUE(BoxClicked(p_master, true));
    ASSERT_EQ(m_Listener.vecChecks.size(), 2U);
    EXPECT_EQ(m_Listener.vecChecks[0].first, vec_data[0].get());
    EXPECT_EQ(m_Listener.vecChecks[1].first, vec_data[2].get());
    EXPECT_TRUE(m_Listener.vecChecks[0].second && m_Listener.vecChecks[1].second);
    for (UCheckBox* p_box : vec_rows)
        EXPECT_TRUE(p_box->GetChecked());
    m_Listener.vecChecks.clear();
    EXPECT_TRUE(BoxClicked(p_master, true));
    EXPECT_TRUE(m_Listener.vecChecks.empty());

    // Other child messages and unknown boxes are not the table's.
    UChildMessage other{};
    other.Message = 0x1002002;
    other.LParam = reinterpret_cast<long long>(vec_rows[0]);
    EXPECT_FALSE(m_pForm->OnChildMessage(&other));
    UCheckBox stranger(nullptr, 0, 0, 0, 10, 10);
    EXPECT_FALSE(BoxClicked(&stranger, true));
    EXPECT_TRUE(m_Listener.vecChecks.empty());
}

TEST_F(FormTableTest, ABackgroundRowWithoutPopupIsClickedButOpensNothing)
{
    UMeasResultViewFormData data;
    UMeasResultViewDataRow* p_row = Row({"one", "two"});
    p_row->m_nRowId = 8;
    p_row->m_bBackground = true;
    data.m_vecRows.push_back(p_row);
    ASSERT_TRUE(Lay(data));
    UMeasResultViewGraphCell* p_back = Cells()[0];
    ASSERT_NE(p_back->m_nClickable, 0);
    // The second cell is no hit of its own: the background is found.
    Click(Middle(Cells()[2]));
    ASSERT_EQ(m_Listener.vecClicked.size(), 1U);
    auto* p_data = dynamic_cast<UMeasResultViewFormRowUserData*>(m_Listener.vecClicked[0]);
    ASSERT_NE(p_data, nullptr);
    EXPECT_EQ(p_data->GetRowId(), 8);
    EXPECT_EQ(m_pForm->GetRowPopup(), nullptr);
    EXPECT_EQ(m_pForm->GetActiveCell(), nullptr);

    // A double click reports the cell's data; beside the table nothing.
    UMessage twice = Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, Middle(p_back));
    m_pForm->OnMouseLBDoubleClick(&twice);
    ASSERT_EQ(m_Listener.vecDoubleClicked.size(), 1U);
    EXPECT_EQ(m_Listener.vecDoubleClicked[0], p_data);
    Click(UPoint(1900, 1000));
    UMessage beside = Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, UPoint(1900, 1000));
    m_pForm->OnMouseLBDoubleClick(&beside);
    EXPECT_EQ(m_Listener.vecClicked.size(), 1U);
    EXPECT_EQ(m_Listener.vecDoubleClicked.size(), 1U);
}

namespace
{
// The host object of the analysis windows, as far as the form view needs
// it to be there.
class HostStandIn : public UObject
{
public:
    HostStandIn() : UObject(nullptr, UMeasResultViewFormControl::s_nHostId) {}
};
} // namespace

class FollicleDeleteTest : public MeasResultViewTest
{
protected:
    void SetUp() override
    {
        MeasResultViewTest::SetUp();
        m_Table = FollicleTable(5);
        Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&m_Table));
        m_pForm = FormView();
        ASSERT_NE(m_pForm, nullptr);
        m_pForm->Show();
        TakePosted();
    }
    // Clicks follicle row n (1 on) in its size column and answers the
    // pop-up's list.
    UMeasResultAssignValueList* OpenPopup(int n_follicle)
    {
        const UMeasResultViewGraph* p_graph = m_pForm->GetGraph();
        const UPoint* p_origin = p_graph->GetFrame()->GetPanel()->GetPosi();
        const int y = p_origin->GetY() + p_graph->m_nTopMargin + 30 + 60 + (n_follicle - 1) * 30 + 15;
        const int x = p_origin->GetX() + p_graph->m_nLeftMargin + m_pForm->GetColumnWidths()[0] + 5;
        UMessage up{};
        up.Message = MSG_MOUSE_LB_UP;
        up.LParam = MakeMouseLParam(static_cast<short>(x), static_cast<short>(y));
        m_pForm->OnMouseLBUp(&up);
        return m_pForm->GetRowPopup() != nullptr ? m_pForm->GetRowPopup()->GetList() : nullptr;
    }
    void Choose(long long n_index)
    {
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(m_pForm->GetId(), UMeasResultViewFormControl::s_nMsgChosen, 0, n_index);
    }

    Table m_Table;
    UMeasResultViewFormControl* m_pForm = nullptr;
};

TEST_F(FollicleDeleteTest, DeleteOnRowFourPostsItsRequestToTheHost)
{
    HostStandIn host;
    UMeasResultAssignValueList* p_list = OpenPopup(4);
    ASSERT_NE(p_list, nullptr);
    ASSERT_EQ(p_list->GetEntries().size(), 1U);
    EXPECT_EQ(p_list->GetEntries()[0]->GetCode(), UMeasResultViewFormControl::s_nTagDelete);
    EXPECT_STREQ(p_list->GetEntries()[0]->GetCaption(), "Delete");
    EXPECT_EQ(p_list->GetOwnerId(), m_pForm->GetId());
    // The row's background is framed while the pop-up is open.
    UMeasResultViewGraphCell* p_active = m_pForm->GetActiveCell();
    ASSERT_NE(p_active, nullptr);
    EXPECT_TRUE(p_active->m_Style.bBorder);
    EXPECT_EQ(p_active->m_Style.nBorderColour, UMeasResultViewFormControl::s_nActiveBorderColour);

    Choose(0);
    EXPECT_EQ(m_pForm->GetRowPopup(), nullptr);
    EXPECT_FALSE(p_active->m_Style.bBorder);
    std::vector<UMessage> vec_posted = TakePosted();
    ASSERT_EQ(vec_posted.size(), 1U);
    EXPECT_EQ(vec_posted[0].ReceiverId(), UMeasResultViewFormControl::s_nHostId);
    EXPECT_EQ(vec_posted[0].Message, UMeasResultViewFormControl::s_nMsgDeleteRow);
    EXPECT_EQ(vec_posted[0].WParam, 1);
    // The receiver owns the record.
    auto* p_request = reinterpret_cast<unsigned char*>(static_cast<intptr_t>(vec_posted[0].LParam));
    int32_t a_fields[2];
    std::memcpy(a_fields, p_request, sizeof a_fields);
    EXPECT_EQ(a_fields[0], 10);
    EXPECT_EQ(a_fields[1], 4);
    EXPECT_EQ(p_request[8], 1);
    delete reinterpret_cast<UMeasResultViewFormControl::DeleteRequest*>(p_request);
}

TEST_F(FollicleDeleteTest, WithoutAHostTheDeleteRequestIsFreedAndNothingIsPosted)
{
    ASSERT_FALSE(UObject::IsObjectExistent(UMeasResultViewFormControl::s_nHostId));
    ASSERT_NE(OpenPopup(2), nullptr);
    Choose(0);
    EXPECT_EQ(m_pForm->GetRowPopup(), nullptr);
    // A leaked record would fail the sanitiser's leak check.
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(FollicleDeleteTest, AClickBesideTheEntriesOrADialogJustClosesThePopup)
{
    HostStandIn host;
    ASSERT_NE(OpenPopup(1), nullptr);
    UMeasResultViewGraphCell* p_active = m_pForm->GetActiveCell();
    Choose(-1);
    EXPECT_EQ(m_pForm->GetRowPopup(), nullptr);
    EXPECT_FALSE(p_active->m_Style.bBorder);
    EXPECT_TRUE(TakePosted().empty());

    for (int n_message : {UMeasResultViewFormControl::s_nMsgDialogShown, UMeasResultViewFormControl::s_nMsgMenuChanged,
                          UMeasResultViewFormControl::s_nMsgPressOutside})
    {
        ASSERT_NE(OpenPopup(3), nullptr);
        UObject sender(nullptr, 0);
        if (n_message == UMeasResultViewFormControl::s_nMsgPressOutside)
            sender.SendSyncMessage(m_pForm->GetId(), n_message, 0, 0);
        else
            sender.PublishMessage(n_message, 0, 0);
        EXPECT_EQ(m_pForm->GetRowPopup(), nullptr) << n_message;
        EXPECT_EQ(m_pForm->GetActiveCell(), nullptr) << n_message;
    }
    // Hiding closes it too.
    ASSERT_NE(OpenPopup(3), nullptr);
    m_pForm->Hide();
    EXPECT_EQ(m_pForm->GetRowPopup(), nullptr);
    EXPECT_TRUE(TakePosted().empty());
}
