/*
 * Lays out a row of column buttons with draggable dividers, the bolts, and a blank button that
 * fills the rest of the row. mCellSpec holds the columns in display order, and its index is the
 * column number used throughout. Requests from the children drive the header: a divider step
 * becomes a new column width, a click becomes a question to the parent whose answer picks the sort
 * arrow, and gestures become a column drag. The drag only reports to the parent where the column
 * was dropped; the reordering is a separate call to ModifyCellColumnIndex.
 */
#include "UViewHeader.h"

#include "CursorList.h"
#include "RudevUrudev.h"
#include "UBolt.h"
#include "UBoltMouseMoveDispatcher.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UHeadButton.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULabel.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "URegion.h"
#include "UStringArray.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>

namespace
{
constexpr int kHeaderMailQueue = 32;
constexpr int kBoltCursor = 12;

int HeaderKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}
} // namespace

// Places the columns from left to right and gives the blank button what is left. Widths of 80 and
// 120 in a header of 300 put the buttons at 0 and 80 and the blank one at 200 with width 100. Null
// widths mean no columns, and a null title becomes an empty caption.
UViewHeader::UViewHeader(UObject* parent, int id, int x, int y, int width, int height, short count,
                         const short* widths, const char* const* titles, bool leftEdgeBolts)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height)),
      m_nBoltWidth(HeaderKey("BOLT_WIDTH")),
      m_bLeftEdgeBolts(leftEdgeBolts),
      m_pDispatcher(new UBoltMouseMoveDispatcher(1))
{
    CreateChildMailQueue(kHeaderMailQueue);
    UCtrlAbstractFactory* factory = RudevUrudev::GetDlgCtrlFactory();
    int sum = 0;
    for (int i = 0; i < count && widths != nullptr; ++i)
    {
        UHeadButton* button = factory != nullptr ? factory->CreateHeadButton(this, ID_BUTTON_BEGIN + i,
                                                                              static_cast<short>(sum), 0, widths[i],
                                                                              static_cast<short>(height))
                                                 : nullptr;
        if (button != nullptr)
        {
            button->SetCaption(titles != nullptr && titles[i] != nullptr ? titles[i] : "");
            button->SetBorderStyle(0, 1);
            button->SetTextAlign(Align_Left, Align_VCenter);
            CreateBolt(button, ID_BOLT_BEGIN + i, leftEdgeBolts ? 0 : widths[i] - m_nBoltWidth, 2, m_nBoltWidth,
                       height - 4);
        }
        // The entry is added even when no button could be made, so that column numbers still match
        // the widths; this is why later code tests the button for null.
        mCellSpec.push_back({button, true, widths[i], true});
        sum += widths[i];
    }
    if (factory != nullptr)
        m_pBlankButton = factory->CreateHeadButton(this, ID_BUTTON_BEGIN + count, static_cast<short>(sum), 0,
                                                   static_cast<short>(std::max(0, width - sum)),
                                                   static_cast<short>(height));
    if (m_pBlankButton != nullptr)
    {
        // With left-edge bolts, bolt k lies on the left edge of column k, so the right end of the
        // last column is marked by one more bolt on the blank button.
        if (leftEdgeBolts)
            CreateBolt(m_pBlankButton, ID_BOLT_BEGIN + count, 0, 2, m_nBoltWidth, height - 4);
        m_pBlankButton->SetBorderStyle(0, 1);
        m_pBlankButton->SetMouseTransparent(true);
    }
    SetBorderStyle(0, 1);
    // The first column ends on top.
    for (auto it = mCellSpec.rbegin(); it != mCellSpec.rend(); ++it)
    {
        if (it->button != nullptr)
            it->button->PopToTop();
    }
}

UViewHeader::~UViewHeader()
{
    // The arrow goes first, while the button that points at it can still be reached. Clearing the
    // two lists below drops pointers only and deletes no button or bolt.
    DeleteSortLabel();
    delete m_pDispatcher;
    m_pDispatcher = nullptr;
    mCellSpec.clear();
    m_Bolts.clear();
}

