/*
 * Keeps an ordered vector of buttons and turns list indexes into pages and pixel positions in one
 * of two ways. PreLayout records a position per index from the grid given to SetLayoutParam, and
 * DoLayout builds the pages from that record, so PreLayout has to run first. AutoLayout,
 * ReAutoLayout and AppendFixButton use the fixed cell constants instead and need just the row and
 * column counts. Inserts from child messages, child requests and drops end in InsertByIndex, which
 * runs DoLayout again. A drag near a side edge sets a turning direction that the timer's ticks act
 * on.
 */
#include "UTouchPadEditListPages.h"

#include "UAbstractEditDataStorageAssistant.h"
#include "HaldenMessagePointer.h"
#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UEditableTouchPadPagesPopPanel.h"
#include "UEditableTouchPadPerPage.h"
#include "UException.h"
#include "UPageEditAssistantBase.h"
#include "UPagesPanelEditAssistantBase.h"
#include "UTouchPadButton.h"
#include "UTouchPadEditListPageTurningTimer.h"

#include <algorithm>
#include <cstdint>

bool UTouchPadEditListPages::mSameCtrlMove = false;

namespace
{
// The file and line passed on are those of this function, so the condition text is what tells one
// check from another. Callers still handle the failed case themselves afterwards.
void Report(const char* condition)
{
    UException::Assert(condition, "", __FILE__, __LINE__);
}
} // namespace

using haldenmessage::FromParam;

