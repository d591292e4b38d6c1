/*
 * Builds a result table from row records and runs its window, clicks, check boxes and delete
 * popup. SetFormData measures the columns over all rows, lets AddRow place cells in the graph at
 * those widths, then makes the check boxes and sizes the frame. Mouse and child messages are
 * matched to a cell, whose user data takes them or leaves them to the listener. The active cell,
 * the check-box list and the merge map point into the graph, so they are emptied when it is
 * cleared or replaced. Create must come first, as SetFormData fails without a graph.
 */
#include "UMeasResultViewFormControl.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UAssignInfoExtractor.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UID.h"
#include "UIconLib.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UMeasResultAssignValueList.h"
#include "UMeasResultAssignValueListItem.h"
#include "UMeasResultAssignValueUI.h"
#include "UMeasResultViewDataRow.h"
#include "UMeasResultViewFormCheckBoxUserData.h"
#include "UMeasResultViewFormData.h"
#include "UMeasResultViewFormRowUserData.h"
#include "UMeasResultViewFormTopLayerBackPaint.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewGraphCell.h"
#include "UMeasResultViewMsgListen.h"
#include "UMeasResultViewPanel.h"
#include "UMeasResultViewScrollArea.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UScrollableCtrlBoxMeasResultView.h"
#include "UTopmostLayer.h"

#include <algorithm>
#include <sstream>

namespace
{
// Without a system font the width is 0, so a column then gets no more than its padding or fixed
// width.
int TextWidth(const std::string& str_text)
{
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    if (p_font == nullptr || str_text.empty())
        return 0;
    return p_font->GetStringDim(str_text.c_str()).width;
}

// The widest line of a text; a text without a break is measured whole.
int WidestLine(const std::string& str_text)
{
    if (str_text.find('\n') == std::string::npos)
        return TextWidth(str_text);
    // Lines are measured one at a time: for "3.2\n14.85 cm" the width is that of "14.85 cm", not
    // of both lines together.
    int n_widest = 0;
    std::istringstream lines(str_text);
    std::string str_line;
    while (std::getline(lines, str_line))
        n_widest = std::max(n_widest, TextWidth(str_line));
    return n_widest;
}

// Gives null before Create and after the graph is gone, so callers test one pointer and not the
// whole chain.
UWidget* PanelOf(UMeasResultViewGraph* p_graph)
{
    return p_graph != nullptr && p_graph->GetFrame() != nullptr ? p_graph->GetFrame()->GetPanel() : nullptr;
}

UScrollableCtrlBoxMeasResultView* BoxOf(UMeasResultViewGraph* p_graph)
{
    return p_graph != nullptr && p_graph->GetFrame() != nullptr ? p_graph->GetFrame()->GetScrollBox() : nullptr;
}

void Invalidate(UWidget* p_widget)
{
    if (p_widget != nullptr)
        p_widget->InvalidateRegion(nullptr);
}
} // namespace

UMeasResultViewFormControl::UMeasResultViewFormControl() : UObject(nullptr, 0)
{
    // The object starts with id 0 and takes a fresh global one, registered to this object.
    // OpenRowPopup hands this id to the popup and its list, and their messages come back to
    // HandleSyncMessage.
    const int n_id = UID::GetInstance()->GetNewGlobalID();
    ResetId(n_id);
    UID::GetInstance()->RegisterID(n_id, this);
    SubscribeMessage(s_nMsgDialogShown);
    SubscribeMessage(s_nMsgMenuChanged);
}

UMeasResultViewFormControl::~UMeasResultViewFormControl()
{
    // The popup goes first, because closing it writes to the active cell and repaints the graph's
    // panel. The listener is told after m_pGraph is null, so a call back into Show, Hide or
    // IsVisible finds no window and does not reach a deleted graph.
    CloseRowPopup();
    m_vecCheckBoxCells.clear();
    m_MapMergeCell.clear();
    delete m_pGraph;
    m_pGraph = nullptr;
    GetListener()->OnViewDestroyed();
    UnSubscribeMessage(s_nMsgDialogShown);
    UnSubscribeMessage(s_nMsgMenuChanged);
}

