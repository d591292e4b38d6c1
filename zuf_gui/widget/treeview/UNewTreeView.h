#pragma once

#include "UAbstractItemView.h"
#include "ZufGuiExport.h"

#include <vector>

// The model-based tree: one row per shown model index, indented by its
// depth; the columns of the model side by side.
class ZUF_GUI_EXPORT UNewTreeView : public UAbstractItemView
{
public:
    // A shown row: the model index and its depth below the root.
    struct ViewItem
    {
        UModelIndex m_Index;
        int m_nDepth = 0;
    };

    UNewTreeView(UObject* parent, int id, short x, short y, short width, short height,
                 UCtrlAbstractFactory* factory);
    ~UNewTreeView() override;

    int GetType() const override { return 56; }
    bool IsEmpty() override { return m_ViewItems.empty(); }
    int GetContentSizeX() override;
    int GetContentSizeY() override;

    // The shown rows: the model's rows under the root, depth first,
    // children only of expanded rows.
    void RebuildViewItems();
    void SetExpanded(const UModelIndex& index, bool expanded);
    bool IsExpanded(const UModelIndex& index) const;
    int RowCount() const { return static_cast<int>(m_ViewItems.size()); }
    // A default item outside the rows.
    ViewItem GetViewItem(int row) const;
    // The first row on screen and how far it is scrolled out of view.
    void FirstVisibleItem(int& row, int& offset) const;
    void SetFirstVisibleItem(int row, int offset);
    // (depth + 1 when the root is decorated) x the indentation unit.
    int IndentationForItem(int row) const;
    int GetIndentation() const { return m_nIndentation; }
    void SetIndentation(int unit) { m_nIndentation = unit; }
    bool RootIsDecorated() const { return m_bRootDecorated; }
    void SetRootIsDecorated(bool on) { m_bRootDecorated = on; }
    int GetDecorationWidth() const { return m_nDecorationWidth; }
    void SetDecorationWidth(int width) { m_nDecorationWidth = width; }
    int GetRowHeight() const { return m_nRowHeight; }
    void SetRowHeight(int height) { m_nRowHeight = height; }
    int GetCurItem() const { return m_nCurItem; }
    void SetCurItem(int row) { m_nCurItem = row; }
    int GetAttendedItem() const { return m_nAttendItem; }
    void SetAttendedItem(int row) { m_nAttendItem = row; }
    bool ItemAttended(const UModelIndex& index) const;
    int ColumnCount() const;
    // 0 for a column without a width.

private:
    void AddRows(const UModelIndex& parent, int depth);

    std::vector<ViewItem> m_ViewItems;
    std::vector<UModelIndex> m_Expanded;
    int m_nFirstVisible = 0;
    int m_nFirstVisibleOffset = 0;
    int m_nIndentation = 20;
    bool m_bRootDecorated = true;
    int m_nDecorationWidth = 20;
    int m_nRowHeight;
    int m_nCurItem = -1;
    int m_nAttendItem = -1;
};