// The panel starts at (0, 0) of the list and has its size, which is why InsertButton only has to
// add the list's own position to a cell to compare it with a point.
UTouchPadEditListPages::UTouchPadEditListPages(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_pPagesPanel(new UEditableTouchPadPagesPopPanel(this, 0, 0, 0, width, height)),
      m_pTurningTimer(new UTouchPadEditListPageTurningTimer(this))
{
    m_pPagesPanel->SetCanbeRebuildPanel(false);
    SubscribeMessage(PUB_EDGE_MAIL_OFF);
    CreateChildMailQueue(8);
}

UTouchPadEditListPages::~UTouchPadEditListPages()
{
    UnSubscribeMessage(PUB_EDGE_MAIL_OFF);
    // The timer holds a plain pointer to this list, so it goes before anything its tick would use.
    delete m_pTurningTimer;
    m_pTurningTimer = nullptr;
    // The pages go first, so that the buttons are no one's children when
    // the list deletes them.
    DetachAll();
    Clear();
    delete m_pPageEditAssistant;
    m_pPageEditAssistant = nullptr;
}

void UTouchPadEditListPages::Clear()
{
    std::vector<UTouchPadButton*> buttons;
    // The member is emptied before the first delete, so a call back into the list from a button's
    // destructor finds no entry and cannot disturb the loop.
    buttons.swap(mButtons);
    for (UTouchPadButton* button : buttons)
        delete button;
}

void UTouchPadEditListPages::SetLayoutParam(int rows, int columns, int left, int top, int vGap, int hGap,
                                            int buttonWidth, int buttonHeight)
{
    m_nRows = rows;
    m_nCols = columns;
    m_nLeft = left;
    m_nTop = top;
    m_nVGap = vGap;
    m_nHGap = hGap;
    m_nButtonWidth = buttonWidth;
    m_nButtonHeight = buttonHeight;
}

void UTouchPadEditListPages::SetLevelId(const char* id)
{
    // A null id keeps the previous one; assigning null to a std::string would be undefined.
    if (id != nullptr)
        m_strLevelId = id;
}

// Duplicates are not filtered out. A button must be added once only, because Clear deletes every
// entry.
void UTouchPadEditListPages::AddSpec(UTouchPadButton* button)
{
    if (button != nullptr)
        mButtons.push_back(button);
}

UTouchPadButton* UTouchPadEditListPages::GetSpec(int index)
{
    if (index < 0 || index >= static_cast<int>(mButtons.size()))
    {
        Report("index >= 0 && index < mButtons.size()");
        return nullptr;
    }
    return mButtons[static_cast<size_t>(index)];
}

// Cells are numbered row by row. With 3 columns, left 10, top 20, gaps of 5 across and 8 down and
// buttons of 100 by 50, cell 4 is column 1 of row 1 and starts at (115, 78). Without columns every
// cell falls on the first one, which avoids a division by zero.
URect UTouchPadEditListPages::CellRect(int cell) const
{
    const int column = m_nCols > 0 ? cell % m_nCols : 0;
    const int row = m_nCols > 0 ? cell / m_nCols : 0;
    const int x = m_nLeft + column * (m_nHGap + m_nButtonWidth);
    const int y = m_nTop + row * (m_nVGap + m_nButtonHeight);
    return URect(x, y, x + m_nButtonWidth, y + m_nButtonHeight);
}

bool UTouchPadEditListPages::CanTakeCell(int cell, UTouchPadButton* button, std::vector<bool>& used) const
{
    // An earlier, larger button already covers this cell.
    if (used[static_cast<size_t>(cell)])
        return false;
    const URect at = CellRect(cell);
    const int x = at.Left();
    const int y = at.Top();
    // Without the exception for cell 0, a button larger than the list would be refused by every
    // cell of every page and the loop in PreLayout would not end.
    if (cell != 0 && (x + button->GetWidth() > GetWidth() || y + button->GetHeight() > GetHeight()))
        return false;
    const URect covered(x, y, x + button->GetWidth(), y + button->GetHeight());
    const int firstRow = cell / m_nCols;
    const int firstColumn = cell % m_nCols;
    // Marks the cells whose top left corner lies under the button. With cells 100 wide, 5 apart
    // and starting at 0, a button 205 wide on cell 0 covers the corners at 0 and 105 but not the
    // one at 210. A button that has no size yet marks nothing, and still keeps its cell because
    // PreLayout moves past it.
    for (int row = firstRow; row < m_nRows; ++row)
    {
        for (int column = firstColumn; column < m_nCols; ++column)
        {
            const int k = row * m_nCols + column;
            const URect corner = CellRect(k);
            const bool inside = corner.Left() >= covered.Left() && corner.Left() < covered.Right() &&
                                corner.Top() >= covered.Top() && corner.Top() < covered.Bottom();
            if (!inside)
                break;
            used[static_cast<size_t>(k)] = true;
        }
    }
    return true;
}

// Walks the cells once in reading order and never back, so a cell skipped because a wide button
// did not fit there stays unused and is not counted as free. With 2 rows of 3 columns and four
// one-cell buttons, indexes 0 to 3 get cells 0 to 3, indexes 4 and 5 get the free cells, and the
// result is 2. A grid without cells gives 0 and records nothing.
int UTouchPadEditListPages::PreLayout()
{
    const int cells = m_nRows * m_nCols;
    if (cells <= 0)
        return 0;
    std::vector<bool> used(static_cast<size_t>(cells), false);
    int k = 0;
    int page = 0;
    int index = 0;
    for (UTouchPadButton* button : mButtons)
    {
        // A button that fits no cell of a page goes on to the next one; cell
        // 0 of a fresh page always takes it.
        while (true)
        {
            if (k >= cells)
            {
                ++page;
                std::fill(used.begin(), used.end(), false);
                k = 0;
            }
            const bool taken = CanTakeCell(k, button, used);
            if (taken)
            {
                const URect at = CellRect(k);
                mButtonPosions.emplace(index, Position{page, at.Left(), at.Top()});
                ++index;
            }
            ++k;
            if (taken)
                break;
        }
    }
    // The free cells are recorded under the list indexes that follow the last button, so fillers
    // appended with AddSpec after this call find their places in DoLayout.
    int free = 0;
    for (; k < cells; ++k)
    {
        if (used[static_cast<size_t>(k)])
            continue;
        const URect at = CellRect(k);
        mButtonPosions.emplace(index, Position{page, at.Left(), at.Top()});
        ++index;
        ++free;
    }
    return free;
}

void UTouchPadEditListPages::DetachAll()
{
    // The buttons leave their pages before ClearPage drops those pages, so whatever happens to a
    // page's children there does not reach buttons that the list still owns.
    for (UTouchPadButton* button : mButtons)
        button->ResetParent(nullptr);
    for (UWidget* fixed : m_vFixButtons)
        fixed->ResetParent(nullptr);
    m_vPageButtonCount.clear();
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->ClearPage();
}

UGraphObject* UTouchPadEditListPages::CreatePage()
{
    auto* page = new UEditableTouchPadPerPage(m_pPagesPanel, 0, 0, 0, m_pPagesPanel->GetWidth(),
                                              m_pPagesPanel->GetHeight());
    page->SetTransparentToParent(true);
    page->SetEditable(true);
    // Each page gets a copy of its own. A prototype set later does not change the pages that exist
    // already.
    if (m_pPageEditAssistant != nullptr)
        page->SetPageEditAssistant(m_pPageEditAssistant->Clone());
    m_pPagesPanel->AddPage(page);
    return page;
}

// Besides the page, this records the page's cell rectangles, which AutoLayout fills and
// InsertButton tests points against. The cell in row 1, column 2 runs from (532, 229) to (734,
// 375).
UGraphObject* UTouchPadEditListPages::CreateOnePage()
{
    UGraphObject* page = CreatePage();
    std::vector<URect> cells;
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c)
        {
            const int x = kCellLeft + kCellStepX * c;
            const int y = kCellTop + kCellStepY * r;
            cells.emplace_back(x, y, x + kCellWidth, y + kCellHeight);
        }
    m_vPageCells.push_back(cells);
    return page;
}

