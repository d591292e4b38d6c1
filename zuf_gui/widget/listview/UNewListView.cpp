/*
 * Shows the rows of a model as a list or as a grid of icons, and turns mouse, encoder and gesture
 * input into selection, scrolling and mails to the parent. Geometry, paging and arrow keys are
 * delegated to a layout strategy, vertical or horizontal, which is replaced as a whole when the
 * layout type changes. The current, attended, anchor, tip and hidden rows are held as model row
 * numbers, with -1 for none; hidden rows are discounted when a visible position is worked out.
 * Inserted and removed rows therefore shift the stored numbers before the view is repainted.
 */
#include "UNewListView.h"

#include "UAbstractModel.h"
#include "UAbstractNewListViewUserDataLoadStrategy.h"
#include "UChildMessage.h"
#include "UChildrenChangedInfo.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UGestureInfo.h"
#include "UGraphObjectEmulationMovingState.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UItemScrollStrategy.h"
#include "UItemSelectionRange.h"
#include "ULayoutInfoFile.h"
#include "UMultiText.h"
#include "UNewListViewAnimationProcessor.h"
#include "UNewListViewClickedInterrupt.h"
#include "UNewListViewHorizonLayoutStratege.h"
#include "UNewListViewVerticalLayoutStratege.h"
#include "URegion.h"
#include "UShadowWidget.h"
#include "UVariant.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace
{
// The file and line passed on are those of this helper, so the text has to identify the condition.
// Callers are written to carry on afterwards, with a fallback value or an early return where one
// is needed.
void ReportNewList(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

// An invalid value and a null string both come back as an empty string, so callers need a single
// test.
std::string TextOfValue(const UVariant& value)
{
    const char* text = value.IsValid() ? value.AsString() : nullptr;
    return text != nullptr ? text : "";
}

// "TouchPadDoubleClickTime" in milliseconds; the default for a missing or
// malformed value.
int DoubleClickTimeSetting()
{
    UEnvironmentConfigParser* config = UZufGuiConfigManager::GetEnvironmentConfig();
    const char* text = config != nullptr ? config->GetLocation("TouchPadDoubleClickTime", true) : nullptr;
    if (text == nullptr || *text == '\0')
        return 200;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good value.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number from 0 to 60000: "250" is taken, while "250ms" stops at the
    // m and falls back to 200.
    if (errno != 0 || *end != '\0' || value < 0 || value > 60000)
    {
        ReportNewList("TouchPadDoubleClickTime");
        return 200;
    }
    return static_cast<int>(value);
}

// The low 16 bits are x and the next 16 are y. The casts to short bring back the sign, so 0xFFFF
// becomes -1 and not 65535.
UPoint PointOf(const UMessage* msg)
{
    return UPoint(static_cast<short>(msg->LParam & 0xFFFF), static_cast<short>((msg->LParam >> 16) & 0xFFFF));
}
} // namespace

UNewListView::UNewListView(UObject* parent, int id, short x, short y, short width, short height,
                           UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory),
      m_pLayoutStratege(new UNewListViewVerticalLayoutStratege(this)),
      mItemHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight"))),
      mDoubleClickTime(DoubleClickTimeSetting())
{
    UAbstractItemView::SetSelectionMode(ExtendedSelection);
    SetTipEnable(true);
    ULayoutInfoFile* keys = ULayoutInfoFile::GetInstance();
    SetBorderCreateStrategy(keys->GetKeyValue("ZUF_NewListViewBorderStrategy"),
                            static_cast<unsigned>(keys->GetKeyValue("ZUF_NewListViewBorderColor")));
}

UNewListView::~UNewListView()
{
    // The view owns these objects, including the scroll and user data strategies handed in through
    // the setters, so a caller must not delete them after passing them in. The shadow widget is
    // not among them; it is created with this view as its parent.
    delete mVerticalScrollStrategy;
    ClearThumbnaiClipPasteImgName();
    delete m_pLayoutStratege;
    delete mAnimationProcessor;
    delete mUserDataLoadStrategy;
    delete mClickedInterrupt;
}

// ---- settings ----

int UNewListView::UsableItemWidth() const
{
    // The lower bound of 1 lets the width serve as a divisor even while the item size is unset or
    // negative. UsableItemHeight does the same for heights.
    return mItemWidth >= 1 ? mItemWidth : 1;
}

int UNewListView::UsableItemHeight() const
{
    return mItemHeight >= 1 ? mItemHeight : 1;
}

int UNewListView::GetLayoutType() const
{
    if (m_pLayoutStratege == nullptr)
    {
        ReportNewList("NULL != m_pLayoutStratege");
        return VerticalLayout;
    }
    return m_pLayoutStratege->GetLayoutType();
}

void UNewListView::SetLayoutType(ULayoutType type)
{
    if (type != HorizontalLayout && type != VerticalLayout)
    {
        ReportNewList("false");
        return;
    }
    // Asking for the type already in use keeps the present strategy object, and with it any state
    // it holds.
    if (m_pLayoutStratege != nullptr && m_pLayoutStratege->GetLayoutType() == type)
        return;
    delete m_pLayoutStratege;
    if (type == HorizontalLayout)
        m_pLayoutStratege = new UNewListViewHorizonLayoutStratege(this);
    else
        m_pLayoutStratege = new UNewListViewVerticalLayoutStratege(this);
    // The old processor was built for the previous layout's axis and page length, so it has to be
    // made anew.
    CreateAnimationProcessor();
}

void UNewListView::SetModelColumn(int column)
{
    if (column == mModelColumn)
        return;
    mModelColumn = column;
    InvalidateRegion(nullptr);
}

void UNewListView::SetClickedDelayed(bool delayed)
{
    mClickedDelayed = delayed;
    // The interrupt is made on first use and kept when the delay is turned off again.
    // ClickedTimeOut checks mClickedDelayed, so a click still waiting at that moment is not
    // processed by the timeout.
    if (delayed && mClickedInterrupt == nullptr)
        mClickedInterrupt = new UNewListViewClickedInterrupt(this);
}

void UNewListView::SetCriticalOffset(int percent)
{
    // Both ends are excluded, leaving 1 to 99; a value outside is reported and the old one stays.
    if (!(percent > 0 && percent < 100))
    {
        ReportNewList("offset > 0 && offset < 100");
        return;
    }
    mCriticalOffset = percent;
}

void UNewListView::SetUserDataLoadStrategy(UAbstractNewListViewUserDataLoadStrategy* strategy)
{
    // Passing the strategy already held must do nothing: the delete below would otherwise leave
    // the view holding a destroyed object. The setter takes ownership, and
    // SetVerticalScrollStrategy follows the same rule.
    if (strategy == mUserDataLoadStrategy)
        return;
    delete mUserDataLoadStrategy;
    mUserDataLoadStrategy = strategy;
}

void UNewListView::SetVerticalScrollStrategy(UItemScrollStrategy* strategy)
{
    if (strategy == mVerticalScrollStrategy)
        return;
    delete mVerticalScrollStrategy;
    mVerticalScrollStrategy = strategy;
}

void UNewListView::LoadUserData(const UModelIndex& index)
{
    if (mUserDataLoadStrategy != nullptr)
        mUserDataLoadStrategy->LoadUserData(index);
}

// ---- rows ----

UModelIndex UNewListView::IndexOfRow(int row, int column) const
{
    UAbstractModel* model = GetModel();
    // Negative rows, including the -1 that stands for none, give an invalid index. There is no
    // upper check here; a row past the end goes to the model as it is.
    if (model == nullptr || row < 0)
        return UModelIndex();
    return model->Index(row, column, GetRootIndex());
}

int UNewListView::ModelRowCount() const
{
    return GetModel() != nullptr ? GetModel()->RowCount(GetRootIndex()) : 0;
}

int UNewListView::RowCount() const
{
    // Hidden rows stay listed until they are shown, removed or cleared, so the list can be longer
    // than a model that has shrunk. With 2 model rows and 3 hidden entries the result is 0, not
    // -1.
    return std::max(0, ModelRowCount() - static_cast<int>(mHiddenRows.size()));
}

bool UNewListView::IsRowHidden(int row, const UModelIndex&) const
{
    return std::find(mHiddenRows.begin(), mHiddenRows.end(), row) != mHiddenRows.end();
}

int UNewListView::VisiblePosition(int row) const
{
    // Hidden and out-of-range rows have no position. For others, the hidden rows before them are
    // taken off: with rows 1 and 3 hidden, row 4 is at position 2.
    if (row < 0 || row >= ModelRowCount() || IsRowHidden(row, GetRootIndex()))
        return -1;
    int position = row;
    for (int hidden : mHiddenRows)
        if (hidden < row)
            --position;
    return position;
}

int UNewListView::RowAtPosition(int position) const
{
    if (position < 0 || position >= RowCount())
        return -1;
    // Each hidden row at or before the row found so far pushes it on.
    std::vector<int> hidden(mHiddenRows);
    // Sorting is essential, because rows are stored in the order they were hidden. With 3 and 1
    // hidden, position 2 becomes 3 past row 1, then 4 past row 3. Unsorted, the 3 would be tested
    // too early and the result would be hidden row 3.
    std::sort(hidden.begin(), hidden.end());
    int row = position;
    for (int h : hidden)
        if (h <= row)
            ++row;
    return row < ModelRowCount() ? row : -1;
}

int UNewListView::ViewIndex(const UModelIndex& index) const
{
    // Only the column shown in this view has positions; an index in another column gives -1 even
    // if its row is visible.
    if (!index.IsValid() || index.Column() != mModelColumn)
        return -1;
    return VisiblePosition(index.Row());
}

int UNewListView::ItemNumPerRow() const
{
    // At least 1, since callers divide by it. In icon mode a width of 320 with items 100 wide
    // gives 3, and a view narrower than one item still gives 1.
    return mViewMode == ListMode ? 1 : std::max(1, GetWidth() / UsableItemWidth());
}

int UNewListView::ItemNumPerColumn() const
{
    return mViewMode == ListMode ? 1 : std::max(1, GetHeight() / UsableItemHeight());
}

int UNewListView::RowRelativeCoordinateY(int row) const
{
    // In list mode there is one item per line, so the result is position times item height less
    // the scroll offset: position 4, height 30 and offset 50 give 70. A hidden row yields 0, which
    // is also a valid coordinate.
    const int n = VisiblePosition(row);
    if (n < 0)
        return 0;
    const int perRow = ItemNumPerRow();
    return (n / perRow + (n % perRow != 0 ? 1 : 0)) * mItemHeight - GetOffsetY();
}

int UNewListView::ComputeRow(int n) const
{
    if (n == -1)
        ReportNewList("-1 != currentline");
    // Counts the lines needed for n items, rounding up: 7 items at 3 per line take 3 lines. Unlike
    // ItemNumPerRow, a view too narrow for one item gives 0.
    const int a = GetWidth() / UsableItemWidth();
    if (a == 0 || n <= 0)
        return 0;
    return n / a + (n % a != 0 ? 1 : 0);
}

int UNewListView::ResetOffsetYForZoom() const
{
    if (mZoomItem == INVALID_ITEM)
        ReportNewList("INVALID_ITEM != mZoomItem");
    if (mZoomItem > RowCount())
        ReportNewList("mZoomItem <= RowCount()");
    const int n = IsSelected(mZoomItem) ? mZoomItem + 1 : RowCount();
    const int line = ComputeRow(n), total = ComputeRow(RowCount());
    return GetHeight() < total * mItemHeight ? line * mItemHeight - mItemHeight : line * mItemHeight - GetHeight();
}

void UNewListView::OnRowHidden(int row)
{
    // A hidden row must not stay current, anchor or attended. The fields are set directly, so the
    // parent gets no MAIL_ATTENDED_CHANGED for this.
    for (int* item : {&mCurItem, &mAnchorItem, &mAttendItem})
        if (*item == row)
            *item = -1;
    if (mTipItem == row)
    {
        mTipItem = -1;
        HideTip();
        SetTip("");
    }
}

void UNewListView::SetRowHidden(int row, bool hide)
{
    const auto at = std::find(mHiddenRows.begin(), mHiddenRows.end(), row);
    // Nothing happens when the row is already in the wanted state. This also keeps a row from
    // being listed twice, which RowCount relies on when it subtracts the list's size.
    if (hide == (at != mHiddenRows.end()))
        return;
    if (hide)
    {
        mHiddenRows.push_back(row);
        OnRowHidden(row);
    }
    else
        mHiddenRows.erase(at);
    UpdateFrom(row);
    SetContentResizing();
}

// ---- sizes ----

int UNewListView::GetContentSizeX()
{
    if (GetModel() == nullptr)
        return 0;
    if (mViewMode == IconMode)
        return m_pLayoutStratege->GetContentSizeX();
    // In list mode the widest visible row decides. An icon taking 20 with its margin and a text 80
    // wide make 100. Each call measures the rows afresh, so its cost grows with the model.
    int widest = 0;
    for (int row = 0; row < ModelRowCount(); ++row)
    {
        if (IsRowHidden(row, GetRootIndex()))
            continue;
        const UModelIndex index = IndexOfRow(row);
        UVariant text;
        GetModel()->Data(index, text, TextRole);
        int width = IconWidthOf(index);
        if (GetTextFont() != nullptr && !TextOfValue(text).empty())
            width += GetTextFont()->GetStringDim(TextOfValue(text).c_str()).width;
        widest = std::max(widest, width);
    }
    return widest;
}

int UNewListView::GetContentSizeY()
{
    return m_pLayoutStratege->GetContentSizeY();
}

// An item without an icon name, or whose image is not valid, takes no room at all, not even the
// margin. EditorGeometryForIndex uses the same width to start the editor to the right of the icon.
int UNewListView::IconWidthOf(const UModelIndex& index) const
{
    UVariant icon;
    if (GetModel() == nullptr)
        return 0;
    GetModel()->Data(index, icon, IconFileRole);
    const std::string name = TextOfValue(icon);
    if (name.empty())
        return 0;
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(name.c_str()), false);
    return UIconLib::Instance()->ValidImage(image) ? image->Width() + mIconTextMargin : 0;
}