bool UMeasResultViewFormControl::Create(UObject* p_parent, int x, int y)
{
    // Closed while the old graph still exists, since the active cell and the panel to repaint
    // belong to it.
    CloseRowPopup();
    m_vecCheckBoxCells.clear();
    m_MapMergeCell.clear();
    delete m_pGraph;
    m_pGraph = new UMeasResultViewGraph(p_parent, x, y, this);
    m_pGraph->m_nMaxHeight = s_nMaxHeight;
    // These margins hold until a form brings its own. Clear does not reset them, so a form's
    // margins also carry over to later forms that leave theirs out.
    m_pGraph->m_nLeftMargin = 5;
    m_pGraph->m_nRightMargin = 5;
    m_pGraph->m_nTopMargin = 30;
    m_pGraph->m_nBottomMargin = 5;
    UMeasResultViewScrollArea* p_frame = m_pGraph->GetFrame();
    if (UButton* p_title = p_frame->GetTitleBar())
    {
        const UImage* p_image = UIconLib::Instance()->LoadIcon("LCD_MeasResult_TitleBar", true);
        p_title->SetUserDefUIDelegate(new UMeasResultViewFormTopLayerBackPaint(p_image, m_pGraph));
    }
    p_frame->SetWindowId(s_nWindowId);
    UResultWindowPos pos;
    pos.ImageMode = s_nWindowId;
    // Without an accessor the window is placed at the Left and Top that UResultWindowPos starts
    // with.
    if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_accessor->GetResultWindowPosition(pos);
    p_frame->GetScrollBox()->SetPosi(static_cast<short>(pos.Left), static_cast<short>(pos.Top));
    return true;
}

// Forgets the active cell without closing the popup, so SetFormData calls CloseRowPopup before
// this. The widths and the next row's top are reset too; otherwise a new form would inherit wide
// columns and start below the old rows.
void UMeasResultViewFormControl::Clear()
{
    m_pActiveCell = nullptr;
    if (m_pGraph != nullptr)
        m_pGraph->ResetRoot();
    m_vecCheckBoxCells.clear();
    m_MapMergeCell.clear();
    m_vecWidth.clear();
    m_nNextRowTop = 0;
}

void UMeasResultViewFormControl::MeasureRow(const UMeasResultViewDataRow& row)
{
    for (size_t n_col = 0; n_col < row.m_vecCells.size(); ++n_col)
    {
        const UMeasResultViewDataRow::Cell* p_cell = row.m_vecCells[n_col];
        if (p_cell == nullptr)
            continue;
        const UMeasResultViewDataRow::Style* p_style = p_cell->pStyle;
        // A cell that does not follow the column has a width of its own and must not widen the
        // column for the other rows.
        if (p_style != nullptr && !p_style->bFollowColumn)
            continue;
        const bool b_fixed = p_style != nullptr && p_style->nWidth > 0;
        if (n_col >= m_vecWidth.size())
        {
            // Columns skipped so far are filled with 0. With one width known and a first followed
            // cell in column 2, the list grows to 2 and the new entry makes it 3.
            m_vecWidth.resize(n_col, 0);
            m_vecWidth.push_back(b_fixed ? p_style->nWidth : 0);
        }
        int32_t& n_width = m_vecWidth[n_col];
        // A fixed width is a lower bound for the column, not a cap: 80 here still gives way to a
        // text of 100 in another row. Only measured text gets the padding.
        if (b_fixed)
            n_width = std::max(n_width, p_style->nWidth);
        else if (!p_cell->strText.empty())
            n_width = std::max(n_width, WidestLine(p_cell->strText) + s_nTextPadding);
    }
}