UBolt* UViewHeader::CreateBolt(UObject* parent, int id, int x, int y, int width, int height)
{
    auto* bolt = new UBolt(parent, id, x, y, width, height);
    bolt->SetBorderStyle(0, 1);
    bolt->SetCursorType(static_cast<CursorList>(kBoltCursor));
    const int r = HeaderKey("BOLT_GESTURE_SENSE_REGION_WIDTH");
    bolt->SetGestureSenseRegion(-r, r, -r / 2, r / 2);
    // The place in m_Bolts matters, since BoltIndexOfId returns it and the resize code derives the
    // column from it.
    m_Bolts.push_back(bolt);
    m_pDispatcher->AddBolt(bolt);
    return bolt;
}

// A hidden column still reports its stored width, so a caller adding up widths has to check
// IsCellVisible too. An index out of range gives 0.
int UViewHeader::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? mCellSpec[static_cast<size_t>(column)].width : 0;
}

bool UViewHeader::IsCellVisible(int column) const
{
    return column >= 0 && column < GetColumnCount() && mCellSpec[static_cast<size_t>(column)].m_bVisible;
}

bool UViewHeader::IsSortable(int column) const
{
    return column >= 0 && column < GetColumnCount() && mCellSpec[static_cast<size_t>(column)].sortable;
}

UButton* UViewHeader::GetColumnTitle(int index)
{
    return index >= 0 && index < GetColumnCount() ? mCellSpec[static_cast<size_t>(index)].button : nullptr;
}

// Hidden columns are included, and a column without a button gives an empty string, so the entries
// match the column numbers.
void UViewHeader::GetHeaderString(UStringArray& out)
{
    out.clear();
    for (UCellSpec& cell : mCellSpec)
        out.insert(UString(cell.button != nullptr ? cell.button->GetCaption() : ""));
}

int UViewHeader::GetBlankWidth() const
{
    return m_pBlankButton != nullptr ? m_pBlankButton->GetWidth() : 0;
}

void UViewHeader::SetCellVisible(int index, bool visible)
{
    if (index < 0 || index >= GetColumnCount())
        return;
    UCellSpec& cell = mCellSpec[static_cast<size_t>(index)];
    if (cell.m_bVisible == visible)
        return;
    cell.m_bVisible = visible;
    OnCellVisibleChanged();
}

// Lays out the whole row again from the header's left edge, leaving no gap for hidden columns.
// With widths 80, 120 and 60 and the middle one hidden, the others stand at 0 and 80 and the blank
// button starts at 140. Hidden buttons keep their old position, which is set anew when they are
// shown.
void UViewHeader::OnCellVisibleChanged()
{
    int x = 0;
    for (UCellSpec& cell : mCellSpec)
    {
        if (cell.button == nullptr)
            continue;
        cell.button->Hide();
        cell.button->SetCanBeVisible(false);
        if (!cell.m_bVisible)
            continue;
        cell.button->SetPosi(static_cast<short>(x), 0);
        cell.button->SetCanBeVisible(true);
        cell.button->Show();
        x += cell.width;
    }
    if (m_pBlankButton != nullptr)
    {
        m_pBlankButton->SetPosi(static_cast<short>(x), 0);
        m_pBlankButton->SetWidth(static_cast<short>(std::max(0, GetWidth() - x)));
    }
}

void UViewHeader::SetCellTextHAlign(int index, UTextHAlign align)
{
    UButton* button = GetColumnTitle(index);
    if (button != nullptr)
        button->SetTextAlign(align, button->GetTextVAlign());
}

void UViewHeader::SetColumnContentMargin(int margin)
{
    for (UCellSpec& cell : mCellSpec)
    {
        if (cell.button != nullptr)
            cell.button->SetTextHMargin(static_cast<short>(margin), -1);
    }
}

