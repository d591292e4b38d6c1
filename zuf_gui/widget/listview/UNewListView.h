#pragma once

#include "UAbstractItemView.h"
#include "UMessage.h"
#include "UViewItemStyleOption.h"
#include "ZufGuiExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UAbstractNewListViewUserDataLoadStrategy;
class UItemScrollStrategy;
class UNewListViewAnimationProcessor;
class UNewListViewClickedInterrupt;
class UNewListViewLayoutStrategy;
class UShadowWidget;

// The model-based list (widget type 57): the rows of one model column under
// the root index, shown as a plain list (icon and text) or as a grid of
// thumbnails, scrolled vertically or horizontally and paged with a slide.
// Everything that depends on the scroll direction lives in the layout
// strategy; the view keeps the item size, the current, attended, tip and
// anchor items, the hidden rows, click timing and selection. Items of the
// layout count visible rows; the items stored and mailed are model rows.
class ZUF_GUI_EXPORT UNewListView : public UAbstractItemView
{
public:
    // Items fill columns top to bottom (0) or rows left to right (1).
    enum ULayoutType : int
    {
        HorizontalLayout = 0,
        VerticalLayout = 1,
    };
    enum ViewMode : int
    {
        ListMode = 0,
        IconMode = 1,
    };
    // Page-wise (1) or item-wise (0) scrolling.
    enum UIncrementType : int
    {
        ItemIncrement = 0,
        PageIncrement = 1,
    };
    enum : int
    {
        INVALID_ITEM = -1,
        MAIL_CUR_ITEM_CHANGED = 0x100200A,
        MAIL_BEFORE_KEY_MOVE = 0x10020BB,
        MAIL_NOTHING_HIT = 0x1002014,
        MAIL_DOUBLE_CLICKED = 0x100202B,
        MAIL_OUTSIDE_SELECT_RECT = 0x100202C,
        MAIL_ATTENDED_CHANGED = 0x1002049,
        REQ_MOUSE_ITEM_CHANGED = 0x100208B,
        REQ_MOUSE_LEFT = 0x100208C,
        REQ_SHADOW_POSI = 0x100208E,
        REQ_SHADOW_PAGE = 0x100208F,
        REQ_PAGE_SLIDE_ENDED = 0x10020DC,
        WORD_CLICK = 0xFF,
        WORD_KEY = 0x1FF,
        WORD_ENCODER = 0x2FF,
    };
    // The slots of the thumbnail image-name table.
    static constexpr int ThumbnaiClipCount = 25;
    // The gap between an item's icon and its text in list mode.
    static constexpr int mIconTextMargin = 2;