void UTouchPadEditListPages::PlaceOnPage(UTouchPadButton* button, UGraphObject* page, int x, int y, int width,
                                         int height, bool editing)
{
    button->SetCanBeEdit(true);
    button->SetEditMode(TouchpadEditMode_List);
    button->ResetParent(page);
    button->SetPosi(static_cast<short>(x), static_cast<short>(y));
    // A button that has a size keeps it, for instance one that spans several cells. If either
    // dimension is missing, both are replaced by the cell's.
    if (button->GetWidth() <= 0 || button->GetHeight() <= 0)
    {
        button->SetWidth(static_cast<short>(width));
        button->SetHeight(static_cast<short>(height));
    }
    button->SetCanBeVisible(true);
    button->Show();
    if (editing)
        button->EnterEditMode();
}

// Rebuilds all pages from the recorded positions. These are looked up by list index and not by
// button, so after an insert each later button takes the place recorded for its new index. A
// button whose index has no record is reported and stays without a page.
void UTouchPadEditListPages::DoLayout()
{
    if (m_pPagesPanel == nullptr)
    {
        Report("m_pPagesPanel");
        return;
    }
    DetachAll();
    if (mButtons.empty())
        return;
    UPagesPanelEditAssistantBase* editor = m_pPagesPanel->GetEditAssistant();
    const bool editing = editor != nullptr && editor->IsEditting();
    // The pages are filled out of sight: each button shown on a visible
    // page would work out the screen's regions anew. The list is shown
    // once at the end.
    Hide();
    for (size_t j = 0; j < mButtons.size(); ++j)
    {
        const auto found = mButtonPosions.find(static_cast<int32_t>(j));
        if (found == mButtonPosions.end())
        {
            Report("mButtonPosions.end() != iter_pos");
            continue;
        }
        // DetachAll emptied the panel and the counts together, and each new page adds one count,
        // so a page number is valid as an index into both.
        while (found->second.page >= m_pPagesPanel->GetPageCount())
        {
            CreatePage();
            m_vPageButtonCount.push_back(0);
        }
        const int page = found->second.page;
        ++m_vPageButtonCount[static_cast<size_t>(page)];
        PlaceOnPage(mButtons[j], m_pPagesPanel->GetIndexPage(page), found->second.x, found->second.y,
                    m_nButtonWidth, m_nButtonHeight, editing);
    }
    Show();
}

void UTouchPadEditListPages::AutoLayout()
{
    if (m_pPagesPanel == nullptr)
    {
        Report("m_pPagesPanel");
        return;
    }
    // CreateOnePage appends one entry per page, so the old entries must go along with the old
    // pages or the page numbers below would pick stale cells.
    m_vPageCells.clear();
    DetachAll();
    const int cells = m_nRows * m_nCols;
    if (mButtons.empty() || cells <= 0)
        return;
    UPagesPanelEditAssistantBase* editor = m_pPagesPanel->GetEditAssistant();
    const bool editing = editor != nullptr && editor->IsEditting();
    // Rounds up: with 6 cells a page, 6 buttons give 5 / 6 + 1 = 1 page and 7 give 6 / 6 + 1 = 2.
    // The empty list has returned above.
    const int pages = (static_cast<int>(mButtons.size()) - 1) / cells + 1;
    for (int p = 0; p < pages; ++p)
        CreateOnePage();
    size_t next = 0;
    for (int p = 0; p < pages; ++p)
    {
        for (const URect& cell : m_vPageCells[static_cast<size_t>(p)])
        {
            if (next >= mButtons.size())
                return;
            PlaceOnPage(mButtons[next++], m_pPagesPanel->GetIndexPage(p), cell.Left(), cell.Top(), cell.Width(),
                        cell.Height(), editing);
        }
    }
    Show();
}

