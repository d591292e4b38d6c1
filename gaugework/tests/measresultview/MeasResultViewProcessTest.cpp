// The measurement result view process: forms of two and three rows, how a
// follicle table becomes the form (the title's first cell, the header
// heights, the coloured cells, the top margin), the table a real follicle
// controller sends, showing and hiding, the saved and restored position
// through the frame record, the page commands (twice, with a null layer,
// with a layer, without a request), commands without a form view and
// unknown commands, and the factory's process.

#include "MeasResultViewFixture.h"

#include "UFrmControllerData.h"
#include "UMeasFactoryImp.h"
#include "UMeasResultViewDataRow.h"
#include "UMeasResultViewFormData.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewGraphCell.h"
#include "UMeasResultViewScrollArea.h"
#include "UScrollableCtrlBoxMeasResultView.h"
#include "USysLayer.h"

#include <algorithm>
#include <filesystem>

using namespace meas_result_view_test;

namespace
{
// The cells of the form view's table, in the order they were laid out.
const std::vector<UMeasResultViewGraphCell*>& Cells()
{
    auto* p_form = dynamic_cast<UMeasResultViewFormControl*>(
        UMeasResultViewProcess::FindView(UMeasResultViewProcess::KIND_FORM));
    return p_form->GetGraph()->GetCells();
}

// The window's scroll box.
UScrollableCtrlBoxMeasResultView* BoxOf(UMeasResultViewGraph* p_graph)
{
    return p_graph->GetFrame()->GetScrollBox();
}
} // namespace

TEST_F(MeasResultViewTest, ThreeRowsOpenTheFormViewAndTwoCloseIt)
{
    Table table = FollicleTable(1);
    ASSERT_EQ(table.size(), 3U);
    EXPECT_EQ(Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table)), 0);
    UMeasResultViewFormControl* p_form = FormView();
    ASSERT_NE(p_form, nullptr);
    EXPECT_EQ(p_form->GetKind(), UMeasResultViewProcess::KIND_FORM);
    RecordingListener listener;
    p_form->SetListener(&listener);
    // The form is on the system layer, a window of its own.
    EXPECT_EQ(BoxOf(p_form->GetGraph())->Parent(), RudevUrudev::GetSysLayer());

    // A second table of three rows refills the same view.
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    EXPECT_EQ(FormView(), p_form);
    EXPECT_EQ(listener.nDestroyed, 0);

    table.pop_back();
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    EXPECT_EQ(FormView(), nullptr);
    EXPECT_EQ(listener.nDestroyed, 1);
    // Without a form view two rows change nothing.
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    EXPECT_EQ(FormView(), nullptr);
}