    UNewListView(UObject* parent, int id, short x, short y, short width, short height,
                 UCtrlAbstractFactory* factory);
    ~UNewListView() override;

    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 57; }
    bool IsEmpty() override { return RowCount() == 0; }
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
    bool OnLeftPressed(unsigned long keyState) override;
    bool OnRightPressed(unsigned long keyState) override;
    bool OnUpPressed(unsigned long keyState) override;
    bool OnDownPressed(unsigned long keyState) override;
    void LocateTip(short& x, short& y) override;
    void ResetOffsetX() override;
    void ResetOffsetY() override;
    void SetOffsetX(int offset) override;
    void SetOffsetY(int offset) override;
    int GetUnitIncrementX() override { return mItemWidth > 0 ? mItemWidth : 10; }
    int GetUnitIncrementY() override { return mItemHeight; }
    int GetBlockIncrementX() override { return GetWidth(); }
    int GetBlockIncrementY() override { return GetHeight(); }
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    void OnScrollBarScrolling(int x, int y) override;
    void SelectedAll(bool select) override;
    bool IsRowHidden(int row, const UModelIndex& parent) const override;
    int RowCount() const override;
    UModelIndex ModelIndexAt(int x, int y) override;
    void ScrollingFinished() override;
    void UpdateAttendItemOnContentResized() override;
    void SetModelIndexVisible(const UModelIndex& index) override;
    void OnRotation(bool towardsStart, int steps) override;
    void OnMultiEncClicked() override;
    void OnMultiEncDoubleClicked() override;
    void OnModelIndexDataChanged(const UModelIndex& index) override;
    void OnRowsInserted(const UChildrenChangedInfo* info) override;
    void OnRowsRemoved(const UChildrenChangedInfo* info) override;
    void OnColumnsInserted(const UChildrenChangedInfo* info) override;
    void OnColumnsRemoved(const UChildrenChangedInfo* info) override;
    void OnColumnSorted(int column) override;
    void ClearView() override;
    void UpdateItemSelection(const std::vector<UModelIndex>& indexes) override;
    URect RectToViewForIndex(const UModelIndex& index) override;
    URect EditorGeometryForIndex(const UModelIndex& index) override;
    void OnCloseEditor() override;
    void OnLBDoubleClicked(const UModelIndex& index) override;
    void CommandModelToPrepareData() override;
    bool HasRowsHidden() const override { return !mHiddenRows.empty(); }

    // Settings.
    int GetViewMode() const { return mViewMode; }
    void SetViewMode(ViewMode mode) { mViewMode = mode; }
    int GetShowMode() const { return mShowMode; }
    void SetShowMode(int mode) { mShowMode = mode; }
    int GetIncrementType() const { return mIncrementType; }
    void SetIncrementType(UIncrementType type) { mIncrementType = type; }
    int GetLayoutType() const;
    // A new strategy of the type and a new animation processor; another
    // type than 0 or 1 is reported and changes nothing.
    void SetLayoutType(ULayoutType type);
    UNewListViewLayoutStrategy* GetLayoutStrategy() const { return m_pLayoutStratege; }
    bool IsWrapping() const { return mWrapping; }
    void SetWrapping(bool wrapping) { mWrapping = wrapping; }
    int GetModelColumn() const { return mModelColumn; }
    void SetModelColumn(int column);
    short ItemHeight() const { return mItemHeight; }
    void SetItemHeight(short height) { mItemHeight = height; }
    short ItemWidth() const { return mItemWidth; }
    void SetItemWidth(short width) { mItemWidth = width; }
    // The item sizes every division uses: at least 1.
    int UsableItemWidth() const;
    int UsableItemHeight() const;
    short GetThumbBorderXIndent() const { return mThumbBorderXIndent; }
    void SetThumbBorderXIndent(short indent) { mThumbBorderXIndent = indent; }
    short GetThumbBorderYIndent() const { return mThumbBorderYIndent; }
    void SetThumbBorderYIndent(short indent) { mThumbBorderYIndent = indent; }
    void SetClickedDelayed(bool delayed);
    bool IsClickedDelayed() const { return mClickedDelayed; }
    bool IsClickPending() const { return mClickPending; }
    UNewListViewClickedInterrupt* GetClickedInterrupt() const { return mClickedInterrupt; }
    int GetDoubleClickTime() const { return mDoubleClickTime; }
    void SetDifferentMouseLbDown(bool on) { mDifferentMouseLbDown = on; }
    bool GetDifferentMouseLbDown() const { return mDifferentMouseLbDown; }
    bool IsInSelectRect() const { return mInSelectRect; }
    void SetPageAttribute(bool on) { mPageAttribute = on; }
    bool GetPageAttribute() const { return mPageAttribute; }
    void SetScrollToItem(int item) { mZoomItem = item; }
    int GetZoomItem() const { return mZoomItem; }
    void ClearZoomItem() { mZoomItem = INVALID_ITEM; }
    void SetCriticalOffset(int percent);
    int GetCriticalOffset() const { return mCriticalOffset; }
    // Owned from then on; the one held before is deleted, unless it is the
    // same object.
    void SetUserDataLoadStrategy(UAbstractNewListViewUserDataLoadStrategy* strategy);
    UAbstractNewListViewUserDataLoadStrategy* GetUserDataLoadStrategy() const { return mUserDataLoadStrategy; }
    void SetVerticalScrollStrategy(UItemScrollStrategy* strategy);
    UItemScrollStrategy* GetVerticalScrollStrategy() const { return mVerticalScrollStrategy; }
    UNewListViewAnimationProcessor* GetAnimationProcessor() const { return mAnimationProcessor; }
    void LoadUserData(const UModelIndex& index);

    // Rows and items.
    UModelIndex IndexOfRow(int row, int column) const;
    UModelIndex IndexOfRow(int row) const { return IndexOfRow(row, mModelColumn); }
    int ModelRowCount() const;
    int VisibleItemCounter() const { return RowCount(); }
    // The position of the index's row among the visible rows; -1 for a
    // hidden row, an invalid index or another column than the view's.
    int ViewIndex(const UModelIndex& index) const;
    // The position of a model row among the visible rows, -1 when hidden
    // or outside; and the model row at a position, -1 when none.
    int VisiblePosition(int row) const;
    int RowAtPosition(int position) const;
    int RowRelativeCoordinateY(int row) const;
    int ItemNumPerRow() const;
    int ItemNumPerColumn() const;
    int ComputeRow(int n) const;
    int ResetOffsetYForZoom() const;
    void SetRowHidden(int row, bool hide);
    void OnRowHidden(int row);
    int GetCurrentItem() const { return mCurItem; }
    int GetAttendedItem() const { return mAttendItem; }
    int GetAnchorItem() const { return mAnchorItem; }
    int GetTipItem() const { return mTipItem; }
    int GetShadowPos() const { return mShadowPos; }
    void SetCurItem(int row);
    // The item view's form, by model index, stays callable beside it.
    using UAbstractItemView::SetCurItem;
    // Sets the current item without repainting or checks; for the layout
    // strategies' key moves.
    void SetCurrentItem(int row) { mCurItem = row; }
    void SetAttendIem(int row);
    void ResetAttendItemToPos(const UPoint& point);
    void ResetTipItem(int row);
    void SetSelected(const UModelIndex& index, bool select, bool makeCurrent);
    void SetSelected(int row, bool select, bool makeCurrent);
    bool IsSelected(int row) const;
    bool IsSelected(const UModelIndex& index) const;
    UViewItemStyleOption ItemStyleOption(int row) const;
    void UpdateItem(int row);
    void UpdateFrom(int row);

    // Forwarders to the layout strategy.
    int GetFirstVisibleRowIndex(short& remainder);
    int GetFirstVisibleRowIndex(short& remainder, int position);
    int PositionToVisibleRowIndex(const UPoint* point);
    int GetScrollingTo();
    void ScrollToItem(int item);
    bool PageDown();
    bool PageUp();
    bool ContinuablePageDown();
    bool ContinuablePageUp();
    void SetItemVisible(int item);
    int GetVisibleCount(bool wholeOnly);
    bool MakeSureToFullView();
    void OnMovePagesBegin();
    void OnMovePagesEnd(int posi);
    void OnMoveUpdataPages(int offset);
    void CreateAnimationProcessor();
    void OnRelayoutContent();

    // Clicks.
    void ProcessClick(UMessage* msg);
    void ProcessDoubleClick(UMessage* msg);
    void ClickedTimeOut();
    void OnItemClicked(int row, int keyState);
    void ThumbnailStartMoving(int row);

    // Thumbnail geometry.
    // Slot 0..24; null for a slot outside (refused by the setter).
    const char* GetThumbnaiClipPasteImgName(int slot) const;
    void SetThumbnaiClipPasteImgName(const char* name, int slot);
    void ClearThumbnaiClipPasteImgName();
    // The first slot whose image loads, -1 when none does.
    int InquireFirstUseableImg() const;
    void SetMarginX(const std::vector<int>& margins) { mMarginX = margins; }
    int GetMarginX(int column) const;
    void SetMouseLbDownSelectRect(const std::vector<URect>& rects) { mSelectRects = rects; }
    URect GetMouseLbDownSelectRect(int column) const;
    void GetItemVisibleRect(const UModelIndex& index, URect& rect);
    bool JudgeIsInOutlineBorder(int row, int column, int x, int y) const;
    void JudgeIsInSelectRect(int x, int y);