bool UMeasResultViewFormControl::AddRow(const UMeasResultViewDataRow& row)
{
    // A row without cells counts as added but takes no height, so the next row gets its place.
    if (row.m_vecCells.empty())
        return true;
    const int32_t n_height = row.m_nHeight >= 1 ? row.m_nHeight : m_nDefaultRowHeight;
    const int32_t n_top = m_nNextRowTop;
    // Checked before the first AddCell, so a row refused for a null cell leaves the graph and the
    // next top unchanged.
    for (const UMeasResultViewDataRow::Cell* p_cell : row.m_vecCells)
    {
        if (p_cell == nullptr)
            return false;
    }
    UMeasResultViewFormCheckBoxUserData* p_box_data = nullptr;
    int n_x = 0;
    if (m_bCheckBox)
    {
        UMeasResultViewGraphCell* p_box = m_pGraph->AddCell(0, n_top, s_nCheckBoxWidth, n_height);
        p_box->m_nKind = UMeasResultViewGraphCell::s_nKindCheckBox;
        // The row data is still null here; it is filled in from the row's own cells further down.
        p_box_data = new UMeasResultViewFormCheckBoxUserData(nullptr, row.IsHeader(), this);
        p_box->m_pUserData = p_box_data;
        // The header's box stays out of the list, because the master box walks this list to set
        // the others and would otherwise act on itself.
        if (!row.IsHeader())
            m_vecCheckBoxCells.push_back(p_box);
        n_x = s_nCheckBoxWidth;
    }
    if (row.m_bBackground)
    {
        int n_total = 0;
        for (int32_t n_width : m_vecWidth)
            n_total += n_width;
        UMeasResultViewGraphCell* p_back = m_pGraph->AddCell(0, n_top, n_total, n_height);
        p_back->m_nClickable = 1;
        // This record carries the row id that the delete choice needs. A popup opened on a cell
        // with another kind of user data has no row to delete.
        p_back->m_pUserData = new UMeasResultViewFormRowUserData(row.m_nRowId, row.m_bPopup, this);
    }
    for (size_t n_col = 0; n_col < row.m_vecCells.size(); ++n_col)
    {
        const UMeasResultViewDataRow::Cell* p_cell = row.m_vecCells[n_col];
        const UMeasResultViewDataRow::Style* p_style = p_cell->pStyle;
        const bool b_follow = p_style == nullptr || p_style->bFollowColumn;
        int n_width = 0;
        if (b_follow)
        {
            // Cannot happen for a row that went through MeasureRow. For an unmeasured one, say
            // column 2 with two widths known, the cell is left out and the cells after it move
            // left.
            if (n_col >= m_vecWidth.size())
            {
                UException::Assert("iColIndex < m_vtWidth.size()", "", __FILE__, __LINE__);
                continue;
            }
            n_width = m_vecWidth[n_col];
        }
        else
        {
            n_width = p_style->nWidth;
        }
        // The position moves on before the merge kinds are told apart, so a continued cell, which
        // adds nothing to the graph, still takes up its column's room.
        const int n_cell_x = n_x;
        n_x += n_width;
        const int n_col_key = static_cast<int>(n_col);
        UMeasResultViewGraphCell* p_new = nullptr;
        if (p_cell->nMerge == UMeasResultViewDataRow::MERGE_START)
        {
            p_new = m_pGraph->AddCell(n_cell_x, n_top, n_width, n_height);
            // Remembered by column, so that the rows below can stretch it. A new start in the same
            // column replaces the old one.
            m_MapMergeCell[n_col_key] = p_new;
        }
        else if (p_cell->nMerge == UMeasResultViewDataRow::MERGE_CONTINUE)
        {
            auto itFind = m_MapMergeCell.find(n_col_key);
            if (itFind == m_MapMergeCell.end())
                UException::Assert("itFind != m_MapMergeCell.end()", "", __FILE__, __LINE__);
            else
                itFind->second->m_nHeight += n_height;
            continue;
        }
        else if (p_cell->nMerge == UMeasResultViewDataRow::MERGE_NONE)
        {
            // A plain cell ends the merge in its column; without this a later continued cell would
            // stretch the old one across this row.
            m_MapMergeCell.erase(n_col_key);
            p_new = m_pGraph->AddCell(n_cell_x, n_top, n_width, n_height);
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
            continue;
        }
        p_new->m_strText = p_cell->strText;
        if (p_style != nullptr)
        {
            p_new->m_Style.bBorder = p_style->bBorder;
            p_new->m_Style.bFill = p_style->bFill;
            p_new->m_Style.nFillColour = p_style->nColour;
            if (p_style->nHAlign != -1)
                p_new->m_Style.nHAlign = p_style->nHAlign;
        }
        p_new->m_pUserData = p_cell->pUserData;
        // In a data row the first column takes clicks; FindCellAt passes over the others.
        p_new->m_nClickable = n_col == 0 && !row.IsHeader() ? 1 : 0;
        // The first user data found in the row becomes what its check box reports. Continued cells
        // never get this far, so theirs does not count.
        if (p_box_data != nullptr && p_box_data->GetRowData() == nullptr && p_cell->pUserData != nullptr)
            p_box_data->SetRowData(p_cell->pUserData);
    }
    // Rows stack without gaps: heights of 30 and 40 put the tops at 0 and 30, and the next row at
    // 70.
    m_nNextRowTop += n_height;
    return true;
}