TEST_F(MeasResultViewTest, TheTitleCellKeepsLeftOutsideTheColumnsAndTheHeadersAreTaller)
{
    Table table = FollicleTable(2);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    ASSERT_NE(FormView(), nullptr);
    UMeasResultViewGraph* p_graph = FormView()->GetGraph();
    // Only the top margin changes.
    EXPECT_EQ(p_graph->m_nLeftMargin, 5);
    EXPECT_EQ(p_graph->m_nRightMargin, 5);
    EXPECT_EQ(p_graph->m_nTopMargin, 5);
    EXPECT_EQ(p_graph->m_nBottomMargin, 5);

    // Title (1 cell), header (3), each follicle: background + 3.
    const std::vector<UMeasResultViewGraphCell*>& vec_cells = Cells();
    ASSERT_EQ(vec_cells.size(), 1U + 3U + 2U * 4U);
    const UMeasResultViewGraphCell* p_title = vec_cells[0];
    EXPECT_EQ(p_title->m_strText, "Lt Ovary");
    EXPECT_EQ(p_title->m_nWidth, 100);
    EXPECT_EQ(p_title->m_nHeight, 30);
    EXPECT_EQ(p_title->m_Style.nHAlign, 0);
    EXPECT_FALSE(p_title->m_Style.bBorder);
    EXPECT_FALSE(p_title->m_Style.bFill);
    EXPECT_EQ(p_title->m_nClickable, 0);

    // The title takes no part in the column widths: column 0 is as wide
    // as the follicle numbers.
    const std::vector<int32_t>& vec_widths = FormView()->GetColumnWidths();
    ASSERT_EQ(vec_widths.size(), 3U);
    EXPECT_EQ(vec_widths[0], TextWidth("2") + 12);
    EXPECT_EQ(vec_widths[1], std::max(TextWidth("D1(cm)"), TextWidth("1.21")) + 12);

    // The column headers: 60 high below the title, not clickable.
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(vec_cells[i]->m_nY, 30) << i;
        EXPECT_EQ(vec_cells[i]->m_nHeight, 60) << i;
        EXPECT_EQ(vec_cells[i]->m_nClickable, 0) << i;
    }
    // The first follicle: its background over the whole row, its number
    // on its colour, framed and filled; the sizes plain.
    const UMeasResultViewGraphCell* p_back = vec_cells[4];
    EXPECT_EQ(p_back->m_nY, 90);
    EXPECT_EQ(p_back->m_nWidth, vec_widths[0] + vec_widths[1] + vec_widths[2]);
    EXPECT_EQ(p_back->m_nClickable, 1);
    const UMeasResultViewGraphCell* p_number = vec_cells[5];
    EXPECT_EQ(p_number->m_strText, "1");
    EXPECT_TRUE(p_number->m_Style.bFill);
    EXPECT_TRUE(p_number->m_Style.bBorder);
    EXPECT_EQ(p_number->m_Style.nFillColour, 0xFF0000U);
    EXPECT_EQ(p_number->m_nClickable, 1);
    EXPECT_FALSE(vec_cells[6]->m_Style.bFill);
    EXPECT_EQ(vec_cells[6]->m_nX, vec_widths[0]);
    EXPECT_EQ(vec_cells[6]->m_nClickable, 0);
    EXPECT_EQ(vec_cells[9]->m_Style.nFillColour, 0xFF0001U);
    EXPECT_EQ(vec_cells[9]->m_nY, 120);

    // The window fits the table (here no wider than the title cell) and
    // its margins.
    UScrollableCtrlBoxMeasResultView* p_box = BoxOf(p_graph);
    const int n_columns = vec_widths[0] + vec_widths[1] + vec_widths[2];
    EXPECT_EQ(p_box->GetWidth(), 10 + std::max(100, n_columns));
    EXPECT_EQ(p_box->GetHeight(), 10 + 30 + 60 + 2 * 30);
}

TEST_F(MeasResultViewTest, AColouredTitleCellIsFramedAndFilled)
{
    Table table = FollicleTable(1);
    table[0].vecCells[0].nColor = 0x00FF00;
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    ASSERT_NE(FormView(), nullptr);
    const UMeasResultViewGraphCell* p_title = Cells()[0];
    EXPECT_EQ(p_title->m_nWidth, 100);
    EXPECT_EQ(p_title->m_Style.nHAlign, 0);
    EXPECT_TRUE(p_title->m_Style.bBorder);
    EXPECT_TRUE(p_title->m_Style.bFill);
    EXPECT_EQ(p_title->m_Style.nFillColour, 0x00FF00U);
}

TEST_F(MeasResultViewTest, TheRowsStayTheSendersAndAreReadOnlyDuringTheCall)
{
    auto p_table = std::make_unique<Table>(FollicleTable(2));
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(p_table.get()));
    p_table.reset();
    ASSERT_NE(FormView(), nullptr);
    EXPECT_EQ(Cells()[5]->m_strText, "1");
    EXPECT_EQ(Cells()[6]->m_strText, "1.20");
}

TEST_F(MeasResultViewTest, OnlyTheValueOneShowsTheFormView)
{
    Table table = FollicleTable(1);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    UMeasResultViewFormControl* p_form = FormView();
    ASSERT_NE(p_form, nullptr);
    Form(UMeasResultViewProcess::CMD_FORM_VISIBLE, 1);
    EXPECT_TRUE(p_form->IsVisible());
    Form(UMeasResultViewProcess::CMD_FORM_VISIBLE, 2);
    EXPECT_FALSE(p_form->IsVisible());
    Form(UMeasResultViewProcess::CMD_FORM_VISIBLE, 1);
    Form(UMeasResultViewProcess::CMD_FORM_VISIBLE, 0);
    EXPECT_FALSE(p_form->IsVisible());
}