// ---- forwarders ----

void UNewListView::ResetOffsetX()
{
    m_pLayoutStratege->ResetOffsetX();
}

void UNewListView::ResetOffsetY()
{
    m_pLayoutStratege->ResetOffsetY();
}

int UNewListView::GetFirstVisibleRowIndex(short& remainder)
{
    return m_pLayoutStratege->GetFirstVisibleRowIndex(remainder);
}

int UNewListView::GetFirstVisibleRowIndex(short& remainder, int position)
{
    return m_pLayoutStratege->GetFirstVisibleRowIndex(remainder, position);
}

URect UNewListView::RectToViewForIndex(const UModelIndex& index)
{
    return m_pLayoutStratege->RectToViewForIndex(index);
}

int UNewListView::PositionToVisibleRowIndex(const UPoint* point)
{
    return m_pLayoutStratege->PositionToVisibleRowIndex(point);
}

int UNewListView::GetScrollingTo()
{
    return m_pLayoutStratege->GetScrollingTo();
}

void UNewListView::ScrollToItem(int item)
{
    m_pLayoutStratege->ScrollToItem(item);
}

bool UNewListView::PageDown()
{
    return m_pLayoutStratege->PageDown();
}

bool UNewListView::PageUp()
{
    return m_pLayoutStratege->PageUp();
}

