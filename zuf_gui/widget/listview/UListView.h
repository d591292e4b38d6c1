#pragma once

#include "UAbstractListViewDataProvideStrategy.h"
#include "UScrollArea.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UAbstractListViewDataProvideStrategy;
class UImageList;
class UListCell;
class UListItem;
class UListViewDataProvider;
class UListViewStrategy;
class UListviewAlarmee;
class UMultiEncoderResApplicant;
class UViewHeader;
class UViewNumberWidget;
class UViewSelectWidget;
struct UGestureInfo;

// The classic list view: a scroll area of rows (UListItem) shown as rows of
// cells under a column header (details) or as a grid of thumbnails. The
// rows live in a data provider, their layout in a display strategy. The
// view selects rows by mouse, keys, type-ahead and the rotary encoder,
// sorts them by a column, highlights the row under the mouse and lets the
// selected rows be dragged; it reports everything to its parent by posted
// child mail. Rows handed to it belong to it.
//
// Every row holds exactly as many cells as the view has columns (a row
// inserted otherwise is reported and fitted); a view without columns shows
// each row's own text. A refused row or column operation is reported and
// leaves the list as it was.
class ZUF_GUI_EXPORT UListView : public UScrollArea
{
public:
    enum View_Mode : int
    {
        ThumbnailMode = 0,
        DetailsMode = 4,
    };
    using ViewMode = View_Mode;
    enum Selection_Mode : int
    {
        SINGLE_SELECT = 0,
        MULTI_SELECT = 1,
        EXTENDED_SELECT = 2,
    };

    // Child mail of a list to its parent.
    static constexpr int MAIL_ITEM_SELECTED = 0x100200A;
    static constexpr int MAIL_ITEM_ATTENDED = 0x1002049;
    static constexpr int MAIL_ITEM_CONFIRMED = 0x100202B;
    static constexpr int MAIL_CLICK_ON_NOTHING = 0x1002014;
    static constexpr int MAIL_CURRENT_CHANGED = 0x1002059;
    static constexpr int MAIL_SELECT_ALL = 0x10020A1;
    static constexpr int MAIL_ALL_SELECTED = MAIL_SELECT_ALL;
    static constexpr int MAIL_ROW_ANSWER = 0x10020A3;
    static constexpr int MAIL_DRAG_ENDED = 0x10020A0;
    // Messages the list takes.
    static constexpr int MSG_ENCODER_ROTATION = 0x100100D;
    static constexpr int MSG_ENCODER_SWITCH = 0x1001109;
    static constexpr int MSG_ENCODER_CONFIRM = 0x100110A;
    static constexpr int MSG_ASK_ROW = 0x1001168;
    static constexpr int MSG_TEXT = 0x100101E;
    // The source code of 0x100200A for a choice in the select column.
    static constexpr short CODE_SELECT_COLUMN = 255;
    // The type-ahead timeout in microseconds (100 ms).
    static constexpr unsigned INSERTINTERVAL = 100000;

