#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UListItem;
class UListView;

// How a list sorts: 1 ascending, -1 descending, any other value not at all.
using SortOrder = int32_t;

// Where a list view keeps its rows. The strategy owns the rows and deletes
// them when they are removed, cleared or when it goes itself.
class ZUF_GUI_EXPORT UAbstractListViewDataProvideStrategy
{
public:
    explicit UAbstractListViewDataProvideStrategy(UListView* context);
    UAbstractListViewDataProvideStrategy(const UAbstractListViewDataProvideStrategy&) = delete;
    UAbstractListViewDataProvideStrategy& operator=(const UAbstractListViewDataProvideStrategy&) = delete;
    virtual ~UAbstractListViewDataProvideStrategy();

    virtual bool IsEmpty() = 0;
    virtual void ClearItem() = 0;
    virtual int GetItemSize() = 0;
    virtual UListItem* GetItem(int index) = 0;
    virtual int GetItemIndex(UListItem* item) = 0;
    virtual void InsertItem(UListItem* item, int index) = 0;
    virtual bool RemoveItem(int index) = 0;
    virtual bool RemoveItem(UListItem* item) = 0;
    // Both must be rows (reported; nothing changes otherwise).
    virtual void SwapItem(int index1, int index2) = 0;
    // Takes row `index` out and puts it back at newIndex, clamped to the
    // rows (reported for a missing row; nothing changes).
    virtual void SetItemPosi(int index, int newIndex) = 0;
    virtual bool CalculateIsSelectedAll() = 0;
    virtual bool HasItemSelected() = 0;
    virtual void SetAllSelected(bool selected) = 0;
    // Completes every row, then sorts the rows by the view's sort column:
    // ascending for 1, descending for -1, not at all otherwise. The order of
    // rows that compare equal is not kept; whatever the cells answer, the
    // sort stays inside the rows.
    virtual void OnSort(SortOrder order);
    virtual bool GetItemIsSelected(int index) = 0;
    virtual void SetItemSelected(int index, bool selected) = 0;
    virtual int GetItemHeight(int index) = 0;
    virtual void GenerateAllItemData() = 0;

    UListView* GetContext() const { return m_pContext; }
    // Deletes every row.
    void ClearData();
    static bool ListItemLessThan(UListItem* a, UListItem* b);
    static bool ListItemGreaterThan(UListItem* a, UListItem* b);

protected:
    // The shared forms of the real-time and the delay-time operations.
    int FindItem(const UListItem* item) const;
    void SwapRows(int index1, int index2);
    void MoveRow(int index, int newIndex);
    bool AnySelected() const;
    bool AllSelected() const;

    UListView* m_pContext;
    std::vector<UListItem*> m_Items;
};