bool UNewListView::ContinuablePageDown()
{
    return m_pLayoutStratege->ContinuablePageDown();
}

bool UNewListView::ContinuablePageUp()
{
    return m_pLayoutStratege->ContinuablePageUp();
}

void UNewListView::CommandModelToPrepareData()
{
    m_pLayoutStratege->CommandModelToPrepareData();
}

bool UNewListView::OnUpPressed(unsigned long keyState)
{
    return m_pLayoutStratege->OnUpPressed(keyState);
}

bool UNewListView::OnDownPressed(unsigned long keyState)
{
    return m_pLayoutStratege->OnDownPressed(keyState);
}

bool UNewListView::OnLeftPressed(unsigned long keyState)
{
    return m_pLayoutStratege->OnLeftPressed(keyState);
}

bool UNewListView::OnRightPressed(unsigned long keyState)
{
    return m_pLayoutStratege->OnRightPressed(keyState);
}

void UNewListView::SetItemVisible(int item)
{
    m_pLayoutStratege->SetItemVisible(item);
}

int UNewListView::GetVisibleCount(bool wholeOnly)
{
    return m_pLayoutStratege->GetVisibleCount(wholeOnly);
}

bool UNewListView::MakeSureToFullView()
{
    // The strategy is asked only when there is a model; without one the answer is false.
    return GetModel() != nullptr && m_pLayoutStratege->MakeSureToFullView();
}

void UNewListView::SetModelIndexVisible(const UModelIndex& index)
{
    if (index.IsValid())
        SetItemVisible(index.Row());
}

void UNewListView::OnMovePagesBegin()
{
    m_pLayoutStratege->OnMovePagesBegin();
    // Taken after the strategy's own preparation, so an offset it changes is included.
    // OnMoveUpdataPages measures the slide from these values.
    mPageOriginX = GetOffsetX();
    mPageOriginY = GetOffsetY();
}

void UNewListView::OnMovePagesEnd(int posi)
{
    m_pLayoutStratege->OnMovePagesEnd(posi);
    RequestToParent(REQ_PAGE_SLIDE_ENDED, 0, 0);
}

UModelIndex UNewListView::ModelIndexAt(int x, int y)
{
    const UPoint point(static_cast<short>(x), static_cast<short>(y));
    const int item = PositionToVisibleRowIndex(&point);
    // A miss or a row outside the model becomes an invalid index, so callers can test the index
    // alone.
    if (item < 0 || item >= ModelRowCount())
        return UModelIndex();
    return IndexOfRow(item);
}

// ---- scrolling and the page slide ----

void UNewListView::SetOffsetX(int offset)
{
    if (offset == GetOffsetX())
        return;
    UAbstractItemView::SetOffsetX(offset);
    // Follows the base call so that the request is made with the new offset in place. An unchanged
    // offset returns earlier and asks for nothing.
    CommandModelToPrepareData();
}

void UNewListView::SetOffsetY(int offset)
{
    if (offset == GetOffsetY())
        return;
    UAbstractItemView::SetOffsetY(offset);
    CommandModelToPrepareData();
}

void UNewListView::CreateAnimationProcessor()
{
    delete mAnimationProcessor;
    const URect port = ViewPort();
    const bool vertical = GetLayoutType() == VerticalLayout;
    // The page is the view port's length along the scrolling axis, at least 1 so that the range is
    // not empty for a view without size. A port 300 high passes -300, 300 and 150 in the vertical
    // layout.
    const int page = std::max(vertical ? port.Height() : port.Width(), 1);
    mAnimationProcessor = new UNewListViewAnimationProcessor(this, 0, -page, page, page / 2,
                                                             vertical ? Vertical : Horizontal);
}

void UNewListView::OnRelayoutContent()
{
    if (mVerticalScrollStrategy != nullptr)
        mVerticalScrollStrategy->Relayout();
    ResetOffsetX();
    ResetOffsetY();
    InvalidateRegion(nullptr);
    OnContentResized();
    OnContentScrolled();
    // The page length comes from the view port, so a processor made before the relayout may hold
    // an outdated one.
    CreateAnimationProcessor();
}

void UNewListView::TPGesture(UMessage* msg)
{
    // LParam carries a pointer to the gesture. With a null message or a zero LParam neither the
    // processor nor the scroll area is called.
    auto* info = msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    if (mAnimationProcessor != nullptr && info != nullptr)
        mAnimationProcessor->OnTPGesture(info);
    if (info != nullptr)
        UScrollArea::OnTPGesture(info);
}

void UNewListView::OnMoveUpdataPages(int offset)
{
    const bool vertical = GetLayoutType() == VerticalLayout;
    const int current = vertical ? GetOffsetY() : GetOffsetX();
    // Measured from the origin saved in OnMovePagesBegin, not from the present offset, so repeated
    // calls in one slide do not add up: origin 200 and offset 40 give 160 however many steps came
    // before.
    const int target = (vertical ? mPageOriginY : mPageOriginX) - offset;
    if (target == current)
        return;
    const int delta = target - current;
    const URect port = ViewPort();
    // With content no larger than the port the limit is not positive and the value passes through
    // unclamped; OnScrollBarScrolling then raises a negative one to 0.
    auto clamp = [](int value, int limit) { return limit > 0 ? std::clamp(value, 0, limit) : value; };
    const int x = clamp(GetOffsetX() + (vertical ? 0 : delta), GetContentSizeX() - port.Width());
    const int y = clamp(GetOffsetY() + (vertical ? delta : 0), GetContentSizeY() - port.Height());
    const bool paged = mPageAttribute;
    // Paging is switched off for this one call, or the offset would snap to a page start and the
    // content could not follow the slide. The old setting is put back right after.
    mPageAttribute = false;
    OnScrollBarScrolling(x, y);
    mPageAttribute = paged;
    SetContentScrolling();
}