// Surplus colours are ignored, and columns beyond the count keep the colour they have.
void UViewHeader::SetHeaderColors(short count, const unsigned colours[])
{
    for (int i = 0; i < count && i < GetColumnCount() && colours != nullptr; ++i)
    {
        if (UHeadButton* button = mCellSpec[static_cast<size_t>(i)].button)
            button->SetFontColor(colours[i]);
    }
}

// Changes touch resizing on the bolts only; m_bResizable, which OnResizeStep and OnAutoWidth
// check, is not affected.
void UViewHeader::SetHeaderMove(bool enabled)
{
    for (UBolt* bolt : m_Bolts)
        bolt->SetTouchResizeEnabled(enabled);
}

// The index counts bolts, not columns: with left-edge bolts, 0 is the header's own left edge and
// the last one sits on the blank button.
void UViewHeader::SetBoltHidden(int index, bool hidden)
{
    if (index < 0 || index >= static_cast<int>(m_Bolts.size()))
        return;
    UBolt* bolt = m_Bolts[static_cast<size_t>(index)];
    if (hidden)
    {
        bolt->Hide();
        bolt->SetCanBeVisible(false);
    }
    else
    {
        bolt->SetCanBeVisible(true);
        bolt->Show();
    }
}

// An index of -1 means every column. Any other index outside the list is reported and changes
// nothing.
void UViewHeader::SetSortable(bool sortable, int index)
{
    if (index == -1)
    {
        for (UCellSpec& cell : mCellSpec)
            cell.sortable = sortable;
        return;
    }
    const int size = GetColumnCount();
    if (!(0 <= index && size > index))
    {
        UException::Assert("0<=index && size>index", "", __FILE__, __LINE__);
        return;
    }
    mCellSpec[static_cast<size_t>(index)].sortable = sortable;
}

// The left corners belong to the column that is first at the time of the call, the right ones to
// the blank button. A false argument leaves its corner as it is; it does not switch the rounding
// off.
void UViewHeader::SetRoundCorner(bool first, bool second, bool third, bool fourth)
{
    if (GetColumnCount() < 1)
        return;
    UHeadButton* head = mCellSpec[0].button;
    if (first && head != nullptr)
        head->SetCornerEnable(Corner_TopLeft, true);
    if (second && m_pBlankButton != nullptr)
        m_pBlankButton->SetCornerEnable(Corner_TopRight, true);
    if (third && head != nullptr)
        head->SetCornerEnable(Corner_BottomLeft, true);
    if (fourth && m_pBlankButton != nullptr)
        m_pBlankButton->SetCornerEnable(Corner_BottomRight, true);
}

void UViewHeader::ScrollBy(short dx)
{
    if (dx == 0)
        return;
    // A positive distance scrolls to the right, so the buttons move left.
    const UPoint step(static_cast<int16_t>(-dx), 0);
    for (UCellSpec& cell : mCellSpec)
    {
        if (cell.button != nullptr)
            cell.button->MoveBy(step);
    }
    if (m_pBlankButton != nullptr)
    {
        m_pBlankButton->MoveBy(step);
        const int relative = m_pBlankButton->GetPosi()->GetX() - GetPosi()->GetX();
        // The blank button is stretched to end at the header's right edge again: in a header of
        // 300, scrolling by 50 takes it from 200 to 150 and its width from 100 to 150.
        m_pBlankButton->SetWidth(static_cast<short>(std::max(0, GetWidth() - relative)));
    }
}

// Same as a resize by the user, except that the parent is not asked to move its line.
void UViewHeader::ResetCellSize(short index, int width)
{
    ModifyCellSize(index, width, false);
}

