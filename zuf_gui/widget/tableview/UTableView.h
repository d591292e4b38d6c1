#pragma once

#include "UAbstractItemView.h"
#include "UBorderProperty.h"
#include "UScrollType.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UHeader;

// Cells merged into one: the inclusive rows and columns.
struct ZUF_GUI_EXPORT USpan
{
    int mTop = 0;
    int mLeft = 0;
    int mBottom = 0;
    int mRight = 0;

    bool IsInSpan(int row, int column) const { return SpanContainsRow(row) && SpanContainsColumn(column); }
    bool SpanContainsRow(int row) const { return mTop <= row && row <= mBottom; }
    bool SpanContainsColumn(int column) const { return mLeft <= column && column <= mRight; }
    static bool SpanContainsSection(int i, int start, int count) { return start <= i && i < start + count; }
    bool operator==(const USpan& o) const
    {
        return mTop == o.mTop && mLeft == o.mLeft && mBottom == o.mBottom && mRight == o.mRight;
    }
};

// The grid of the model/view framework (widget type 12): the children of
// the root index are its rows, the model's columns its columns, each row
// and column of its own size (the vertical and horizontal header views).
// Optional header widgets sort by column and select rows; cells may be
// merged into spans and may have their own delegates. There is one current
// cell; geometry keeps hidden rows and columns at their sizes.
class ZUF_GUI_EXPORT UTableView : public UAbstractItemView
{
public:
    enum : int
    {
        REQ_CELL_CLICKED = 0x1002093,
    };

    // The delegate of one cell, owned.
    class ZUF_GUI_EXPORT UTableItemDelegateInfo
    {
    public:
        UTableItemDelegateInfo(int row, int column, UAbstractDelegate* del)
            : mRow(row), mColumn(column), m_pDelegate(del)
        {
        }
        UTableItemDelegateInfo(const UTableItemDelegateInfo&) = delete;
        UTableItemDelegateInfo& operator=(const UTableItemDelegateInfo&) = delete;
        virtual ~UTableItemDelegateInfo();

        int mRow;
        int mColumn;
        UAbstractDelegate* m_pDelegate;
    };

