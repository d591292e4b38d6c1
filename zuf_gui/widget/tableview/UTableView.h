#pragma once

#include "UAbstractItemView.h"
#include "ULayoutAlign.h"
#include "ZufGuiExport.h"

#include <set>
#include <vector>

// A model-based grid of cells with an optional top and left header
// (widget type 12).
class ZUF_GUI_EXPORT UTableView : public UAbstractItemView
{
public:
    UTableView(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UTableView() override;

    int GetType() const override { return 12; }
    bool IsEmpty() override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    bool HasTopHeader() override { return m_pHorizontalHeader != nullptr; }
    bool HasLeftHeader() override { return m_pVerticalHeader != nullptr; }
    // The left header's width, 0 without one.
    int GetHeaderSizeX() override;
    // The top header's height, 0 without one.
    int GetHeaderSizeY() override;
    int GetLeftHeaderWidth() override { return GetHeaderSizeX(); }
    int GetTopHeaderHeight() override { return GetHeaderSizeY(); }

    const UModelIndex& GetCurItem() const { return m_CurItem; }
    void SetCurItem(const UModelIndex& index) { m_CurItem = index; }
    // The headers are child widgets of the caller's; null removes.
    UWidget* GetHorizontalHeader() const { return m_pHorizontalHeader; }
    void SetHorizontalHeader(UWidget* header) { m_pHorizontalHeader = header; }
    UWidget* GetVerticalHeader() const { return m_pVerticalHeader; }
    void SetVerticalHeader(UWidget* header) { m_pVerticalHeader = header; }
    int GetRowHeight() const { return m_nRowHeight; }
    void SetRowHeight(int height) { m_nRowHeight = height; }
    // The cell at the top-left of the view port and how far the view port
    // starts into it; invalid without a model, without a shown row or
    // column, or when the offsets pass the content.
    UModelIndex GetFirstVisibleIndex(int& offsetX, int& offsetY);
    // Rows under the root only.
    bool IsRowHidden(int row, const UModelIndex& parent) const;
    void SetRowHidden(int row, bool hidden);
    // The model's index of a cell under the root; invalid without a model.
    UModelIndex GetIndex(int row, int column);
    // Left for a column without one.
    LayoutHAlign GetColumnTextHAlign(int column) const;
    void SetColumnTextHAlign(int column, LayoutHAlign align);

private:
    UModelIndex m_CurItem;
    UWidget* m_pHorizontalHeader = nullptr;
    UWidget* m_pVerticalHeader = nullptr;
    int m_nRowHeight;
    std::set<int> m_HiddenRows;
    std::vector<LayoutHAlign> m_ColumnAligns;
};