// Sets one column's width and shifts whatever stands to its right. A width no larger than the bolt
// is ignored, since the divider would cover the whole column. Making column 0 of 80, 120 and 60
// wider by 20 moves columns 1 and 2 and the blank button 20 to the right.
void UViewHeader::ModifyCellSize(int index, int width, bool tellMovingLine)
{
    if (index < 0 || index >= GetColumnCount() || width <= m_nBoltWidth)
        return;
    UCellSpec& cell = mCellSpec[static_cast<size_t>(index)];
    if (width == cell.width)
        return;
    const int old = cell.width;
    cell.width = static_cast<short>(width);
    if (cell.button != nullptr)
    {
        cell.button->SetWidth(static_cast<short>(width));
        if (tellMovingLine)
            RequestToParent(REQ_MOVING_LINE_POSI, cell.button->GetPosi()->GetX() + width);
    }
    // A left-edge bolt sits at 0 of its button and needs no move; a right-edge one has to follow
    // the new width.
    if (!m_bLeftEdgeBolts && index < static_cast<int>(m_Bolts.size()))
    {
        UBolt* bolt = m_Bolts[static_cast<size_t>(index)];
        UGraphObject* holder = cell.button;
        // SetPosi takes an offset from the parent, while GetPosi is on the same scale as the
        // holder's own position; the difference keeps the bolt's height in the button unchanged.
        const int relativeY = holder != nullptr ? bolt->GetPosi()->GetY() - holder->GetPosi()->GetY() : 0;
        bolt->SetPosi(static_cast<short>(width - m_nBoltWidth), static_cast<short>(relativeY));
    }
    const int d = width - old;
    const UPoint step(static_cast<int16_t>(d), 0);
    for (size_t k = static_cast<size_t>(index) + 1; k < mCellSpec.size(); ++k)
    {
        // A hidden column takes no room and is placed when it is shown again, so it is left out
        // here.
        if (mCellSpec[k].m_bVisible && mCellSpec[k].button != nullptr)
            mCellSpec[k].button->MoveBy(step);
    }
    if (m_pBlankButton != nullptr)
    {
        m_pBlankButton->MoveBy(step);
        int visible = 0;
        for (const UCellSpec& c : mCellSpec)
            visible += c.m_bVisible ? c.width : 0;
        const long long offset = RequestToParent(REQ_OFFSET_X, 0);
        // The scroll offset gives back room on the right: a header of 300 with 280 of visible
        // columns scrolled by 30 leaves 300 - (280 - 30) = 50 for the blank button.
        const long long rest = GetWidth() - (visible - offset);
        m_pBlankButton->SetWidth(static_cast<short>(rest > 0 ? rest : 0));
    }
}