void UNewListView::OnScrollBarScrolling(int x, int y)
{
    const bool vertical = GetLayoutType() == VerticalLayout;
    if (mVerticalScrollStrategy != nullptr && vertical)
        mVerticalScrollStrategy->Relayout();
    if (mPageAttribute)
    {
        const URect port = ViewPort();
        const int height = std::max(port.Height(), 1), width = std::max(port.Width(), 1);
        const int lastY = GetContentSizeY() - port.Height(), lastX = GetContentSizeX() - port.Width();
        // Paged offsets snap back to a page start, except at the end, where the last full view is
        // kept. With a port 300 high and content of 1000, 650 becomes 600 and 720 becomes 700.
        y = y >= lastY ? lastY : y - y % height;
        x = x >= lastX ? lastX : x - x % width;
    }
    // Content smaller than the port makes lastX or lastY negative, so the lower bound has to be
    // applied after the snapping.
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x == GetOffsetX() && y == GetOffsetY())
        return;
    // Reached only when the offset really differs, so a scroll notice that changes nothing leaves
    // an open editor alone.
    CloseEditor();
    if (mVerticalScrollStrategy != nullptr && vertical)
    {
        // The scroll strategy takes over the vertical part, so ScrollContentBy gets 0 for it;
        // passing the difference here too would move the content twice.
        mVerticalScrollStrategy->SetPosition(y);
        ScrollContentBy(x - GetOffsetX(), 0);
        return;
    }
    ScrollContentBy(x - GetOffsetX(), y - GetOffsetY());
    ScrollingFinished();
}

// ---- current, attended and selected items ----

void UNewListView::SetCurItem(int row)
{
    if (row == mCurItem || GetModel() == nullptr)
        return;
    // Both the row that stops being current and the one that becomes current need repainting,
    // hence a call on either side of the assignment. UpdateItem ignores -1.
    UpdateItem(mCurItem);
    mCurItem = row >= 0 && row < ModelRowCount() ? row : -1;
    UpdateItem(mCurItem);
}

void UNewListView::SetAttendIem(int row)
{
    if (GetModel() == nullptr || row == mAttendItem)
        return;
    // The same pair of repaints as in SetCurItem. The row is stored without a range check; -1
    // means that no item is attended, and the parent is mailed that value as well.
    UpdateItem(mAttendItem);
    mAttendItem = row;
    UpdateItem(mAttendItem);
    MailToParent(MAIL_ATTENDED_CHANGED, 0, row);
    ResetTipItem(row);
}

void UNewListView::SetSelected(const UModelIndex& index, bool select, bool makeCurrent)
{
    UItemSelectionModel* selection = GetSelectionModel();
    if (selection == nullptr || !index.IsValid())
        return;
    // Selecting adds to the selection in MultiSelection mode and replaces it in the other modes.
    // Deselecting takes away just this index.
    selection->Select(index, !select ? UItemSelectionModel::DeselectFlag
                             : GetSelectionMode() == MultiSelection ? UItemSelectionModel::SelectFlag
                                                                     : UItemSelectionModel::ClearAndSelect);
    // Applies to deselecting as well: the row becomes current whether it was selected or not.
    if (makeCurrent)
        SetCurItem(index.Row());
}

void UNewListView::SetSelected(int row, bool select, bool makeCurrent)
{
    SetSelected(IndexOfRow(row, 0), select, makeCurrent);
}

bool UNewListView::IsSelected(const UModelIndex& index) const
{
    return GetSelectionModel() != nullptr && index.IsValid() && GetSelectionModel()->IsSelected(index);
}

bool UNewListView::IsSelected(int row) const
{
    // Column 0 matches the row overload of SetSelected. If the two used different columns, a row
    // selected by number could read back as not selected.
    return IsSelected(IndexOfRow(row, 0));
}

void UNewListView::SelectedAll(bool select)
{
    UItemSelectionModel* selection = GetSelectionModel();
    if (selection == nullptr || GetModel() == nullptr || ModelRowCount() == 0)
        return;
    selection->Select(UItemSelectionRange{IndexOfRow(0), IndexOfRow(ModelRowCount() - 1)},
                      select ? UItemSelectionModel::SelectFlag : UItemSelectionModel::ClearFlag);
}

UViewItemStyleOption UNewListView::ItemStyleOption(int row) const
{
    UViewItemStyleOption option;
    option.m_pFont = GetTextFont();
    if (IsSelected(row))
        option.m_nState |= UViewItemStyleOption::State_Selected;
    // The test for row >= 0 matters because -1 marks an unset field; without it, row -1 would
    // match an unset attended or current item.
    if (row >= 0 && row == mAttendItem)
        option.m_nState |= UViewItemStyleOption::State_Attended;
    if (row >= 0 && row == mCurItem && GetFocusState() != 0)
        option.m_nState |= UViewItemStyleOption::State_CurrentFocused;
    option.m_nOption1 = mViewMode == ListMode ? 1 : 0;
    option.m_nOption2 = 2;
    return option;
}

// ---- clicks ----

void UNewListView::MouseLBDown(UMessage* msg)
{
    if (!mClickedDelayed)
    {
        ProcessClick(msg);
        return;
    }
    mClickPending = true;
    // The message is copied because the click is handled after this call has returned, either in
    // ClickedTimeOut or, when a double click comes first, not at all.
    mPendingClick = *msg;
    // The setting is multiplied by 1000, so 200 registers 200000. The minimum of 1 keeps the
    // interval above zero when the setting is 0.
    if (mClickedInterrupt != nullptr)
        mClickedInterrupt->Register(static_cast<unsigned>(std::max(mDoubleClickTime, 1)) * 1000u, false);
}

void UNewListView::ClickedTimeOut()
{
    if (mClickedDelayed && mClickPending)
    {
        // Cleared before the click is processed, and the message is copied, so nothing that
        // ProcessClick sets off can find this click still pending or overwrite the one being
        // handled.
        mClickPending = false;
        UMessage click = mPendingClick;
        ProcessClick(&click);
    }
    if (mClickedInterrupt != nullptr)
        mClickedInterrupt->Unregister();
}