    UListView(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UListView() override;

    // --- overrides ------------------------------------------------------------------
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 20; }
    void ReceiveFocus(int type) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    bool CanReceiveMouseButton(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    void MouseLBLongPress(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void SetEnable(bool enable) override;
    using UWidget::SetTextFont;
    void SetTextFont(UFontDescriptor* font) override;
    void LocateTip(short& x, short& y) override;
    void ModifySize(int sender, int column, short width) override;
    int OnHeaderClicked(int column, int sender, int param) override;
    void OnReqAutoModifyRangeSize(UChildMessage* request) override;
    bool HasTopHeader() override { return mViewHeader != nullptr; }
    bool IsEmpty() override;
    void SetContentResizing() override;
    void ResetOffsetX() override;
    void ResetOffsetY() override;
    int GetTopHeaderHeight() override;
    int GetLeftHeaderWidth() override;
    int GetUnitIncrementX() override;
    int GetUnitIncrementY() override;
    int GetBlockIncrementX() override;
    int GetBlockIncrementY() override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    int GetHeaderSizeX() override;
    int GetHeaderSizeY() override { return GetTopHeaderHeight(); }
    int GetScrollPosY() override;
    void OnScrollBarScrolling(int x, int y) override;

    // --- hooks added by the view ------------------------------------------------------
    // The row height of every row of the details mode.
    virtual void SetDetailItemHeight(short height);
    virtual void SetImageList(UImageList* list) { m_pImageList = list; }
    // The colour roles of a row, from the display strategy.
    virtual void InitItemColorRole(int index, UString& background, UString& font, UString& frame);
    // 0x100200A / 0x1002049 to the parent; wParam the code, lParam the row.
    virtual void NotifyParentOnItemSelected(short code, long long index);
    virtual void NotifyParentOnItemAttended(short code, long long index);
    virtual void OnMouseInItem(UListItem* item);
    virtual void OnMouseMoveOnItem(int index, short x, bool moved);
    virtual void SetMouseHabitatItem(UListItem* item);
    // "List Select" with the row's current cell's text, or its own.
    virtual void OperationLogWriter(const UListItem* item);
    virtual void OnDrag(UMessage* msg);
    virtual void OnDragBegin(int x, int y);
    virtual void OnDragEnd(UGestureInfo* gesture);
    virtual void OnDraging(UGestureInfo* gesture);
    virtual void ResetTargetList();

    // --- rows -----------------------------------------------------------------------
    // Appends the row (owned); as InsertItem(item, -1).
    void InsertItem(UListItem* item);
    // Takes the row (owned) and puts it at index (negative appends). A row
    // whose cell count differs from the columns is reported and fitted; an
    // index beyond the count is reported and the row appended. Gives the
    // row's index, -1 for a null row.
    int InsertItem(UListItem* item, int index);
    // Copies of every row of the other view at index + i (appending for a
    // negative index), fitted to the columns, selected with select.
    void InsertItem(UListView* other, int index, bool select);
    // Reported and nothing for a missing row.
    bool RemoveItem(int index);
    bool RemoveItem(UListItem* item);
    // size rows from start (the last ones for a negative start).
    void RemoveItem(int start, int size);
    void Clear();
    int GetCount();
    bool HasItems() { return !IsEmpty(); }
    // Null outside 0..count-1.
    UListItem* GetItem(int index);
    int GetItemIndex(UListItem* item);
    bool ItemIndexIsValid(int index);
    int64_t GetItemData(int index);
    void SetItemData(int index, int64_t data);
    // Null for an empty list, a missing row or a column outside the first
    // row's cells.
    UListCell* GetCell(short column, int row);
    const char* GetString(short column, int row);
    void SetString(short column, int row, const char* text);
    void SwapItem(int index1, int index2);
    void SetItemPosi(int index, int newIndex);
    void SetDisabled(int index, bool disabled);

    // --- columns and header ----------------------------------------------------------
    // One width per column; alignments left and every column visible. Both
    // must be given and the count positive. The sum of the widths.
    int SetCellsWidth(short count, const short* widths);
    void SetCellWidths(const std::vector<int16_t>& widths);
    int SetHeaderWidth(short count, const short* widths);
    void CreateHeader(short count, const short* widths, char* const* titles);
    void SetCellVisible(short count, bool* visible);
    bool GetCellVisible(int column);
    void SetCellTextHAlign(short column, UTextHAlign align);
    UTextHAlign GetCelltextHAlign(short column);
    const std::vector<int16_t>& GetCellWidths() const { return m_Width; }
    int GetColumnCounter() const { return static_cast<int>(m_Width.size()); }
    // 0 for a column the view lacks.
    int GetCellWidth(int column) const;
    UViewHeader* GetHeader() const { return mViewHeader; }
    void SetSortable(bool sortable, int column);
    bool GetSortable() const { return m_bSortable; }
    void AddIconForHeaderTitle(int column, const char* icon, short x, unsigned colour, UWidgetState state);
    void DecorateHeader(UWidget* widget, short column, short x, short y);
    void CreateViewSelectWidget(int width, bool headerCell);
    void CreateViewNumberWidget(int width, bool headerCell);
    UViewSelectWidget* GetViewSelectWidget() const { return m_pSelectWidget; }
    UViewNumberWidget* GetViewNumberWidget() const { return m_pNumberWidget; }
    void OnColumnContentMarginChanged();
    // The column under screen x in details mode, else -1.
    int GetCellNumByX(short x);
    int GetSingleColumnVisibleNodesRight(short column);

    // --- selection and current row ------------------------------------------------------
    void SetSelectionMode(Selection_Mode mode);
    void SetSelectionMode(int mode) { SetSelectionMode(static_cast<Selection_Mode>(mode)); }
    Selection_Mode GetSelectionMode() const { return m_eSelectMode; }
    void SetSelectable(bool on);
    bool GetSelectable() const { return m_bSelectable; }
    void SetSelected(int index, bool selected);
    void SetSelected(UListItem* item, bool selected);
    void SetAllSelected(bool selected);
    bool HasItemSelected();
    bool CalculateIsSelectedAll();
    // The first selected row in single mode (reported in the others), or -1.
    int GetCurSel();
    // The selected rows, ascending.
    const std::vector<int>& GetSelItems();
    void SetCurVisible(int index, bool select);
    UListItem* GetCurItem() const { return m_pCurItem; }
    // Makes the row current without any other change; -1 none.
    void SetCurItem(int index);
    UListItem* GetAnchorItem() const { return m_pAnchorItem; }
    UListItem* GetActiveItem() const { return m_pActiveItem; }
    void SetCurActiveItem(UListItem* item);
    void DeactivateAll();
    void SetCurHeightLightItem(UListItem* item, bool notify);
    UListItem* GetCurHeightLightItem() const { return m_pHighlightedItem; }
    UListItem* GetMouseHabitatItem() const { return m_pMouseHabitatItem; }
    void MoveCurItem(short delta);
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    void OnReqViewWidgetSelectAll(bool selected);
    void OnReqViewWidgetSelectItem(int offset, bool selected);
    // Resynchronise the select column with the shown rows.
    void OnSelectionChanged();
    void HandleViewWidgetSelectWork();
    void CalculateVisibleItemSelectFeature(std::vector<bool>& flags, int& count);

    // --- scrolling and paging -----------------------------------------------------------
    void SetStartingNum(int index);
    void SetStartingNumDirectly(int index);
    // The first row shown.
    int RefreshStartNum() const { return m_nRefreshStartNum; }
    void AdjustRefreshIndex();
    void UpdateList(int start);
    void UpdateList(UListItem* item);
    void UpdateItems();
    void UpdateItem(int index);
    void UpdateItem(UListItem* item);
    void UpdateItem(UListItem* item, int index);
    void UpdateOnMouseAction(UListItem* item);
    void PageDown();
    void PageUp();
    bool ContinuablePageDown();
    bool ContinuablePageUp();
    void ScrollToViewBottom();
    void ScrollViewByItemsNum(int n);
    int GetVisibleCount();
    int GetEntireVisibleCount();
    int GetVisibleRowNum();
    int ItemNumPerRow();
    int TotalRowNum();
    int TotalItemsHeight();
    int MaxRefreshIndex();
    int GetItemWidth();
    int GetItemHeight();
    int GetItemHeight(int index);
    // Relative to the view: the strategy's position plus the view port's.
    int GetItemXPosi(int index);
    int GetItemYPosi(int index);
    URect GetItemRect(int index);
    URect GetItemRect(UListItem* item);
    // The row under a screen point; -1 for none.
    int GetItemIndexByPosi(short x, short y);
    void MoveCursorToItemVertically(int index);

    // --- display ------------------------------------------------------------------------
    void SetViewMode(View_Mode mode);
    View_Mode GetViewMode() const { return m_eViewMode; }
    UListViewStrategy* GetDisplayStrategy() const { return m_pStrategy; }
    short GetDetailItemHeight() const { return m_nDetailItemHeight; }
    int GetItemHeightOfDetails() const { return m_nDetailItemHeight; }
    short ThumbWidth() const { return m_nThumbWidth; }
    short ThumbHeight() const { return m_nThumbHeight; }
    void SetThumbWidth(short width) { m_nThumbWidth = width; }
    void SetThumbHeight(short height) { m_nThumbHeight = height; }
    void SetThumbSize(short width, short height);
    short ThumbBorderXIndent() const { return m_nThumbBorderXIndent; }
    short ThumbBorderYIndent() const { return m_nThumbBorderYIndent; }
    void SetThumbBorderXIndent(short x) { m_nThumbBorderXIndent = x; }
    void SetThumbBorderYIndent(short y) { m_nThumbBorderYIndent = y; }
    void SetThumbBorderIndent(short x, short y);
    bool AutoWrap() const { return m_bAutoWrap; }
    void SetAutoWrap(bool on) { m_bAutoWrap = on; }
    bool DispText() const { return m_bDispText; }
    void SetDispText(bool on) { m_bDispText = on; }
    bool IsShowMouseMove() const { return m_bShowMouseMove; }
    bool GetShowMouseMove() const { return m_bShowMouseMove; }
    void SetShowMouseMove(bool on) { m_bShowMouseMove = on; }
    bool GetThumbFrameShownEnable() const { return m_bThumbFrameShown; }
    void SetThumbFrameShownEnable(bool on);
    bool GetRotationEnable() const { return m_bRotationEnable; }
    void SetRotationEnable(bool on) { m_bRotationEnable = on; }
    bool GetSwitchEnable() const { return m_bSwitchEnable; }
    void SetSwitchEnable(bool on) { m_bSwitchEnable = on; }
    UImageList* GetImageList() const { return m_pImageList; }
    // The provider deletes its strategy (and its rows) and takes this one;
    // the view forgets the rows it remembered.
    void SetDataProvideStrategy(UAbstractListViewDataProvideStrategy* strategy);
    UListViewDataProvider* GetDataProvider() const { return m_pListViewDataProvider; }
    void SortList(short column, SortOrder order);
    void OnSort();
    short GetSortColumn() const { return m_nSortColumn; }
    SortOrder GetSortOrder() const { return m_nSortOrder; }

    // --- input ----------------------------------------------------------------------------
    void OnRotation(int direction, int steps);
    void OnSwitch();
    void CaptureMultiEncReleativeRes();
    void ReleaseMultiEncReleativeRes();
    // Feeds one typed character to the type-ahead search.
    void DoSelItem(char c);
    // The type-ahead timer ended the typed prefix.
    void OnTypeAheadTimeout() { m_bTypingContinues = false; }
    const std::string& GetTypeAheadPrefix() const { return m_TypeAheadPrefix; }
    UListviewAlarmee* GetTypeAheadTimer() const { return m_pAlarmee; }
    UMultiEncoderResApplicant* GetEncoderApplicant() const { return m_pEncoderApplicant; }

    // --- dragging -----------------------------------------------------------------------
    void SetDragEnable(bool on) { m_bDragEnable = on; }
    bool GetDragEnable() const { return m_bDragEnable; }
    void SetDragActive(bool on) { m_bDragActive = on; }
    bool GetDragActive() const { return m_bDragActive; }
    void SetDragMultiList(bool on) { m_bDragMultiList = on; }
    bool GetDragMultiList() const { return m_bDragMultiList; }
    UListView* GetDragProxy() const { return m_pDragProxy; }
    UListView* GetDropTarget() const { return m_pDropTarget; }
    int GetDropIndex() const { return m_nDropIndex; }

    // --- bookkeeping of rows going ---------------------------------------------------
    // A row being deleted: every reference to it is dropped.
    void OnItemDeleted(const UListItem* item);
    // The provider replaced its rows: the remembered rows are forgotten and
    // the list shows from row 0, as after Clear.
    void ForgetRememberedRows();

protected:
    // A click on the view (the input rules of the selection modes).
    virtual void OnMouseLBClick(UMessage* msg);
    virtual void OnMouseLBClickItem(int index, UMessage* msg);
    void OnSingleSelect();
    void OnMultiSelect();

private:
    int FitItemToColumns(UListItem* item);
    bool ItemFormatFitColumnSetting(UListItem* item);
    void SetColumns(short count, const short* widths);
    void NotifyNumberColumnCount();
    void NotifyNumberColumnRowY();
    void ResynchronizeRows();
    int HeaderButtonHeight();
    void TypeAheadKey(unsigned code);
    void StopDrag();
    UListView* FindDropCandidate(int& index);

    std::vector<int16_t> m_Width;
    std::vector<bool> m_CellVisible;
    UListViewDataProvider* m_pListViewDataProvider = nullptr;
    short m_nSortColumn = 0;
    SortOrder m_nSortOrder = 0;
    short m_nContentWidth = -1;
    View_Mode m_eViewMode = DetailsMode;
    std::vector<UTextHAlign> m_CellAligns;
    bool m_bTypingContinues = true;
    std::string m_TypeAheadPrefix;
    UListviewAlarmee* m_pAlarmee = nullptr;
    bool m_bSortable = true;
    std::vector<int> m_SelItems;
    int m_nRefreshStartNum = 0;
    Selection_Mode m_eSelectMode = SINGLE_SELECT;
    UListItem* m_pCurItem = nullptr;
    UListItem* m_pAnchorItem = nullptr;
    bool m_bSelectable = true;
    short m_nThumbHeight = 69;
    short m_nDetailItemHeight;
    short m_nThumbWidth = 90;
    bool m_bAutoWrap = true;
    UListItem* m_pMouseHabitatItem = nullptr;
    UListItem* m_pHighlightedItem = nullptr;
    UListViewStrategy* m_pStrategy = nullptr;
    UImageList* m_pImageList = nullptr;
    bool m_bDispText = false;
    short m_nThumbBorderXIndent = 2;
    short m_nThumbBorderYIndent = 2;
    bool m_bShowMouseMove = true;
    UViewHeader* mViewHeader = nullptr;
    bool m_bThumbFrameShown = true;
    UListItem* m_pActiveItem = nullptr;
    bool m_bRotationEnable = true;
    bool m_bSwitchEnable = true;
    UMultiEncoderResApplicant* m_pEncoderApplicant = nullptr;
    bool m_bDragEnable = false;
    bool m_bDragActive = false;
    bool m_bDragMultiList = false;
    int m_nDropIndex = -1;
    UListView* m_pDragProxy = nullptr;
    UListView* m_pDropTarget = nullptr;
    std::vector<int> m_FormerIndices;
    UViewSelectWidget* m_pSelectWidget = nullptr;
    UViewNumberWidget* m_pNumberWidget = nullptr;
    // The select column was made with a head cell (its boxes start below).
    bool m_bSelectHeadCell = false;
    // The last mouse point, telling a move from a repeated message.
    short m_LastMoveX = -1;
    short m_LastMoveY = -1;
};
