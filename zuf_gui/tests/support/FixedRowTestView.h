#pragma once

// A small concrete item view for the model/view tests: the rows of the root
// index one below the other, each the same height, the model's columns side
// by side, each the same width, with hidden rows and columns left out of
// the geometry. It hit-tests screen points, places cells relative to
// itself, scrolls a cell into view and notes what the base asks of it.

#include "UAbstractItemView.h"
#include "UAbstractModel.h"
#include "UChildItemSortedInfo.h"
#include "UChildrenChangedInfo.h"
#include "UPoint.h"

#include <set>
#include <vector>

class FixedRowTestView : public UAbstractItemView
{
public:
    FixedRowTestView(UObject* parent, int id, short x, short y, short width, short height, int rowHeight = 20,
                     int columnWidth = 50)
        : UAbstractItemView(parent, id, x, y, width, height, nullptr), m_nRowHeight(rowHeight),
          m_nColumnWidth(columnWidth)
    {
    }

    int GetContentSizeX() override { return ShownColumns() * m_nColumnWidth; }
    int GetContentSizeY() override { return ShownRowsBefore(RowCount()) * m_nRowHeight; }
    bool IsEmpty() override { return RowCount() == 0; }

    int RowCount() const override { return GetModel() != nullptr ? GetModel()->RowCount(GetRootIndex()) : 0; }
    int ColumnCount() const { return GetModel() != nullptr ? GetModel()->ColumnCount(GetRootIndex()) : 0; }
    bool IsRowHidden(int row, const UModelIndex& parent) const override
    {
        return parent == GetRootIndex() && m_HiddenRows.count(row) != 0;
    }
    bool HasRowsHidden() const override { return !m_HiddenRows.empty(); }
    void SetRowHidden(int row, bool hidden)
    {
        if (hidden)
            m_HiddenRows.insert(row);
        else
            m_HiddenRows.erase(row);
    }

    // Relative to the view; empty for a cell not shown under the root.
    URect RectToViewForIndex(const UModelIndex& index) override
    {
        if (!index.IsValid() || index.Model() != GetModel() || index.Parent() != GetRootIndex() ||
            IsRowHidden(index.Row(), GetRootIndex()) || IsColumnHidden(index.Column()))
            return URect();
        const int top = ShownRowsBefore(index.Row()) * m_nRowHeight - GetOffsetY();
        const int left = ShownColumnsBefore(index.Column()) * m_nColumnWidth - GetOffsetX();
        return URect(left, top, left + m_nColumnWidth, top + m_nRowHeight);
    }
    // The cell under a screen point; invalid outside the rows and columns.
    UModelIndex ModelIndexAt(int x, int y) override
    {
        const UPoint* at = GetPosi();
        const int vx = x - at->GetX() + GetOffsetX(), vy = y - at->GetY() + GetOffsetY();
        if (GetModel() == nullptr || vx < 0 || vy < 0 || m_nRowHeight <= 0 || m_nColumnWidth <= 0)
            return UModelIndex();
        const int row = NthShown(vy / m_nRowHeight, RowCount(), [this](int r) {
            return IsRowHidden(r, GetRootIndex());
        });
        const int column = NthShown(vx / m_nColumnWidth, ColumnCount(), [this](int c) { return IsColumnHidden(c); });
        if (row < 0 || column < 0)
            return UModelIndex();
        return GetModel()->Index(row, column, GetRootIndex());
    }
    // Scrolls vertically just enough to show the cell's row.
    void SetModelIndexVisible(const UModelIndex& index) override
    {
        m_Visible.push_back(index);
        const URect rect = RectToViewForIndex(index);
        if (rect.Width() <= 0)
            return;
        if (rect.Top() < 0)
            ScrollYTo(GetOffsetY() + rect.Top(), false);
        else if (rect.Bottom() > GetHeight())
            ScrollYTo(GetOffsetY() + rect.Bottom() - GetHeight(), false);
    }
    void SetCurItem(const UModelIndex& index, bool, UItemSelectionModel::SelectionFlags flags) override
    {
        m_CurItem = index;
        if (GetSelectionModel() != nullptr)
            GetSelectionModel()->Select(index, flags);
    }
    void SelectedAll(bool select) override
    {
        if (GetSelectionModel() == nullptr || GetModel() == nullptr)
            return;
        if (!select || RowCount() == 0 || ColumnCount() == 0)
        {
            GetSelectionModel()->Clear(true);
            return;
        }
        const UModelIndex first = GetModel()->Index(0, 0, GetRootIndex());
        const UModelIndex last = GetModel()->Index(RowCount() - 1, ColumnCount() - 1, GetRootIndex());
        GetSelectionModel()->Select(UItemSelectionRange{first, last}, UItemSelectionModel::ClearAndSelect);
    }
    void UpdateItemSelection(const std::vector<UModelIndex>& indexes) override { m_Repainted.push_back(indexes); }
    void OnLBDoubleClicked(const UModelIndex& index) override { m_DoubleClicked.push_back(index); }
    void ScrollHeaderBy(int dx, int dy) override { m_HeaderScrolls.push_back({dx, dy}); }
    void OnRowsInserted(const UChildrenChangedInfo* info) override { m_RowsInserted.push_back(*info); }
    void OnRowsRemoved(const UChildrenChangedInfo* info) override { m_RowsRemoved.push_back(*info); }
    void OnColumnsInserted(const UChildrenChangedInfo* info) override { m_ColumnsChanged.push_back(*info); }
    void OnColumnsRemoved(const UChildrenChangedInfo* info) override { m_ColumnsChanged.push_back(*info); }
    void OnColumnSorted(int column) override { m_SortedColumns.push_back(column); }
    void OnRotation(bool towardsStart, int steps) override { m_Rotations.push_back(towardsStart ? -steps : steps); }
    void OnMultiEncClicked() override { ++m_nEncoderClicks; }
    void OnCloseEditor() override { ++m_nEditorClosedByFocus; }