void UNewListView::MouseLBDoubleClick(UMessage* msg)
{
    if (mClickedDelayed)
    {
        // Drops the first press of the pair, so that a delayed view does not also handle it as a
        // single click. Without the delay that press has already been processed.
        mClickPending = false;
        if (mClickedInterrupt != nullptr)
            mClickedInterrupt->Unregister();
    }
    ProcessDoubleClick(msg);
}

void UNewListView::ProcessDoubleClick(UMessage* msg)
{
    const UPoint point = PointOf(msg);
    MailToParent(MAIL_DOUBLE_CLICKED, 0, PositionToVisibleRowIndex(&point));
}

void UNewListView::ProcessClick(UMessage* msg)
{
    UAbstractItemView::MouseLBDown(msg);
    if (!IsSelectable() || GetSelectionModel() == nullptr || GetModel() == nullptr)
        return;
    // OnItemClicked overwrites mCurItem directly, so the old current row has to be marked for
    // repainting while its number is still known.
    UpdateItem(mCurItem);
    mInSelectRect = false;
    const UPoint point = PointOf(msg);
    const int item = PositionToVisibleRowIndex(&point);
    if (mDifferentMouseLbDown && item >= 0 && item < ModelRowCount() && !mInSelectRect)
    {
        MailToParent(MAIL_OUTSIDE_SELECT_RECT, 0, item);
        return;
    }
    OnItemClicked(item, static_cast<uint16_t>(msg->WParam));
}

void UNewListView::OnItemClicked(int row, int keyState)
{
    UItemSelectionModel* selection = GetSelectionModel();
    if (row < 0 || row >= ModelRowCount())
    {
        // A click outside the items clears the selection but leaves the current item and the
        // anchor as they were.
        if (selection != nullptr)
            selection->Select(UModelIndex(), UItemSelectionModel::ClearFlag);
        MailToParent(MAIL_NOTHING_HIT, 0, 0);
        return;
    }
    mCurItem = row;
    // Sent after mCurItem is set but before the selection changes, so a parent that reads the
    // selection while handling this mail may still see the old one.
    MailCurItem(WORD_CLICK);
    const UModelIndex index = IndexOfRow(row, 0);
    auto selectRange = [&]() {
        // An unset anchor counts as row 0, and min and max let the range run either way: anchor 7
        // and row 3 select 3 to 7. The anchor is not moved, so further range clicks turn on the
        // same row.
        const int anchor = std::max(mAnchorItem, 0);
        selection->Select(UItemSelectionRange{IndexOfRow(std::min(anchor, row), 0),
                                              IndexOfRow(std::max(anchor, row), 0)},
                          UItemSelectionModel::ClearAndSelect);
    };
    if (selection != nullptr)
    {
        switch (GetSelectionMode())
        {
        case NoSelection:
            mAnchorItem = row;
            selection->Select(index, UItemSelectionModel::ClearFlag);
            break;
        case SingleSelection:
            mAnchorItem = row;
            selection->Select(index, UItemSelectionModel::ClearAndSelect);
            break;
        case MultiSelection:
            // The key state is compared for equality. State 1 replaces the selection with a range;
            // other values toggle the row and move the anchor to it.
            if (keyState == 1)
                selectRange();
            else
            {
                mAnchorItem = row;
                selection->Select(index, UItemSelectionModel::ToggleFlag);
            }
            break;
        case ExtendedSelection:
            // State 4 toggles the row and leaves the anchor where it is. Because the tests are for
            // equality, a combined value such as 5 acts like a plain click: it selects this row
            // alone and moves the anchor.
            if (keyState == 4)
                selection->Select(index, UItemSelectionModel::ToggleFlag);
            else if (keyState == 1)
                selectRange();
            else
            {
                mAnchorItem = row;
                selection->Select(index, UItemSelectionModel::ClearAndSelect);
            }
            break;
        default:
            break;
        }
    }
    SetItemVisible(mCurItem);
    // SetAttendIem runs last, so its mail to the parent goes out after the selection and the
    // scroll position are settled.
    if (GetModel() != nullptr && row != mAttendItem)
        SetAttendIem(row);
}