// Moves the buttons to the fixed cells of their current indexes without taking the pages down
// first. Missing pages are added, and a page that has lost its last button remains. With 6 cells a
// page, index 7 goes to cell 1 of page 1.
void UTouchPadEditListPages::ReAutoLayout()
{
    const int cells = m_nRows * m_nCols;
    if (m_pPagesPanel == nullptr || cells <= 0)
        return;
    for (size_t i = 0; i < mButtons.size(); ++i)
    {
        const int page = static_cast<int>(i) / cells;
        while (m_pPagesPanel->GetPageCount() <= page)
            CreateOnePage();
        const int cell = static_cast<int>(i) % cells;
        UTouchPadButton* button = mButtons[i];
        button->ResetParent(m_pPagesPanel->GetIndexPage(page));
        button->SetPosi(static_cast<short>(kCellLeft + kCellStepX * (cell % m_nCols)),
                        static_cast<short>(kCellTop + kCellStepY * (cell / m_nCols)));
        button->SetCanBeVisible(true);
        button->Show();
    }
}

void UTouchPadEditListPages::AppendFixButton(int offset, UWidget* button)
{
    const int cells = m_nRows * m_nCols;
    if (m_pPagesPanel == nullptr || button == nullptr || cells <= 0)
        return;
    // The position counts on from the list's last button, though the widget does not join the
    // list. With 4 buttons, offset 3 and 2 rows of 3 columns, position 7 is cell 1 of page 1, at
    // (281, 47).
    const int position = offset + static_cast<int>(mButtons.size());
    const int page = position / cells;
    while (m_pPagesPanel->GetPageCount() <= page)
        CreateOnePage();
    const int cell = position % cells;
    button->ResetParent(m_pPagesPanel->GetIndexPage(page));
    button->SetPosi(static_cast<short>(kCellLeft + kCellStepX * (cell % m_nCols)),
                    static_cast<short>(kCellTop + kCellStepY * (cell / m_nCols)));
    button->SetCanBeVisible(true);
    button->Show();
}

// Finds the cell of the current page under the point and puts the button at that cell's list
// index. A point in a gap between cells, or a page without recorded cells, gives false and leaves
// the list as it was.
bool UTouchPadEditListPages::InsertButton(int x, int y, UTouchPadButton* button)
{
    if (m_pPagesPanel == nullptr || button == nullptr)
        return false;
    const int current = m_pPagesPanel->GetCurrentPage();
    if (current < 0 || current >= static_cast<int>(m_vPageCells.size()))
        return false;
    const std::vector<URect>& cells = m_vPageCells[static_cast<size_t>(current)];
    const UPoint origin = *GetPosi();
    int found = -1;
    for (size_t k = 0; k < cells.size(); ++k)
    {
        const URect& cell = cells[k];
        const int left = cell.Left() + origin.GetX();
        const int top = cell.Top() + origin.GetY();
        // Right and bottom edges are exclusive: for a list at x = 0, the first column takes 30 to
        // 231.
        if (x >= left && x < left + cell.Width() && y >= top && y < top + cell.Height())
        {
            found = static_cast<int>(k);
            break;
        }
    }
    if (found < 0)
        return false;
    const std::vector<UTouchPadButton*> before = mButtons;
    // Earlier pages count in full: cell 2 of page 1 with 6 cells a page is index 8.
    const int target = found + m_nRows * m_nCols * current;
    // A button already in the list is taken out first, so a move within the list does not enter it
    // twice. The target then applies to the shortened list: moving index 1 to cell 4 leaves the
    // button at index 4.
    const auto at = std::find(mButtons.begin(), mButtons.end(), button);
    if (at != mButtons.end())
        mButtons.erase(at);
    if (!InsertByIndex(target, button))
    {
        mButtons = before;
        ReAutoLayout();
        return false;
    }
    return true;
}