// The id has to be searched for, as reordering moves the bolts within the list while each keeps
// the id it was created with.
int UViewHeader::BoltIndexOfId(int id) const
{
    for (size_t i = 0; i < m_Bolts.size(); ++i)
    {
        if (m_Bolts[i]->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Gives the present column of a button. After column 0 has been moved to place 2, the id
// ID_BUTTON_BEGIN is found at 2, so subtracting the base id would name the wrong column.
int UViewHeader::ColumnOfButtonId(int id) const
{
    for (size_t i = 0; i < mCellSpec.size(); ++i)
    {
        if (mCellSpec[i].button != nullptr && mCellSpec[i].button->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Applies one step of a divider drag and answers in Result: 0 when the step was taken, 1 when the
// minimum width stopped it, -1 when the header's left edge may not go further. Result is left
// untouched if the step is 0, the bolt is unknown or resizing is off.
void UViewHeader::OnResizeStep(UChildMessage* request)
{
    const short dx = static_cast<short>(request->LParam & 0xFFFF);
    if (dx == 0)
        return;
    int index = BoltIndexOfId(request->ChildId);
    if (index < 0 || index >= GetColumnCount() || !m_bResizable)
        return;
    const int minimum = HeaderKey("VIEW_HEADER_MODIFY_MIN_SIZE");
    if (m_bLeftEdgeBolts && index == 0)
    {
        // The first divider widens the header on the left.
        auto* parent = dynamic_cast<UGraphObject*>(static_cast<UObject*>(Parent()));
        // The distance from the parent's left edge may not fall below the minimum: with a minimum
        // of 30 and the header at 40, a step of -10 is allowed and one of -11 refused.
        if (parent != nullptr && (GetPosi()->GetX() - parent->GetPosi()->GetX()) + dx < minimum)
        {
            request->Result = -1;
            return;
        }
        MoveBy(UPoint(dx, 0));
        RequestToParent(REQ_LEFT_HEADER_WIDENED, dx);
        request->Result = 0;
        return;
    }
    // A left-edge bolt resizes the column before it, so bolt 2 changes column 1. Bolt 0 has been
    // dealt with above, so the index cannot become negative.
    if (m_bLeftEdgeBolts)
        --index;
    const UCellSpec& cell = mCellSpec[static_cast<size_t>(index)];
    if (!cell.m_bVisible)
        UException::Assert("mCellSpec[index].m_bVisible", "", __FILE__, __LINE__);
    const int screen = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
    int width = std::min(cell.width + dx, screen);
    bool raised = false;
    // A step that overshoots stops at the minimum. With a minimum of 30, a column of 50 and a step
    // of -35 gives 15, which is raised to 30 with Result 1; a further -5 is refused because the
    // column is already at 30.
    if (width < minimum)
    {
        if (cell.width <= minimum)
        {
            request->Result = 1;
            return;
        }
        width = minimum;
        raised = true;
    }
    ModifyCellSize(index, width, true);
    // The parent hears of the new width only after the header's own buttons are in place, and gets
    // the limited width, not the one asked for.
    RequestToParent(REQ_WIDTH_CHANGED, static_cast<short>(index), width);
    request->Result = raised ? 1 : 0;
}

void UViewHeader::OnAutoWidth(UChildMessage* request)
{
    const int index = BoltIndexOfId(request->ChildId);
    if (index < 0 || index >= GetColumnCount() || !m_bResizable)
        return;
    // The parent works out the fitting width. ModifyCellSize drops an answer no larger than the
    // bolt width, so 0 leaves the column as it is.
    const long long width = RequestToParent(REQ_BEST_WIDTH, index);
    ModifyCellSize(index, static_cast<int>(width), true);
}

void UViewHeader::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case REQ_GESTURE:
        OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(request->LParam)));
        return;
    case REQ_DRAG_ENABLE: {
        for (size_t i = 0; i < mCellSpec.size(); ++i)
        {
            // LParam carries the button's address as a number. It is only compared, so a value
            // that belongs to no column matches nothing and dragging stays as it was.
            if (reinterpret_cast<long long>(mCellSpec[i].button) == request->LParam)
            {
                m_bColumnDragEnabled = true;
                RequestToParent(REQ_DRAG_BEGIN, static_cast<long long>(i));
                break;
            }
        }
        return;
    }
    case REQ_WIDTH_CHANGED:
        OnResizeStep(request);
        return;
    case REQ_BEST_WIDTH:
        OnAutoWidth(request);
        return;
    default:
        UWidget::HandleChildRequest(request);
        return;
    }
}

void UViewHeader::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_BUTTON_CLICKED)
    {
        UWidget::HandleChildMessage(mail);
        return;
    }
    const int column = ColumnOfButtonId(mail->ChildId);
    // A click on a column that is not sortable, or on a button that is no column, ends here and
    // the parent is not asked.
    if (column < 0 || !mCellSpec[static_cast<size_t>(column)].sortable)
        return;
    // The parent's answer decides the arrow: 1 shows ascending, -1 descending, and any other value
    // removes it.
    const long long direction = RequestToParent(REQ_COLUMN_CLICKED, static_cast<short>(column), mail->LParam);
    ShowSortArrow(column, static_cast<int>(direction));
}

// Shows the arrow for an order that already exists; unlike a click, it sends the parent no
// request.
void UViewHeader::SetSortPattenInitStatus(int index, bool ascending)
{
    if (!IsSortable(index))
        return;
    ShowSortArrow(index, ascending ? 1 : -1);
}