void UNewListView::OnLBDoubleClicked(const UModelIndex& index)
{
    if (!index.IsValid())
    {
        ReportNewList("index.IsValid()");
        return;
    }
    if (IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(index, UItemSelectionModel::SelectFlag);
    MailToParent(MAIL_DOUBLE_CLICKED, 0, index.Row());
}

// ---- encoder ----

void UNewListView::OnMultiEncClicked()
{
    UItemSelectionModel* selection = GetSelectionModel();
    // The encoder acts on the attended item, not the current one; with none attended, or a hidden
    // one, the press does nothing.
    if (mAttendItem < 0 || VisiblePosition(mAttendItem) < 0 || selection == nullptr)
        return;
    mCurItem = mAttendItem;
    MailCurItem(WORD_ENCODER);
    mAnchorItem = mCurItem;
    const UModelIndex index = IndexOfRow(mCurItem, 0);
    if (GetSelectionMode() == MultiSelection)
        selection->Select(index, UItemSelectionModel::ToggleFlag);
    else
        selection->Select(index, IsSelected(index) ? UItemSelectionModel::ClearFlag
                                                   : UItemSelectionModel::ClearAndSelect);
}

void UNewListView::OnMultiEncDoubleClicked()
{
    UItemSelectionModel* selection = GetSelectionModel();
    // Selects and does not toggle, so the item ends up selected whatever earlier single presses
    // did to it.
    if (IsSelectable() && selection != nullptr && mAttendItem >= 0)
        selection->Select(IndexOfRow(mAttendItem, 0), GetSelectionMode() == MultiSelection
                                                           ? UItemSelectionModel::SelectFlag
                                                           : UItemSelectionModel::ClearAndSelect);
    MailToParent(MAIL_DOUBLE_CLICKED, 0, mAttendItem);
}

void UNewListView::OnRotation(bool towardsStart, int steps)
{
    const int end = ModelRowCount();
    if (mAttendItem < 0 || mAttendItem >= end || steps <= 0)
        return;
    const int step = towardsStart ? -1 : 1;
    // The walk goes over model rows, while candidate keeps the last visible row reached. With 5
    // rows, starting from row 3, three steps towards the end stop at row 4.
    int at = mAttendItem, candidate = mAttendItem;
    for (int done = 0; done < steps; ++done)
    {
        const int next = at + step;
        if (next < 0 || next >= end)
            break;
        at = next;
        if (IsRowHidden(at, GetRootIndex()))
        {
            // Passed over together with the row after it.
            if (at + step >= 0 && at + step < end)
                at += step;
            if (!IsRowHidden(at, GetRootIndex()))
                candidate = at;
            continue;
        }
        candidate = at;
    }
    // Without a new visible row there is no mail to the parent and no scrolling.
    if (candidate == mAttendItem)
        return;
    SetAttendIem(candidate);
    SetItemVisible(candidate);
}

// ---- hover and tips ----

int UNewListView::ItemUnderCursor()
{
    // A negative x means that the pointer is not over the view; OnMouseOut stores -1 for it.
    if (mLastMouseX < 0 || RowCount() <= 0)
        return -1;
    const UPoint point(static_cast<short>(mLastMouseX), static_cast<short>(mLastMouseY));
    return PositionToVisibleRowIndex(&point);
}

void UNewListView::MouseMove(UMessage* msg)
{
    UAbstractItemView::MouseMove(msg);
    const UPoint point = PointOf(msg);
    // A move reported at the same point is dropped here, which saves the hit test and leaves alone
    // an attended item set by other means, such as the encoder.
    if (point.GetX() == mLastMouseX && point.GetY() == mLastMouseY)
        return;
    mLastMouseX = point.GetX();
    mLastMouseY = point.GetY();
    ResetAttendItemToPos(point);
}

void UNewListView::ResetAttendItemToPos(const UPoint& point)
{
    // An empty list skips the hit test and counts as nothing attended. The parent's request below
    // goes out only when the item differs.
    const int item = RowCount() > 0 ? PositionToVisibleRowIndex(&point) : -1;
    if (item == mAttendItem)
        return;
    if (GetModel() != nullptr)
        SetAttendIem(item);
    RequestToParent(REQ_MOUSE_ITEM_CHANGED, 0, 0);
}

void UNewListView::OnMouseIn(UMessage* msg)
{
    UAbstractItemView::OnMouseIn(msg);
    HideTip();
    if (RowCount() <= 0 && GetModel() != nullptr && mAttendItem != -1)
        SetAttendIem(-1);
    // The position in LParam is read only when the low word of WParam is 1; otherwise the attended
    // item waits for the next move.
    if (msg != nullptr && static_cast<uint16_t>(msg->WParam) == 1)
    {
        const UPoint point = PointOf(msg);
        mLastMouseX = point.GetX();
        mLastMouseY = point.GetY();
        ResetAttendItemToPos(point);
    }
}

void UNewListView::OnMouseOut()
{
    // The parent hears of this first, while mAttendItem still holds the row the pointer was on.
    RequestToParent(REQ_MOUSE_LEFT, 0, 0);
    UAbstractItemView::OnMouseOut();
    if (GetModel() != nullptr && mAttendItem != -1)
        SetAttendIem(-1);
    mTipItem = -1;
    HideTip();
    SetTip("");
    // Tells ItemUnderCursor that there is no pointer position, and makes the next move count as
    // new.
    mLastMouseX = mLastMouseY = -1;
}

void UNewListView::ResetTipItem(int row)
{
    // Remembered even when the row has no tip text, since LocateTip and OnRowHidden go by this
    // number.
    mTipItem = row;
    if (row >= 0 && row < ModelRowCount() && GetModel() != nullptr)
    {
        UVariant tip;
        GetModel()->Data(IndexOfRow(row), tip, TipRole);
        const char* text = tip.IsValid() ? tip.AsString() : nullptr;
        if (text != nullptr)
        {
            HideTip();
            SetTip(text);
            return;
        }
    }
    HideTip();
    SetTip("");
}

void UNewListView::LocateTip(short& x, short& y)
{
    UMultiText* tip = GetTipBar();
    if (mViewMode == IconMode && tip != nullptr && mTipItem >= 0)
    {
        URect rect;
        GetItemVisibleRect(IndexOfRow(mTipItem), rect);
        if (rect.Width() > 0 && rect.Height() > 0)
        {
            // Centres the tip above the thumbnail, 2 above its top edge. If it would pass the
            // screen's width less 2, it is aligned with the thumbnail's right edge: a thumbnail
            // from 280 to 320 and a tip 100 wide give 250, and on a screen 320 wide this becomes
            // 220.
            int left = rect.Left() + (rect.Width() - tip->GetWidth()) / 2;
            const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
            const int screen = layout != nullptr ? layout->GetScreenWidth() : 0;
            if (left + tip->GetWidth() > screen - 2)
                left = rect.Right() - tip->GetWidth();
            x = static_cast<short>(left);
            y = static_cast<short>(rect.Top() - tip->GetHeight() - 2);
            return;
        }
    }
    UAbstractItemView::LocateTip(x, y);
}

void UNewListView::ScrollingFinished()
{
    UAbstractItemView::ScrollingFinished();
    HideTip();
    // The content has moved under a resting pointer, so the tip is looked up again from the last
    // known position. The attended item is left unchanged.
    ResetTipItem(ItemUnderCursor());
}

void UNewListView::UpdateAttendItemOnContentResized()
{
    if (!GetHasMouse() || mLastMouseX < 0)
        return;
    int item = ItemUnderCursor();
    // When the pointer is over no item but rows exist, the first visible row is attended, so that
    // the list still has an attended item after the resize.
    if (item < 0 && RowCount() > 0)
    {
        short remainder = 0;
        item = GetFirstVisibleRowIndex(remainder);
    }
    SetAttendIem(item);
}

// ---- the drag shadow ----

void UNewListView::ThumbnailStartMoving(int row)
{
    if (row < 0 || row >= ModelRowCount() || IsRowHidden(row, GetRootIndex()))
        return;
    mCurItem = row;
    mShadowPos = -1;
    URect rect = RectToViewForIndex(IndexOfRow(row));
    // Strategy rectangles are relative to the view. Adding the view's position puts them in the
    // space the shadow widget is placed in.
    rect.Offset(GetPosi()->GetX(), GetPosi()->GetY());
    // The shadow is created once and reused. MoveBy takes a distance, so the present position is
    // subtracted from the wanted one.
    if (mShadowWidget == nullptr)
    {
        mShadowWidget = new UShadowWidget(this, 0x1004029, static_cast<short>(rect.Left()),
                                          static_cast<short>(rect.Top()), static_cast<short>(rect.Width()),
                                          static_cast<short>(rect.Height()));
        mShadowWidget->AdjustCaptureMousePriority(4);
    }
    else
        mShadowWidget->MoveBy(UPoint(static_cast<short>(rect.Left() - mShadowWidget->GetPosi()->GetX()),
                                     static_cast<short>(rect.Top() - mShadowWidget->GetPosi()->GetY())));
    mShadowWidget->StartMoving(new UGraphObjectEmulationMovingState(mShadowWidget, GetBoundRect()));
}

void UNewListView::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_SHADOW_POSI:
    {
        const UPoint point(static_cast<short>(request->LParam & 0xFFFF),
                           static_cast<short>((request->LParam >> 16) & 0xFFFF));
        mShadowPos = PositionToVisibleRowIndex(&point);
        // The hit row is stored before the parent is told, so a parent that asks during the
        // request gets the new row. It receives the position still packed in LParam.
        RequestToParent(REQ_SHADOW_POSI, 0, request->LParam);
        return;
    }
    case REQ_SHADOW_PAGE:
    {
        const auto* info = reinterpret_cast<const UGestureInfo*>(request->LParam);
        // Only a movement straight down turns the page; the least change in x, or a movement
        // upwards, is ignored.
        if (info != nullptr && info->PrevX == info->CurX && info->PrevY < info->CurY)
            PageDown();
        return;
    }
    default:
        UAbstractItemView::HandleChildRequest(request);
        return;
    }
}