private:
    void MailCurItem(int word) { MailToParent(MAIL_CUR_ITEM_CHANGED, static_cast<short>(word), mCurItem); }
    // The icon width plus the margin when the row names a loadable icon.
    int IconWidthOf(const UModelIndex& index) const;
    // The item under the cursor, -1 when none.
    int ItemUnderCursor();

    ViewMode mViewMode = ListMode;
    int mShowMode = 0;
    UIncrementType mIncrementType = PageIncrement;
    UNewListViewLayoutStrategy* m_pLayoutStratege = nullptr;
    bool mWrapping = true;
    int mModelColumn = -1;
    std::vector<int> mHiddenRows;
    short mItemHeight;
    short mItemWidth = -1;
    int mAttendItem = -1;
    int mTipItem = -1;
    int mCurItem = -1;
    int mZoomItem = INVALID_ITEM;
    int mAnchorItem = -1;
    short mThumbBorderXIndent = -1;
    short mThumbBorderYIndent = -1;
    UItemScrollStrategy* mVerticalScrollStrategy = nullptr;
    std::array<std::string, ThumbnaiClipCount> mClipPasteImgNames;
    UShadowWidget* mShadowWidget = nullptr;
    int mShadowPos = -1;
    bool mDifferentMouseLbDown = false;
    bool mInSelectRect = false;
    std::vector<URect> mSelectRects;
    UAbstractNewListViewUserDataLoadStrategy* mUserDataLoadStrategy = nullptr;
    UNewListViewAnimationProcessor* mAnimationProcessor = nullptr;
    bool mPageAttribute = false;
    int mPageOriginX = 0;
    int mPageOriginY = 0;
    bool mClickedDelayed = false;
    bool mClickPending = false;
    UMessage mPendingClick{};
    UNewListViewClickedInterrupt* mClickedInterrupt = nullptr;
    int mDoubleClickTime = 200;
    int mCriticalOffset = 33;
    std::vector<int> mMarginX;
    // The last cursor position seen, for moves that do not move.
    int mLastMouseX = -1;
    int mLastMouseY = -1;
};