bool UTouchPadEditListPages::InsertByIndex(int index, UTouchPadButton* button)
{
    if (button == nullptr)
        return false;
    // An index outside the list, such as -1 or a cell beyond the last button, means append.
    if (index < 0 || index > static_cast<int>(mButtons.size()))
        index = static_cast<int>(mButtons.size());
    mButtons.insert(mButtons.begin() + index, button);
    // This reuses the positions PreLayout recorded. If it found 2 free cells, two more buttons
    // have a recorded place.
    DoLayout();
    return true;
}

// The list only forgets the button: it is not deleted, not taken off its page, and the others do
// not move up. From here on the list no longer deletes it.
void UTouchPadEditListPages::RemoveButton(UTouchPadButton* button)
{
    const auto at = std::find(mButtons.begin(), mButtons.end(), button);
    if (at != mButtons.end())
        mButtons.erase(at);
}

void UTouchPadEditListPages::SetCurrentPage(int page)
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->SetCurrentPage(page);
}

int UTouchPadEditListPages::GetCurrentPage() const
{
    return m_pPagesPanel != nullptr ? m_pPagesPanel->GetCurrentPage() : 0;
}

// Adds up the page counts until they pass the index. With counts of 6 and 4, index 7 is not below
// 6 but is below 10, so page 1 is shown. An index past the last button leaves the page unchanged.
// The counts come from DoLayout alone.
void UTouchPadEditListPages::SetCurrentPageByPos(int index)
{
    int sum = 0;
    for (size_t page = 0; page < m_vPageButtonCount.size(); ++page)
    {
        sum += m_vPageButtonCount[page];
        if (sum > index)
        {
            SetCurrentPage(static_cast<int>(page));
            return;
        }
    }
}

void UTouchPadEditListPages::SetCanBeEdit(bool can)
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->SetCanBeEdit(can);
}

void UTouchPadEditListPages::SetCriticalOffset(int offset)
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->SetCriticalOffset(offset);
}

void UTouchPadEditListPages::SetEditAssistant(UPagesPanelEditAssistantBase* assistant)
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->SetEditAssistant(assistant);
    else
        delete assistant;
}

void UTouchPadEditListPages::SetEditDataStorageAssistant(UAbstractEditDataStorageAssistant* assistant)
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->SetEditDataStorageAssistant(assistant);
    else
        delete assistant;
}

void UTouchPadEditListPages::SetPageEditAssistant(UPageEditAssistantBase* assistant)
{
    // Setting the current prototype again must not delete the object that is about to be kept.
    if (assistant == m_pPageEditAssistant)
        return;
    delete m_pPageEditAssistant;
    m_pPageEditAssistant = assistant;
}

bool UTouchPadEditListPages::IsEditablePanelWidgetItem(UWidget* widget) const
{
    return widget != nullptr && widget == m_pPagesPanel;
}

void UTouchPadEditListPages::OnNext()
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->OnNext();
}

void UTouchPadEditListPages::OnPrevious()
{
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->OnPrevious();
}

void UTouchPadEditListPages::DoTurningPage()
{
    if (m_nTurningDirection == -1)
        OnPrevious();
    else if (m_nTurningDirection == 1)
        OnNext();
}

// Starts or stops page turning according to where the dragged button is. The zones at the left and
// right edges are as wide as the button is high: with bounds from 0 to 800 and a height of 146, x
// below 146 turns back and x above 654 turns forward. Where a narrow panel makes the zones
// overlap, the left one wins.
void UTouchPadEditListPages::DoButtonMove(const UPoint& point, int, int height)
{
    if (m_pPagesPanel == nullptr)
        return;
    const URect& bound = m_pPagesPanel->GetBoundRect();
    const int x = point.GetX();
    const int y = point.GetY();
    int direction = 0;
    if (bound.Top() < y && y < bound.Bottom())
    {
        if (x < bound.Left() + height)
            direction = -1;
        else if (x > bound.Right() - height)
            direction = 1;
    }
    // Stored before the timer is registered, since each tick reads the direction through
    // DoTurningPage.
    m_nTurningDirection = direction;
    if (direction != 0)
        m_pTurningTimer->Register(UTouchPadEditListPageTurningTimer::kPeriod, false);
    else
        m_pTurningTimer->Unregister();
}

void UTouchPadEditListPages::SetHeight(short height)
{
    // The panel has to follow the list's height, because its bounds decide where DoButtonMove sees
    // an edge zone.
    if (m_pPagesPanel != nullptr)
        m_pPagesPanel->SetHeight(height);
    UWidget::SetHeight(height);
}