    UModelIndex& EditingIndex() { return GetEditingModelIndex(); }
    using UAbstractItemView::SetHorizontalHeaderView;
    int GetRowHeight() const { return m_nRowHeight; }
    int GetColumnWidthUnit() const { return m_nColumnWidth; }

    struct Scroll
    {
        int dx, dy;
    };
    UModelIndex m_CurItem;
    std::vector<UModelIndex> m_Visible;
    std::vector<std::vector<UModelIndex>> m_Repainted;
    std::vector<UModelIndex> m_DoubleClicked;
    std::vector<Scroll> m_HeaderScrolls;
    std::vector<UChildrenChangedInfo> m_RowsInserted;
    std::vector<UChildrenChangedInfo> m_RowsRemoved;
    std::vector<UChildrenChangedInfo> m_ColumnsChanged;
    std::vector<int> m_SortedColumns;
    std::vector<int> m_Rotations;
    int m_nEncoderClicks = 0;
    int m_nEditorClosedByFocus = 0;

private:
    int ShownRowsBefore(int row) const
    {
        int shown = 0;
        for (int r = 0; r < row; ++r)
            shown += IsRowHidden(r, GetRootIndex()) ? 0 : 1;
        return shown;
    }
    int ShownColumnsBefore(int column) const
    {
        int shown = 0;
        for (int c = 0; c < column; ++c)
            shown += IsColumnHidden(c) ? 0 : 1;
        return shown;
    }
    int ShownColumns() const { return ShownColumnsBefore(ColumnCount()); }
    // The n-th (from 0) of count entries that are not hidden; -1 when none.
    template <class Hidden> static int NthShown(int n, int count, Hidden hidden)
    {
        for (int i = 0; i < count; ++i)
        {
            if (hidden(i))
                continue;
            if (n-- == 0)
                return i;
        }
        return -1;
    }

    int m_nRowHeight;
    int m_nColumnWidth;
    std::set<int> m_HiddenRows;
};