TEST_F(MeasResultViewTest, ThePositionTravelsInTheFrameRecord)
{
    // Without a form view the record is left as it is.
    UFrmControllerData saved;
    Form(UMeasResultViewProcess::CMD_GET_POSITION, Addr(&saved));
    EXPECT_EQ(saved.m_nResultWinX, -1);
    EXPECT_EQ(saved.m_nResultWinY, -1);
    UFrmControllerData restored;
    restored.m_nResultWinX = 300;
    restored.m_nResultWinY = 200;
    Form(UMeasResultViewProcess::CMD_SET_POSITION, Addr(&restored));
    EXPECT_EQ(FormView(), nullptr);

    Table table = FollicleTable(1);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    ASSERT_NE(FormView(), nullptr);
    Form(UMeasResultViewProcess::CMD_SET_POSITION, Addr(&restored));
    EXPECT_EQ(BoxOf(FormView()->GetGraph())->GetPosi()->GetX(), 300);
    EXPECT_EQ(BoxOf(FormView()->GetGraph())->GetPosi()->GetY(), 200);
    Form(UMeasResultViewProcess::CMD_GET_POSITION, Addr(&saved));
    EXPECT_EQ(saved.m_nResultWinX, 300);
    EXPECT_EQ(saved.m_nResultWinY, 200);
    // Null records are ignored.
    Form(UMeasResultViewProcess::CMD_GET_POSITION, 0);
    Form(UMeasResultViewProcess::CMD_SET_POSITION, 0);
    EXPECT_EQ(BoxOf(FormView()->GetGraph())->GetPosi()->GetX(), 300);
}

TEST_F(MeasResultViewTest, ANewFormViewMovesToItsStoredPlace)
{
    m_pAccessor->mapPositions[UMeasResultViewFormControl::s_nWindowId] = {640, 48};
    Table table = FollicleTable(1);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    ASSERT_NE(FormView(), nullptr);
    EXPECT_EQ(BoxOf(FormView()->GetGraph())->GetPosi()->GetX(), 640);
    EXPECT_EQ(BoxOf(FormView()->GetGraph())->GetPosi()->GetY(), 48);
}

TEST_F(MeasResultViewTest, CloseDestroysTheFormViewAndCommandsWithoutOneDoNothing)
{
    Form(UMeasResultViewProcess::CMD_FORM_VISIBLE, 1);
    Form(UMeasResultViewProcess::CMD_CLOSE_FORM);
    EXPECT_EQ(FormView(), nullptr);

    Table table = FollicleTable(1);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    ASSERT_NE(FormView(), nullptr);
    RecordingListener listener;
    FormView()->SetListener(&listener);
    Form(UMeasResultViewProcess::CMD_CLOSE_FORM);
    EXPECT_EQ(FormView(), nullptr);
    EXPECT_EQ(listener.nDestroyed, 1);
}

TEST_F(MeasResultViewTest, UnknownCommandsAndMessagesAreIgnored)
{
    Table table = FollicleTable(1);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    UMeasResultViewFormControl* p_form = FormView();
    ASSERT_NE(p_form, nullptr);
    // Page commands on the form message and form commands on the page
    // message do nothing.
    EXPECT_EQ(Form(UMeasResultViewProcess::CMD_OPEN_PAGE, 0), 0);
    EXPECT_EQ(Form(UMeasResultViewProcess::CMD_CLOSE_PAGE, 0), 0);
    EXPECT_EQ(Form(7, 1), 0);
    EXPECT_EQ(Page(UMeasResultViewProcess::CMD_CLOSE_FORM, 0), 0);
    EXPECT_EQ(Page(9, 1), 0);
    EXPECT_EQ(FormView(), p_form);
    EXPECT_EQ(PageView(), nullptr);
    UObject sender(nullptr, 0);
    EXPECT_EQ(sender.SendSyncMessage(UMeasResultViewProcess::s_nObjectId, -9998, 3, 0), 0);
    EXPECT_EQ(FormView(), p_form);
    EXPECT_EQ(UMeasResultViewProcess::AcquireView(RudevUrudev::GetSysLayer(), 3, 0, 0), nullptr);
    EXPECT_EQ(UMeasResultViewProcess::FindView(3), nullptr);
}