bool UMeasResultViewFormControl::SetFormData(UMeasResultViewFormData* p_data)
{
    // Tested before anything is cleared, so a refused call leaves the present form standing.
    if (p_data == nullptr || m_pGraph == nullptr)
        return false;
    CloseRowPopup();
    Clear();
    m_bCheckBox = p_data->m_bCheckBox;
    if (p_data->m_pMargins != nullptr)
    {
        // The order of the form's array is left, right, top, bottom, and a negative entry keeps
        // the margin in force: {10, -1, 40, -1} changes left and top only.
        int32_t* a_margins[4] = {&m_pGraph->m_nLeftMargin, &m_pGraph->m_nRightMargin, &m_pGraph->m_nTopMargin,
                                 &m_pGraph->m_nBottomMargin};
        for (int i = 0; i < 4; ++i)
        {
            if (p_data->m_pMargins[i] >= 0)
                *a_margins[i] = p_data->m_pMargins[i];
        }
    }
    // Every row is measured before the first is placed, since AddRow fixes x positions from the
    // widths known at that moment. A wide last row would otherwise no longer line up with the rows
    // above it.
    if (p_data->m_pTitleRow != nullptr)
        MeasureRow(*p_data->m_pTitleRow);
    for (const UMeasResultViewDataRow* p_row : p_data->m_vecRows)
    {
        if (p_row != nullptr)
            MeasureRow(*p_row);
    }
    if (p_data->m_pTitleRow != nullptr)
    {
        const UMeasResultViewDataRow& title = *p_data->m_pTitleRow;
        UMeasResultViewGraphCell* p_back = m_pGraph->AddCell(0, m_nNextRowTop, 0, 0);
        if (!AddRow(title))
            return false;
        // The title's cells start to the right of the check-box column when there is one, so the
        // cell behind them has to include that width to reach the last column's end.
        int n_total = m_bCheckBox ? s_nCheckBoxWidth : 0;
        for (int32_t n_width : m_vecWidth)
            n_total += n_width;
        p_back->m_nWidth = n_total;
        // Uses the same fallback as AddRow, so the back cell is as high as the title row even when
        // the title sets no height.
        p_back->m_nHeight = title.m_nHeight >= 1 ? title.m_nHeight : m_nDefaultRowHeight;
    }
    for (const UMeasResultViewDataRow* p_row : p_data->m_vecRows)
    {
        if (p_row == nullptr || !AddRow(*p_row))
            return false;
    }
    // A merge does not outlast the form, and no pointer to a cell is kept longer than needed.
    m_MapMergeCell.clear();
    UWidget* p_panel = PanelOf(m_pGraph);
    UCtrlAbstractFactory* p_factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    for (UMeasResultViewGraphCell* p_cell : m_pGraph->GetCells())
    {
        // The widgets are made after all rows are in, for cells that have none yet. Without a
        // factory the table is still shown, but without boxes.
        if (p_cell->m_nKind != UMeasResultViewGraphCell::s_nKindCheckBox || p_cell->m_pWidget != nullptr ||
            p_factory == nullptr)
            continue;
        const int n_id = UID::GetInstance()->GetNewGlobalID();
        UCheckBox* p_box = p_factory->CreateCheckBox(p_panel, n_id, p_cell->m_nX, p_cell->m_nY,
                                                     static_cast<short>(p_cell->m_nWidth),
                                                     static_cast<short>(p_cell->m_nHeight));
        if (p_box == nullptr)
            continue;
        p_box->SetCanBeVisible(true);
        p_box->Show();
        UID::GetInstance()->RegisterID(n_id, p_box);
        // OnChildMessage finds the clicked cell by comparing with this pointer.
        p_cell->m_pWidget = p_box;
    }
    int n_content_w = 0;
    int n_content_h = 0;
    for (UMeasResultViewGraphCell* p_cell : m_pGraph->GetCells())
    {
        n_content_w = std::max(n_content_w, p_cell->m_nX + p_cell->m_nWidth);
        n_content_h = std::max(n_content_h, p_cell->m_nY + p_cell->m_nHeight);
        // The boxes were made at bare cell positions. They are moved by the margins here, as
        // FindCellAt does in its sums, so that boxes and cells share one origin.
        if (p_cell->m_pWidget != nullptr)
            p_cell->m_pWidget->SetPosi(static_cast<short>(m_pGraph->m_nLeftMargin + p_cell->m_nX),
                                       static_cast<short>(m_pGraph->m_nTopMargin + p_cell->m_nY));
    }
    int n_width = m_pGraph->m_nLeftMargin + m_pGraph->m_nRightMargin + n_content_w;
    const int n_height = m_pGraph->m_nTopMargin + m_pGraph->m_nBottomMargin + n_content_h;
    int n_window_h = n_height;
    // Content of 400 by 500 with margins 5, 5, 30 and 5 needs 410 by 535. Under a limit of 300 the
    // window is 300 high and wider by the scroll bar's room, while Resize still gets the full 535.
    // A limit below 1 means none.
    if (m_pGraph->m_nMaxHeight >= 1 && n_height >= m_pGraph->m_nMaxHeight)
    {
        n_window_h = m_pGraph->m_nMaxHeight;
        n_width += s_nScrollBarRoom;
    }
    UMeasResultViewScrollArea* p_frame = m_pGraph->GetFrame();
    p_frame->Resize(n_width, n_window_h, n_height);
    p_frame->GetScrollBox()->OnViewChanged();
    if (UButton* p_title = p_frame->GetTitleBar())
        p_title->PopToTop();
    return true;
}