void UViewHeader::DeleteSortLabel()
{
    if (m_pSortLabel == nullptr)
        return;
    // The button must not keep pointing at the arrow.
    if (auto* holder = dynamic_cast<UHeadButton*>(static_cast<UObject*>(m_pSortLabel->Parent())))
    {
        if (holder->GetSortIndicator() == m_pSortLabel)
            holder->SetSortIndicator(nullptr);
    }
    // Clearing the pointer lets a second call do nothing and makes ShowSortArrow create a new
    // label next time.
    delete m_pSortLabel;
    m_pSortLabel = nullptr;
}

// One label serves the whole header and is moved from button to button, so at most one column
// shows an arrow. The column is used as an index unchecked when there is a direction to show; both
// callers test it first.
void UViewHeader::ShowSortArrow(int column, int direction)
{
    const char* key = direction == 1 ? "ListTitleTriangle_Ascend_Key"
                      : direction == -1 ? "ListTitleTriangle_Decend_Key"
                                        : nullptr;
    if (key == nullptr)
    {
        DeleteSortLabel();
        m_nSortedColumn = -1;
        return;
    }
    UHeadButton* button = mCellSpec[static_cast<size_t>(column)].button;
    if (button == nullptr)
        return;
    m_nSortedColumn = column;
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName(key) : UString();
    const UImage* img = UIconLib::Instance()->LoadIcon(name, true);
    ZUF_ASSERT(img);
    if (m_pSortLabel == nullptr)
    {
        UCtrlAbstractFactory* factory = RudevUrudev::GetDlgCtrlFactory();
        // The label takes its size from the picture, or 0 by 0 when none could be loaded.
        m_pSortLabel = factory != nullptr ? factory->CreateLabel(button, -1, 0, 0,
                                                                 static_cast<short>(img != nullptr ? img->Width() : 0),
                                                                 static_cast<short>(img != nullptr ? img->Height() : 0))
                                          : nullptr;
        if (m_pSortLabel == nullptr)
            return;
        m_pSortLabel->Show();
    }
    m_pSortLabel->AddImage(name.CStr());
    auto* previous = dynamic_cast<UHeadButton*>(static_cast<UObject*>(m_pSortLabel->Parent()));
    // A label just created already has this button as its parent, so the move is needed only when
    // the sorted column changes. The old button lets go of the arrow first, and both are redrawn
    // because the arrow leaves one place and appears in another.
    if (previous != nullptr && previous != button)
    {
        previous->SetSortIndicator(nullptr);
        m_pSortLabel->ResetParent(button);
        previous->InvalidateRegion(nullptr);
        m_pSortLabel->InvalidateRegion(nullptr);
    }
    button->SetSortIndicator(m_pSortLabel);
}

void UViewHeader::TPGesture(UMessage* msg)
{
    if (msg != nullptr)
        OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
}

// Follows a column drag once REQ_DRAG_ENABLE has allowed it. Gestures with flag 1 are ignored;
// those without flag 2 are steps, and one with flag 2 ends the drag.
void UViewHeader::OnTPGesture(UGestureInfo* info)
{
    if (info == nullptr || !m_bColumnDragEnabled || (info->Flags & 1) != 0)
        return;
    if ((info->Flags & 2) == 0)
    {
        if (!m_bColumnDragActive)
        {
            for (size_t i = 0; i < mCellSpec.size(); ++i)
            {
                UHeadButton* button = mCellSpec[i].button;
                // The previous point is tested, not the current one, so the drag takes the column
                // where the movement started even if the finger has already crossed into the next.
                // The exposed region keeps covered parts of a button from matching.
                if (button != nullptr && button->GetExposedRegion().PtInRegion(info->PrevX, info->PrevY))
                {
                    m_bColumnDragActive = true;
                    RequestToParent(REQ_DRAG_BEGIN, static_cast<long long>(i));
                    break;
                }
            }
        }
        // The gesture that starts the drag is also passed on as its first step. If no button was
        // hit, nothing is sent and the next gesture tries again.
        if (m_bColumnDragActive)
            RequestToParent(REQ_DRAG_STEP, reinterpret_cast<long long>(info));
        return;
    }
    if (m_bColumnDragActive)
    {
        RequestToParent(REQ_DRAG_END, CountModifyCellColumnIndexOnEnd(info->CurX));
        m_bColumnDragActive = false;
    }
}

