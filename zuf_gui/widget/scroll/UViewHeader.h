#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UBolt;
class UBoltMouseMoveDispatcher;
class UButton;
class UHeadButton;
class ULabel;
class UStringArray;

// The row of column titles above a view (widget type 3): a header button
// per column, a blank button filling the rest, a divider per column for
// resizing by mouse or touch, a sort arrow on the sorted column and
// touch-pad dragging of columns. It talks to its view only by requests.
class ZUF_GUI_EXPORT UViewHeader : public UWidget
{
public:
    // Header button i has id ID_BUTTON_BEGIN + i, divider i ID_BOLT_BEGIN + i.
    static constexpr int ID_BUTTON_BEGIN = 0x8000;
    static constexpr int ID_BOLT_BEGIN = 0x8010;

    enum UViewHeaderRequest : int
    {
        REQ_COLUMN_CLICKED = 0x1002005,
        REQ_WIDTH_CHANGED = 0x100204F,
        REQ_LEFT_HEADER_WIDENED = 0x1002051,
        REQ_MOVING_LINE_POSI = 0x1002063,
        REQ_OFFSET_X = 0x1002029,
        REQ_BEST_WIDTH = 0x1002075,
        REQ_DRAG_ENABLE = 0x10010FB,
        REQ_DRAG_BEGIN = 0x10010FC,
        REQ_DRAG_STEP = 0x10010FD,
        REQ_DRAG_END = 0x10010FE,
    };

    // One column in display order.
    struct UCellSpec
    {
        UHeadButton* button;
        bool m_bVisible;
        short width;
        bool sortable;
    };

    UViewHeader(UObject* parent, int id, int x, int y, int width, int height, short count = 0,
                const short* widths = nullptr, const char* const* titles = nullptr, bool leftEdgeBolts = false);
    ~UViewHeader() override;

    int GetType() const override { return 3; }
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override { return STATE_NORMAL; }
    void HandleChildRequest(UChildMessage* request) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void TPGesture(UMessage* msg) override;
    virtual void OnTPGesture(UGestureInfo* info);

    int GetColumnCount() const { return static_cast<int>(mCellSpec.size()); }
    // 0 for a column the header lacks.
    int GetColumnWidth(int column) const;
    bool IsCellVisible(int column) const;
    bool IsSortable(int column) const;
    const std::vector<UCellSpec>& GetCellSpecs() const { return mCellSpec; }
    const std::vector<UBolt*>& GetBolts() const { return m_Bolts; }
    UHeadButton* GetBlankButton() const { return m_pBlankButton; }
    ULabel* GetSortLabel() const { return m_pSortLabel; }
    int GetSortedColumn() const { return m_nSortedColumn; }
    int GetBoltWidth() const { return m_nBoltWidth; }
    UBoltMouseMoveDispatcher* GetDispatcher() const { return m_pDispatcher; }
    bool IsColumnDragActive() const { return m_bColumnDragActive; }
    bool IsColumnDragEnabled() const { return m_bColumnDragEnabled; }

    UButton* GetColumnTitle(int index);
    void GetHeaderString(UStringArray& out);
    int GetBlankWidth() const;
    void SetCellVisible(int index, bool visible);
    void SetCellTextHAlign(int index, UTextHAlign align);
    void SetColumnContentMargin(int margin);
    void SetHeaderColors(short count, const unsigned colours[]);
    void SetHeaderMove(bool enabled);
    void SetHeaderModify(bool resizable) { m_bResizable = resizable; }
    void SetBoltHidden(int index, bool hidden);
    void SetSortable(bool sortable, int index);
    void SetSortPattenInitStatus(int index, bool ascending);
    void SetRoundCorner(bool first, bool second, bool third, bool fourth);
    void ScrollBy(short dx);
    void ModifyCellColumnIndex(int from, int to);
    void ResetCellSize(short index, int width);
    // The index a dragged column ends at when dropped at x.
    int CountModifyCellColumnIndexOnEnd(int x);

private:
    UBolt* CreateBolt(UObject* parent, int id, int x, int y, int width, int height);
    void OnCellVisibleChanged();
    void ModifyCellSize(int index, int width, bool tellMovingLine);
    void OnResizeStep(UChildMessage* request);
    void OnAutoWidth(UChildMessage* request);
    void ShowSortArrow(int column, int direction);
    void DeleteSortLabel();
    int ColumnOfButtonId(int id) const;
    int BoltIndexOfId(int id) const;

    std::vector<UCellSpec> mCellSpec;
    ULabel* m_pSortLabel = nullptr;
    std::vector<UBolt*> m_Bolts;
    int m_nBoltWidth;
    UHeadButton* m_pBlankButton = nullptr;
    int m_nSortedColumn = -1;
    bool m_bLeftEdgeBolts;
    UBoltMouseMoveDispatcher* m_pDispatcher;
    bool m_bColumnDragEnabled = true;
    bool m_bColumnDragActive = false;
    bool m_bResizable = true;
};