void UMeasResultViewFormControl::Show()
{
    UScrollableCtrlBoxMeasResultView* p_box = BoxOf(m_pGraph);
    if (p_box == nullptr)
        return;
    p_box->SetCanBeVisible(true);
    p_box->Show();
    Invalidate(p_box);
    if (UButton* p_title = m_pGraph->GetFrame()->GetTitleBar())
        p_title->PopToTop();
}

void UMeasResultViewFormControl::Hide()
{
    if (UScrollableCtrlBoxMeasResultView* p_box = BoxOf(m_pGraph))
    {
        p_box->SetCanBeVisible(false);
        p_box->Hide();
    }
    // The popup's list hangs on the topmost layer and not in the scroll box, so hiding the box
    // would leave it on the screen.
    CloseRowPopup();
}

bool UMeasResultViewFormControl::IsVisible()
{
    UScrollableCtrlBoxMeasResultView* p_box = BoxOf(m_pGraph);
    return p_box != nullptr && p_box->IsVisible();
}

// Before Create the caller's point is left as it was.
void UMeasResultViewFormControl::GetPosition(UPoint* p_point)
{
    UScrollableCtrlBoxMeasResultView* p_box = BoxOf(m_pGraph);
    if (p_point != nullptr && p_box != nullptr)
        *p_point = *p_box->GetPosi();
}

void UMeasResultViewFormControl::SetPosition(int16_t x, int16_t y)
{
    if (UScrollableCtrlBoxMeasResultView* p_box = BoxOf(m_pGraph))
        p_box->SetPosi(x, y);
}

