#pragma once

#include "UAbstractItemView.h"
#include "UListControlItem.h"
#include "ZufGuiExport.h"

#include <vector>

// A model-based list of rows with columns, a header and an optional
// select column (widget type 58).
class ZUF_GUI_EXPORT UListControl : public UAbstractItemView
{
public:
    UListControl(UObject* parent, int id, short x, short y, short width, short height,
                 UCtrlAbstractFactory* factory);
    ~UListControl() override;

    int GetType() const override { return 58; }
    // No view row and no pending member set.
    bool IsEmpty() override { return m_Rows.empty() && m_pPending == nullptr; }
    int GetContentSizeX() override;
    int GetContentSizeY() override;

    // One view row per model row under the root.
    void RebuildRows();
    int RowCount() const { return static_cast<int>(m_Rows.size()); }
    // A default row outside the rows.
    UListControlItem GetRow(int row) const;
    int GetCurItem() const { return m_nCurItem; }
    void SetCurItem(int row) { m_nCurItem = row; }
    int GetUnitRowHeight() const { return m_nUnitRowHeight; }
    void SetUnitRowHeight(int height) { m_nUnitRowHeight = height; }
    int GetFirstVisibleRow() const { return m_nFirstVisible; }
    // The row at the vertical scroll offset and how far the view port
    // starts into it; -1 without rows or when the offset passes them.
    int FirstVisibleItem(int& offset) const;
    // Whether the row is the one under the mouse (-1: none is).
    bool ItemAttended(int row) const { return row >= 0 && row == m_nAttendItem; }
    void SetAttendedItem(int row) { m_nAttendItem = row; }
    void SetFirstVisibleRow(int row) { m_nFirstVisible = row; }

private:
    std::vector<UListControlItem> m_Rows;
    // Set while rows wait to be loaded; null at construction.
    void* m_pPending = nullptr;
    int m_nCurItem = -1;
    int m_nUnitRowHeight;
    int m_nFirstVisible = 0;
    int m_nAttendItem = -1;
};