// ---- thumbnail geometry ----

const char* UNewListView::GetThumbnaiClipPasteImgName(int slot) const
{
    // A slot outside the table gives null, while a slot in the table that was not set gives an
    // empty string.
    if (slot < 0 || slot >= ThumbnaiClipCount)
        return nullptr;
    return mClipPasteImgNames[static_cast<size_t>(slot)].c_str();
}

void UNewListView::SetThumbnaiClipPasteImgName(const char* name, int slot)
{
    // Only the 25 slots of the table exist.
    if (slot < 0 || slot >= ThumbnaiClipCount)
    {
        ReportNewList("0 <= slot && slot < 25");
        return;
    }
    mClipPasteImgNames[static_cast<size_t>(slot)] = name != nullptr ? name : "";
}

void UNewListView::ClearThumbnaiClipPasteImgName()
{
    for (std::string& name : mClipPasteImgNames)
        name.clear();
}

int UNewListView::InquireFirstUseableImg() const
{
    auto loads = [this](int slot) {
        const std::string& name = mClipPasteImgNames[static_cast<size_t>(slot)];
        return !name.empty() && UIconLib::Instance()->ValidImage(UIconLib::Instance()->LoadIcon(UString(name.c_str()), false));
    };
    // Slots 8 to 24 come before 0 to 7: if 2 and 10 both load, the answer is 10. A name whose
    // image does not load is passed over, so callers use the image of the returned slot without
    // testing it again.
    for (int slot = 8; slot < ThumbnaiClipCount; ++slot)
        if (loads(slot))
            return slot;
    for (int slot = 0; slot < 8; ++slot)
        if (loads(slot))
            return slot;
    return -1;
}

int UNewListView::GetMarginX(int column) const
{
    if (mMarginX.empty() || column < 0)
        return -1;
    // The margins repeat across the columns: with margins 10 and 20, column 3 gets 20. The -1 for
    // a missing list makes JudgeIsInOutlineBorder centre the picture. GetMouseLbDownSelectRect
    // repeats its rectangles in the same way.
    return mMarginX[static_cast<size_t>(column) % mMarginX.size()];
}

URect UNewListView::GetMouseLbDownSelectRect(int column) const
{
    if (mSelectRects.empty() || column < 0)
        return URect();
    return mSelectRects[static_cast<size_t>(column) % mSelectRects.size()];
}

void UNewListView::GetItemVisibleRect(const UModelIndex& index, URect& rect)
{
    if (!(index.Row() >= 0 && index.Column() >= 0))
        ReportNewList("0 <= row && 0 <= column");
    // Used when no picture loads: the cell less its indent on both sides stands in for the
    // picture's size.
    int innerW = mItemWidth - 2 * mThumbBorderXIndent, innerH = mItemHeight - 2 * mThumbBorderYIndent;
    const int slot = InquireFirstUseableImg();
    if (slot >= 0)
    {
        const UImage* image = UIconLib::Instance()->LoadIcon(UString(mClipPasteImgNames[static_cast<size_t>(slot)].c_str()), false);
        innerW = image->Width();
        innerH = image->Height();
    }
    rect = RectToViewForIndex(index);
    // Half the spare room goes on each side, so a cell 100 wide with a picture 60 wide is cut by
    // 20 left and right. The bound of 0 keeps a picture larger than the cell from widening the
    // rectangle.
    const int dx = std::max(0, rect.Width() - innerW) / 2, dy = std::max(0, rect.Height() - innerH) / 2;
    rect = URect(rect.Left() + dx, rect.Top() + dy, rect.Right() - dx, rect.Bottom() - dy);
    rect.Offset(GetPosi()->GetX(), GetPosi()->GetY());
}

URect UNewListView::EditorGeometryForIndex(const UModelIndex& index)
{
    // Icon mode has no place for an editor, so the rectangle is empty there, as it is for an
    // invalid index.
    if (!index.IsValid() || mViewMode == IconMode)
        return URect();
    URect rect = RectToViewForIndex(index);
    return URect(rect.Left() + IconWidthOf(index), rect.Top(), rect.Right(), rect.Bottom());
}

bool UNewListView::JudgeIsInOutlineBorder(int row, int column, int x, int y) const
{
    const int slot = InquireFirstUseableImg();
    // Without a usable picture there is no outline to test against, and the whole cell counts as
    // hit.
    if (row < 0 || column < 0 || slot < 0)
        return true;
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(mClipPasteImgNames[static_cast<size_t>(slot)].c_str()), false);
    const int w = UsableItemWidth(), h = UsableItemHeight();
    int margin = GetMarginX(column);
    // A margin of 0 is treated like a missing one, and the picture is centred.
    if (margin < 1)
        margin = std::max(0, w - image->Width()) / 2;
    const int v = std::max(0, h - image->Height()) / 2;
    const int left = column * w + margin;
    // Left and top edges count as inside, right and bottom ones do not. With cells 100 wide, a
    // picture 60 wide and no margin, column 2 covers x from 220 to 279.
    return x >= left && x < left + image->Width() && y >= row * h + v && y < (row + 1) * h - v;
}

void UNewListView::JudgeIsInSelectRect(int x, int y)
{
    mInSelectRect = false;
    if (!mDifferentMouseLbDown || mSelectRects.empty())
        return;
    const int w = UsableItemWidth(), h = UsableItemHeight();
    // The quotient picks the column and the remainder the place inside the cell: with cells 100
    // wide, x 250 is column 2 at 50.
    const URect rect = GetMouseLbDownSelectRect(x / w);
    const int cx = x % w, cy = y % h;
    mInSelectRect = cx >= rect.Left() && cx < rect.Right() && cy >= rect.Top() && cy < rect.Bottom();
}

// ---- model notices ----

void UNewListView::OnRowsInserted(const UChildrenChangedInfo* info)
{
    // Notices from another model, for another parent or with an empty range are ignored, as they
    // would shift the stored rows wrongly.
    if (info == nullptr || info->m_pModel != GetModel() || !(info->m_Parent == GetRootIndex()) ||
        info->m_nFirst < 0 || info->m_nCount <= 0)
        return;
    const int first = info->m_nFirst, count = info->m_nCount;
    // Rows at or after the insertion move down with their data: after 2 rows inserted at 3, item 5
    // becomes 7 and item 2 stays. The hidden rows below must shift alike, or other rows would
    // vanish from view.
    for (int* item : {&mAttendItem, &mCurItem, &mAnchorItem})
        if (*item >= first)
            *item += count;
    for (int& row : mHiddenRows)
        if (row >= first)
            row += count;
    OnContentResized();
    // UpdateFrom starts at the row before its argument, so first + 1 repaints from the first new
    // row.
    UpdateFrom(first + 1);
}