    UTableView(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UTableView() override;

    int GetType() const override { return 12; }
    bool IsEmpty() override { return RowCount() == 0; }
    void ReceiveFocus(int type) override;
    void ProcessCharMsg(UMessage* msg) override;
    void MouseLBDown(UMessage* msg) override;
    bool OnTabPressed(unsigned long modifiers) override;
    bool OnEnterPressed(unsigned long modifiers) override;
    bool OnLeftPressed(unsigned long modifiers) override;
    bool OnRightPressed(unsigned long modifiers) override;
    bool OnUpPressed(unsigned long modifiers) override;
    bool OnDownPressed(unsigned long modifiers) override;
    bool OnHomePressed(unsigned long modifiers) override;
    bool OnEndPressed(unsigned long modifiers) override;
    void ModifySize(int id, int section, short size) override;
    int OnHeaderClicked(int section, int id, int type) override;
    bool HasLeftHeader() override { return mVHeader != nullptr; }
    bool HasTopHeader() override { return mHHeader != nullptr; }
    int GetTopHeaderHeight() override;
    int GetHeaderSizeY() override { return GetTopHeaderHeight(); }
    int GetLeftHeaderWidth() override;
    int GetHeaderSizeX() override { return GetLeftHeaderWidth(); }
    int GetUnitIncrementX() override;
    int GetUnitIncrementY() override;
    int GetBlockIncrementX() override { return GetWidth(); }
    int GetBlockIncrementY() override { return GetHeight(); }
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    void SetRootIndex(const UModelIndex& root) override;
    UAbstractDelegate* DelegateForIndex(const UModelIndex& index) const override;
    void SelectedAll(bool select) override;
    bool IsRowHidden(int row, const UModelIndex& parent) const override;
    int RowCount() const override;
    UModelIndex ModelIndexAt(int x, int y) override;
    void SetModelIndexVisible(const UModelIndex& index) override;
    void SetCurItem(const UModelIndex& index, bool visible, UItemSelectionModel::SelectionFlags flags) override;
    void OnRowsInserted(const UChildrenChangedInfo* info) override;
    void OnRowsRemoved(const UChildrenChangedInfo* info) override;
    void OnColumnsInserted(const UChildrenChangedInfo* info) override;
    void OnColumnsRemoved(const UChildrenChangedInfo* info) override;
    void OnColumnSorted(int) override { InvalidateRegion(nullptr); }
    bool OnChildItemsSorted(UChildItemSortedInfo* info) override;
    void ClearView() override;
    void UpdateItemSelection(const std::vector<UModelIndex>& changed) override;
    URect RectToViewForIndex(const UModelIndex& index) override;
    void ScrollHeaderBy(int dx, int dy) override;
    void OnEditorEditing() override;
    bool OnMoveEditorToUp() override;
    bool OnMoveEditorToDown() override;
    bool OnMoveEditorToNext() override;
    bool OnMoveEditorToFront() override;
    bool HasRowsHidden() const override;
    virtual void SetSpan(int row, int column, int rowSpan, int columnSpan);
    virtual USpan Span(const int& row, const int& column) const;

    void CreateHeader(UOrientation orientation, short size);
    int ColumnCount() const;
    UModelIndex GetIndex(int row, int column) const;
    const UModelIndex& GetCurItem() const { return mCurItem; }
    const UModelIndex& GetAnchorItem() const { return mAnchorItem; }
    void SetCurSelItem(const UModelIndex& index, UItemSelectionModel::SelectionFlags flags, bool visible);
    UModelIndex GetFirstVisibleIndex(short& xPart, short& yPart);
    short GetRowHeight(int row) const;
    short GetColumnWidth(int column) const;
    void SetRowHeight(int row, short height);
    void SetColumnWidth(int column, short width);
    void SetDefaultColumnWidth(short width);
    void SetDefaultRowHeight(short height);
    // Rows are hidden as sections of the vertical header view.
    void SetRowHidden(int row, bool hidden);
    UTextHAlign GetColumnTextHAlign(int column) const;
    void SetColumnTextHAlign(int column, UTextHAlign align);
    void SetHeaderFont(const char* font);
    void SetCaptionShowMode(UWidget::TextShowMode mode);
    void SetScrollType(UOrientation orientation, UScrollType type);
    UScrollType GetScrollType(UOrientation orientation) const;
    UHeader* GetHorizontalHeader() const { return mHHeader; }
    UHeader* GetVerticalHeader() const { return mVHeader; }
    int GetHorizontalHeaderId() const { return mHHeaderId; }
    int GetVerticalHeaderId() const { return mVHeaderId; }
    void UpdateFromColumn(int column);
    void UpdateFromRow(int row);
    // Owned from then on; the delegate the cell held is deleted, unless it
    // is the same object.
    void SetItemDelegate(int row, int column, UAbstractDelegate* del);
    const std::vector<USpan>& GetSpans() const { return mSpans; }

private:
    bool IndexIsvalid(const UModelIndex& index) const;
    void ReleaseHeader(UOrientation orientation);
    void OnColumnContentMarginChanged();
    // Makes the cell current and selects it alone.
    void MakeCurrent(const UModelIndex& cell);
    // The key handlers act on a valid, selected current cell only.
    bool CanMoveByKey(unsigned long modifiers) const;
    int RowTop(int row) const;
    int ColumnLeft(int column) const;
    // The cell of the next or previous cell in reading order that the
    // test accepts, invalid when none.
    template <class CellTest> UModelIndex ReadingOrder(int row, int column, int step, CellTest accept) const;
    bool EditorMovable() const;
    void MoveEditorTo(const UModelIndex& cell);

    UHeader* mHHeader = nullptr;
    UHeader* mVHeader = nullptr;
    std::string mHeaderFont;
    bool mHasHeaderFont = false;
    int mHHeaderId = -1;
    int mVHeaderId = -1;
    UScrollType mHScrollType = NEVER_SCROLLBAR;
    UScrollType mVScrollType = NEVER_SCROLLBAR;
    UModelIndex mCurItem;
    UModelIndex mAnchorItem;
    std::vector<USpan> mSpans;
    std::vector<UTableItemDelegateInfo*> mItemDelegates;
};