TEST_F(MeasResultViewTest, OpeningAPageTwiceReplacesItAndAnswersCreatedEvenWithoutItsFile)
{
    const std::string str_page = DataFile("page-root.xml");
    ASSERT_TRUE(std::filesystem::exists(str_page));
    UMeasResultViewProcess::PageRequest request{str_page, true, nullptr};
    EXPECT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&request)), 1);
    // The page's description without a readable position is reported.
    TakeReports({"false"});
    UMeasResultViewPageControl* p_first = PageView();
    ASSERT_NE(p_first, nullptr);
    EXPECT_NE(p_first->GetPageWidget(), nullptr);
    // A null layer: the system layer.
    EXPECT_EQ(BoxOf(p_first->GetGraph())->Parent(), RudevUrudev::GetSysLayer());
    RecordingListener listener;
    p_first->SetListener(&listener);

    UMeasResultViewProcess::PageRequest missing{DataFile("no-such-page.xml"), false, nullptr};
    EXPECT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&missing)), 1);
    EXPECT_EQ(listener.nDestroyed, 1);
    ASSERT_NE(PageView(), nullptr);
    EXPECT_EQ(PageView()->GetPageWidget(), nullptr);

    // A null request does nothing and answers 0.
    UMeasResultViewPageControl* p_second = PageView();
    EXPECT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, 0), 0);
    EXPECT_EQ(PageView(), p_second);

    EXPECT_EQ(Page(UMeasResultViewProcess::CMD_CLOSE_PAGE), 0);
    EXPECT_EQ(PageView(), nullptr);
    EXPECT_EQ(Page(UMeasResultViewProcess::CMD_CLOSE_PAGE), 0);
}

TEST_F(MeasResultViewTest, APageGoesOnTheLayerItsRequestNames)
{
    UObject* p_layer = RudevUrudev::GetTopmostLayer();
    ASSERT_NE(p_layer, nullptr);
    ASSERT_NE(p_layer, RudevUrudev::GetSysLayer());
    UMeasResultViewProcess::PageRequest request{DataFile("no-such-page.xml"), false, p_layer};
    EXPECT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&request)), 1);
    ASSERT_NE(PageView(), nullptr);
    EXPECT_EQ(BoxOf(PageView()->GetGraph())->Parent(), p_layer);
}

TEST_F(MeasResultViewTest, DestroyingTheProcessDestroysItsWindows)
{
    Table table = FollicleTable(1);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    UMeasResultViewProcess::PageRequest request{DataFile("no-such-page.xml"), false, nullptr};
    Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&request));
    RecordingListener listener;
    ASSERT_NE(FormView(), nullptr);
    ASSERT_NE(PageView(), nullptr);
    FormView()->SetListener(&listener);
    PageView()->SetListener(&listener);
    m_pProcess.reset();
    EXPECT_EQ(listener.nDestroyed, 2);
    EXPECT_EQ(UMeasResultViewProcess::FindView(UMeasResultViewProcess::KIND_FORM), nullptr);
    EXPECT_EQ(UMeasResultViewProcess::FindView(UMeasResultViewProcess::KIND_PAGE), nullptr);
}

TEST_F(MeasResultViewTest, TheFactoryMakesTheProcessBelowItsParent)
{
    m_pProcess.reset();
    UObject parent(nullptr, 0);
    UMeasFactoryImp factory;
    UMeasResultView* p_view = factory.CreateMeasResultViewProcess(&parent);
    auto* p_process = dynamic_cast<UMeasResultViewProcess*>(p_view);
    ASSERT_NE(p_process, nullptr);
    EXPECT_EQ(p_process->GetId(), UMeasResultViewProcess::s_nObjectId);
    EXPECT_EQ(p_process->Parent(), &parent);
    EXPECT_EQ(UObject::GetDestObj(UMeasResultViewProcess::s_nObjectId), p_process);
    delete p_view;
}