UMeasResultViewGraphCell* UMeasResultViewFormControl::FindCellAt(const UPoint& point) const
{
    UWidget* p_panel = PanelOf(m_pGraph);
    if (p_panel == nullptr)
        return nullptr;
    const UPoint* p_origin = p_panel->GetPosi();
    for (UMeasResultViewGraphCell* p_cell : m_pGraph->GetCells())
    {
        if (p_cell->m_nClickable == 0)
            continue;
        // Cell positions are relative to the content, so the panel's position and the margins are
        // added. With the panel at (100, 50), margins 5 and 30 and a cell at (0, 30), the cell
        // starts at (105, 110).
        const int n_left = p_origin->GetX() + m_pGraph->m_nLeftMargin + p_cell->m_nX;
        const int n_top = p_origin->GetY() + m_pGraph->m_nTopMargin + p_cell->m_nY;
        // Both edges count as inside, so a point on the seam of two cells fits both and the first
        // in the list wins.
        if (point.GetX() >= n_left && point.GetX() <= n_left + p_cell->m_nWidth && point.GetY() >= n_top &&
            point.GetY() <= n_top + p_cell->m_nHeight)
            return p_cell;
    }
    return nullptr;
}

void UMeasResultViewFormControl::OnMouseLBUp(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    UMeasResultViewGraphCell* p_cell = FindCellAt(UPoint(MouseMsgX(p_msg->LParam), MouseMsgY(p_msg->LParam)));
    // The cell's own data gets the click first; the listener hears of it only when OnClick returns
    // false.
    if (p_cell != nullptr && p_cell->m_pUserData != nullptr && !p_cell->m_pUserData->OnClick(p_msg))
        GetListener()->OnCellClicked(p_cell->m_pUserData);
}

void UMeasResultViewFormControl::OnMouseLBDoubleClick(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    UMeasResultViewGraphCell* p_cell = FindCellAt(UPoint(MouseMsgX(p_msg->LParam), MouseMsgY(p_msg->LParam)));
    // Goes straight to the listener without asking the user data, which is passed on even when
    // null.
    if (p_cell != nullptr)
        GetListener()->OnCellDoubleClicked(p_cell->m_pUserData);
}

bool UMeasResultViewFormControl::OnChildMessage(UChildMessage* p_mail)
{
    if (p_mail == nullptr || p_mail->Message != s_nMailCheckClicked || m_pGraph == nullptr)
        return false;
    const auto* p_box = reinterpret_cast<const UGraphObject*>(static_cast<intptr_t>(p_mail->LParam));
    UMeasResultViewGraphCell* p_found = nullptr;
    for (UMeasResultViewGraphCell* p_cell : m_pGraph->GetCells())
    {
        // The pointer from the message is compared, never followed. The null test matters because
        // cells without a widget hold null and would match a message that names no box.
        if (p_box != nullptr && p_cell->m_pWidget == p_box)
        {
            p_found = p_cell;
            break;
        }
    }
    if (p_found == nullptr || p_found->m_pUserData == nullptr)
        return false;
    // A header's data comes back into this method once for each row box it changes. Data that does
    // not take the message leaves the report to the listener, and the result is then false.
    if (p_found->m_pUserData->OnChildMessage(p_mail))
        return true;
    GetListener()->OnCheckChanged(p_found->m_pUserData, p_mail->WParam != 0);
    return false;
}