void UNewListView::OnRowsRemoved(const UChildrenChangedInfo* info)
{
    if (info == nullptr || info->m_pModel != GetModel() || !(info->m_Parent == GetRootIndex()) ||
        info->m_nFirst < 0 || info->m_nCount <= 0)
        return;
    const int first = info->m_nFirst, count = info->m_nCount;
    for (int* item : {&mAttendItem, &mCurItem, &mAnchorItem})
    {
        // After 2 rows are removed at 3, item 6 becomes 4, item 4 is gone and becomes -1, and item
        // 2 stays.
        if (*item >= first + count)
            *item -= count;
        else if (*item >= first)
            *item = -1;
    }
    // Unlike the single items, a removed hidden row is dropped from the list, since a -1 left in
    // it would spoil the count in RowCount.
    std::vector<int> kept;
    for (int row : mHiddenRows)
    {
        if (row >= first + count)
            kept.push_back(row - count);
        else if (row < first)
            kept.push_back(row);
    }
    mHiddenRows.swap(kept);
    SetContentResizing();
    // Asked after the stored rows are corrected. A true result repaints the whole view; otherwise
    // the part from the row before the removal is enough, and the data for rows that moved up is
    // requested.
    if (MakeSureToFullView())
        InvalidateRegion(nullptr);
    else
    {
        UpdateFrom(first);
        CommandModelToPrepareData();
    }
}

void UNewListView::OnColumnsInserted(const UChildrenChangedInfo* info)
{
    if (info == nullptr || info->m_pModel != GetModel() || !(info->m_Parent == GetRootIndex()) || info->m_nCount < 1)
        return;
    // The view keeps showing the same data: with column 2 shown, one column inserted at 0 makes it
    // 3.
    if (mModelColumn >= info->m_nFirst)
        mModelColumn += info->m_nCount;
    InvalidateRegion(nullptr);
}

void UNewListView::OnColumnsRemoved(const UChildrenChangedInfo* info)
{
    if (info == nullptr || info->m_pModel != GetModel() || !(info->m_Parent == GetRootIndex()) || info->m_nCount < 1)
        return;
    if (mModelColumn >= info->m_nFirst)
        mModelColumn -= info->m_nCount;
    InvalidateRegion(nullptr);
}

void UNewListView::OnColumnSorted(int column)
{
    if (column == mModelColumn)
        InvalidateRegion(nullptr);
}

void UNewListView::OnModelIndexDataChanged(const UModelIndex& index)
{
    // User data is loaded before the base class handles the change, so that handling can already
    // find it.
    LoadUserData(index);
    UAbstractItemView::OnModelIndexDataChanged(index);
}

void UNewListView::ClearView()
{
    UAbstractItemView::ClearView();
    ResetOffsetX();
    ResetOffsetY();
    // Hidden rows are plain numbers and would hide unrelated rows of the next content. The items
    // below are reset directly, so no mail about the attended item is sent.
    mHiddenRows.clear();
    mAttendItem = mTipItem = mCurItem = mAnchorItem = -1;
    HideTip();
    SetTip("");
    InvalidateRegion(nullptr);
}

// ---- repainting ----

void UNewListView::UpdateItem(int row)
{
    // Accepts -1 and outdated rows, so callers can pass the current or attended item untested.
    if (row < 0 || row >= ModelRowCount())
        return;
    URect rect = RectToViewForIndex(IndexOfRow(row));
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    rect.Offset(GetPosi()->GetX(), GetPosi()->GetY());
    InvalidateRect(rect);
}

void UNewListView::UpdateFrom(int row)
{
    const int rows = ModelRowCount();
    if (rows == 0 || row == 0)
    {
        InvalidateRegion(nullptr);
        return;
    }
    // Starts one row early and stays inside the model: with 5 rows, row 3 starts at 2 and row 9 at
    // 4. Row 0 has no row before it and was handled above.
    const int before = row > rows ? rows - 1 : row - 1;
    const URect rect = RectToViewForIndex(IndexOfRow(std::max(before, 0)));
    const int x = GetPosi()->GetX(), y = GetPosi()->GetY();
    if (rect.Width() <= 0 && rect.Height() <= 0)
    {
        InvalidateRegion(nullptr);
        return;
    }
    if (mViewMode == IconMode)
    {
        // Two pieces: the rest of the line from this item to the right edge, then the lines below.
        // Items to its left on the same line are not repainted.
        URegion dirty(URect(x + rect.Left(), y + rect.Top(), x + GetWidth(), y + rect.Bottom()));
        dirty |= URect(x, y + rect.Bottom(), x + GetWidth(), y + GetHeight());
        InvalidateRegion(&dirty);
        return;
    }
    // An item partly scrolled off the top has a negative top; the bound keeps the area inside the
    // view.
    InvalidateRect(URect(x, y + std::max(rect.Top(), 0), x + GetWidth(), y + GetHeight()));
}

void UNewListView::UpdateItemSelection(const std::vector<UModelIndex>& indexes)
{
    URegion dirty;
    const int x = GetPosi()->GetX(), y = GetPosi()->GetY();
    for (const UModelIndex& index : indexes)
    {
        if (!index.IsValid())
            continue;
        if (mViewMode == IconMode)
        {
            // The index may name any column, so it is rebuilt from its row before the rectangle is
            // asked for. List mode below takes the whole width of the view.
            URect rect = RectToViewForIndex(IndexOfRow(index.Row()));
            rect.Offset(x, y);
            dirty |= rect;
        }
        else
        {
            const int top = y + RowRelativeCoordinateY(index.Row());
            dirty |= URect(x, top, x + GetWidth(), top + mItemHeight);
        }
    }
    // The rectangles are gathered first, so a large selection change causes one invalidation.
    InvalidateRegion(&dirty);
}

// ---- focus and editing ----

void UNewListView::ReceiveFocus(int type)
{
    UAbstractItemView::ReceiveFocus(type);
    // Gives a view without a current item the first visible row, so the focus mark has a place to
    // appear. An existing current item is kept, even when scrolled out of sight.
    if (GetModel() != nullptr && mCurItem < 0)
    {
        short remainder = 0;
        mCurItem = GetFirstVisibleRowIndex(remainder);
    }
    UpdateItem(mCurItem);
}

void UNewListView::LoseFocus()
{
    UAbstractItemView::LoseFocus();
    // The focus mark in ItemStyleOption depends on the focus state, so the current row has to be
    // drawn again.
    UpdateItem(mCurItem);
}

void UNewListView::OnCloseEditor()
{
    const UModelIndex& editing = GetEditingModelIndex();
    if (!editing.IsValid() || editing.Row() == mCurItem)
        return;
    // The old current row is repainted before its number is overwritten. SetSelected then gets
    // false for makeCurrent, as the edited row has already become current.
    UpdateItem(mCurItem);
    mCurItem = editing.Row();
    SetSelected(mCurItem, true, false);
}
