/*
 * Keeps a list view's rows as finished items in m_Items and answers the view from them. Size and
 * emptiness come straight from the container, while clearing, searching, swapping, moving and the
 * selection totals go to helpers of the base class. The remaining methods are defined out of line.
 */
#pragma once

#include "UAbstractListViewDataProvideStrategy.h"
#include "ZufGuiExport.h"

// The default store of a list view: fully built rows.
class ZUF_GUI_EXPORT URealTimeListViewProvideStrategy : public UAbstractListViewDataProvideStrategy
{
public:
    explicit URealTimeListViewProvideStrategy(UListView* context);
    ~URealTimeListViewProvideStrategy() override;

    bool IsEmpty() override { return m_Items.empty(); }
    void ClearItem() override { ClearData(); }
    // The view counts and indexes rows with int, so the container's unsigned size is converted
    // here.
    int GetItemSize() override { return static_cast<int>(m_Items.size()); }
    UListItem* GetItem(int index) override;
    int GetItemIndex(UListItem* item) override { return FindItem(item); }
    void InsertItem(UListItem* item, int index) override;
    bool RemoveItem(int index) override;
    bool RemoveItem(UListItem* item) override;
    void SwapItem(int index1, int index2) override { SwapRows(index1, index2); }
    void SetItemPosi(int index, int newIndex) override { MoveRow(index, newIndex); }
    bool CalculateIsSelectedAll() override { return AllSelected(); }
    bool HasItemSelected() override { return AnySelected(); }
    // Every row through SetSelectedFromAll, then one resynchronisation of
    // the view's select column.
    void SetAllSelected(bool selected) override;
    bool GetItemIsSelected(int index) override;
    void SetItemSelected(int index, bool selected) override;
    int GetItemHeight(int index) override;
    // Has nothing to do, because rows are complete when InsertItem receives them.
    void GenerateAllItemData() override {}
};