void UMeasResultViewFormControl::OpenRowPopup(const UPoint& point)
{
    // An open popup goes even if the new point hits no cell, so at most one row is marked at a
    // time.
    CloseRowPopup();
    UMeasResultViewGraphCell* p_cell = FindCellAt(point);
    if (p_cell == nullptr)
        return;
    m_pActiveCell = p_cell;
    p_cell->m_Style.nBorderColour = s_nActiveBorderColour;
    p_cell->m_Style.bBorder = true;
    UWidget* p_panel = PanelOf(m_pGraph);
    Invalidate(p_panel);
    UScrollableCtrlBoxMeasResultView* p_box = BoxOf(m_pGraph);
    UMeasResultAssignValueUI::AssignInfo info;
    info.request.nX = p_panel->GetPosi()->GetX() + p_cell->m_nX;
    info.request.nY = p_panel->GetPosi()->GetY() + p_cell->m_nY;
    info.request.nWidth = p_box->GetWidth();
    info.request.nHeight = p_box->GetHeight();
    m_pPopup = std::make_unique<UMeasResultAssignValueUI>(GetId(), nullptr, std::move(info));
    // Placed on the topmost layer so that the table's scroll box does not clip it. It gets this
    // control's id, under which the choice comes back.
    auto* p_list = new UMeasResultAssignValueList(RudevUrudev::GetTopmostLayer(), GetId());
    m_pPopup->SetList(p_list);
    auto* p_entry = new UMeasResultAssignValueListItem(p_list);
    p_entry->SetCaption(NLSTranslate(const_cast<char*>("Delete")));
    // OnPopupChoice goes by this code and not by the translated caption.
    p_entry->SetCode(s_nTagDelete);
    p_list->AddEntry(p_entry);
    // Called once the entry is in, so that the list is placed with its content.
    m_pPopup->PlaceList();
    p_list->SetBgColor(0x202020);
    p_list->SetFgColor(0xAAAAAA);
    p_list->SetTransparentToParent(true);
    p_list->SetBorderStyle(0, 1);
    p_list->Show();
}

// May be called at any time, also with no popup open. The border is taken off before the pointer
// to the cell is dropped, and the graph must still exist when a cell is active.
void UMeasResultViewFormControl::CloseRowPopup()
{
    if (m_pActiveCell != nullptr)
    {
        m_pActiveCell->m_Style.bBorder = false;
        Invalidate(PanelOf(m_pGraph));
    }
    m_pPopup.reset();
    m_pActiveCell = nullptr;
}

void UMeasResultViewFormControl::OnPopupChoice(long long n_index)
{
    if (m_pActiveCell != nullptr)
    {
        m_pActiveCell->m_Style.bBorder = false;
        Invalidate(PanelOf(m_pGraph));
    }
    UMeasResultAssignValueList* p_list = m_pPopup != nullptr ? m_pPopup->GetList() : nullptr;
    // The list holds one entry, so index 0 is the delete choice; -1 or 1 gives null and the popup
    // just closes.
    UMeasResultAssignValueListItem* p_entry =
        p_list != nullptr && n_index >= 0 && n_index < static_cast<long long>(p_list->GetEntries().size())
            ? p_list->GetEntry(static_cast<int>(n_index))
            : nullptr;
    // Null when the cell's data is not a row record, and then there is no row id to send.
    auto* p_row = m_pActiveCell != nullptr
                      ? dynamic_cast<UMeasResultViewFormRowUserData*>(m_pActiveCell->m_pUserData)
                      : nullptr;
    if (p_entry != nullptr && p_entry->GetCode() == s_nTagDelete && p_row != nullptr)
    {
        // The receiver frees the record; with nobody at the address it would
        // be lost, so it is only posted to an object that is there.
        auto* p_request = new DeleteRequest;
        p_request->nRowId = p_row->GetRowId();
        if (UObject::IsObjectExistent(s_nHostId))
        {
            // The pointer travels as LParam and the message is handled later, so the request lives
            // on the heap and is not touched here after posting.
            PostMessage(s_nHostId, s_nMsgDeleteRow, static_cast<short>(GetKind()),
                        reinterpret_cast<long long>(p_request));
        }
        else
        {
            USysLog::Instance()->Warn("zuvavir.gaugework", UStrLogItem("result form: no object %d takes the delete request "
                                                               "of row %d",
                                                               s_nHostId, p_request->nRowId));
            delete p_request;
        }
    }
    // Comes last, because it drops the popup and the active cell that the entry and the row were
    // read from.
    CloseRowPopup();
}

void UMeasResultViewFormControl::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    // A menu change, a dialog, a press outside or the list's own close request ends the popup
    // without a choice. Messages not named here go to the base class.
    case s_nMsgMenuChanged:
    case s_nMsgDialogShown:
    case s_nMsgCloseList:
    case s_nMsgPressOutside:
        CloseRowPopup();
        break;
    case s_nMsgChosen:
        OnPopupChoice(p_msg->LParam);
        break;
    default:
        UObject::HandleSyncMessage(p_msg);
        break;
    }
}