// Gives the insertion place for a drop at x: one past the last column whose middle lies left of
// it. Buttons at 100 and 180 with widths 80 and 120 have middles 140 and 240, so 120 gives 0, 200
// gives 1 and 250 gives 2. The result can equal the column count, which ModifyCellColumnIndex does
// not accept as a target.
int UViewHeader::CountModifyCellColumnIndexOnEnd(int x)
{
    for (int i = GetColumnCount() - 1; i >= 0; --i)
    {
        const UCellSpec& cell = mCellSpec[static_cast<size_t>(i)];
        if (cell.button == nullptr)
            continue;
        const int middle = cell.button->GetPosi()->GetX() + cell.button->GetWidth() / 2;
        if (middle < x)
            return i + 1;
    }
    return 0;
}

// Takes a column out and puts it in at the target, closing the gap by shifting the columns
// between. With widths 80, 120 and 60, moving column 0 to 2 shifts the other two left by 80 and
// the moved one right by 180, giving 0, 120 and 180. The total width does not change, so the blank
// button stays where it is.
void UViewHeader::ModifyCellColumnIndex(int from, int to)
{
    // Negative indexes are as bad as those past the end.
    const int count = GetColumnCount();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    // This has to be a copy, since the loops below overwrite the slot it comes from.
    const UCellSpec moved = mCellSpec[static_cast<size_t>(from)];
    UBolt* movedBolt = from < static_cast<int>(m_Bolts.size()) ? m_Bolts[static_cast<size_t>(from)] : nullptr;
    const bool boltsFollow = to < static_cast<int>(m_Bolts.size()) && movedBolt != nullptr;
    // A hidden column takes no room, so the others keep their places.
    const int b = moved.m_bVisible ? moved.width : 0;
    // Collects the signed distance the moved button has to travel: the visible widths it passes,
    // positive to the right and negative to the left.
    int passed = 0;
    if (from < to)
    {
        for (int k = from + 1; k <= to; ++k)
        {
            UCellSpec& cell = mCellSpec[static_cast<size_t>(k)];
            mCellSpec[static_cast<size_t>(k - 1)] = cell;
            if (boltsFollow)
                m_Bolts[static_cast<size_t>(k - 1)] = m_Bolts[static_cast<size_t>(k)];
            if (cell.m_bVisible)
            {
                passed += cell.width;
                if (cell.button != nullptr)
                    cell.button->MoveBy(UPoint(static_cast<int16_t>(-b), 0));
            }
        }
    }
    else
    {
        // The walk goes down from the source so that each entry is copied before its slot is
        // overwritten. Moving column 2 of 80, 120 and 60 to 0 shifts the others right by 60 and
        // the moved button by -200.
        for (int k = from - 1; k >= to; --k)
        {
            UCellSpec& cell = mCellSpec[static_cast<size_t>(k)];
            mCellSpec[static_cast<size_t>(k + 1)] = cell;
            if (boltsFollow)
                m_Bolts[static_cast<size_t>(k + 1)] = m_Bolts[static_cast<size_t>(k)];
            if (cell.m_bVisible)
            {
                passed -= cell.width;
                if (cell.button != nullptr)
                    cell.button->MoveBy(UPoint(static_cast<int16_t>(b), 0));
            }
        }
    }
    mCellSpec[static_cast<size_t>(to)] = moved;
    if (boltsFollow)
        m_Bolts[static_cast<size_t>(to)] = movedBolt;
    if (moved.button != nullptr)
        moved.button->MoveBy(UPoint(static_cast<int16_t>(passed), 0));
}