void UTouchPadEditListPages::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MSG_INSERT)
    {
        auto* button = FromParam<UTouchPadButton>(mail->LParam);
        // InsertByIndex refuses a null button, so the body runs with a real one only. Edit mode is
        // entered here even if the panel is not being edited, which is where PlaceOnPage would
        // leave it out.
        if (InsertByIndex(mail->WParam, button))
        {
            button->SetCanBeEdit(true);
            button->SetEditMode(TouchpadEditMode_List);
            button->EnterEditMode();
        }
        return;
    }
    if (mail->Message == MAIL_PAGE_EDGE)
        return;
    UWidget::HandleChildMessage(mail);
}

void UTouchPadEditListPages::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case MSG_INSERT:
    {
        auto* button = FromParam<UTouchPadButton>(request->LParam);
        // An index of -1 appends at the end. Result tells the sender whether the button was taken,
        // 1 or 0.
        if (request->WParam == -1)
        {
            request->Result = InsertByIndex(-1, button) ? 1 : 0;
            if (button != nullptr)
                button->EnterEditMode();
            return;
        }
        Report("0");
        if (button != nullptr)
        {
            const UPoint tap = button->GetCurTapPoint();
            request->Result = InsertButton(tap.GetX(), tap.GetY(), button) ? 1 : 0;
        }
        return;
    }
    case REQ_REMOVE:
        RemoveButton(FromParam<UTouchPadButton>(request->LParam));
        return;
    case REQ_MOVE:
        // A button that reports its own movement goes through the same edge test as a drag in
        // DragMove.
        if (auto* button = FromParam<UTouchPadButton>(request->LParam))
            DoButtonMove(button->GetCurTapPoint(), button->GetWidth(), button->GetHeight());
        return;
    case REQ_LIST_GESTURE:
        return;
    default:
        UWidget::HandleChildRequest(request);
    }
}

void UTouchPadEditListPages::HandleSyncMessage(UMessage* msg)
{
    // The message the constructor subscribed to ends here and does not reach the base class.
    if (msg->Message == PUB_EDGE_MAIL_OFF)
        return;
    UWidget::HandleSyncMessage(msg);
}

void UTouchPadEditListPages::DragEnter(UDragDropData* data, const UPoint& point)
{
    UGraphObject::DragEnter(data, point);
}

void UTouchPadEditListPages::DragLeave(UDragDropData* data)
{
    UGraphObject::DragLeave(data);
}

void UTouchPadEditListPages::DragMove(UDragDropData* data, const UPoint& point)
{
    // The type is checked before the data is read as an object. Drags of other types skip the edge
    // test but still reach the base class.
    if (data != nullptr && data->GetType() == kDragType)
    {
        if (auto* dragged = FromParam<UGraphObject>(data->GetData()))
            DoButtonMove(point, dragged->GetWidth(), dragged->GetHeight());
    }
    UGraphObject::DragMove(data, point);
}

UDropResult UTouchPadEditListPages::DragDrops(UDragDropData* data, const UPoint& point)
{
    if (data == nullptr || !(data->GetType() == kDragType))
        return DROP_IGNORED;
    // Source and target may be two different lists, so the flag is shared by all of them. It is
    // set before the insert, and the overload below reads it after a move.
    mSameCtrlMove = data->GetSrcObj() == this;
    auto* button = dynamic_cast<UTouchPadButton*>(FromParam<UGraphObject>(data->GetData()));
    if (button == nullptr || !InsertButton(point.GetX(), point.GetY(), button))
        return DROP_IGNORED;
    button->SetCanBeVisible(true);
    button->Show();
    return DROP_MOVE;
}

void UTouchPadEditListPages::DragDrops(UDragDropData*, UDropResult result)
{
    if (m_pDragOutButton != nullptr)
    {
        if (result == DROP_MOVE)
        {
            // After a move to another list the button leaves this one and the rest close up.
            // Within the same list, InsertButton has already put it in its new place, and removing
            // it would lose it.
            if (!mSameCtrlMove)
            {
                RemoveButton(m_pDragOutButton);
                ReAutoLayout();
            }
        }
        else
        {
            // The drop was not a move, so the button stays in the list and is made visible again.
            m_pDragOutButton->SetCanBeVisible(true);
            m_pDragOutButton->Show();
        }
    }
    m_pDragOutButton = nullptr;
}
