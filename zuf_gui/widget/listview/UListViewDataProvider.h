#pragma once

#include "UAbstractListViewDataProvideStrategy.h"
#include "ZufGuiExport.h"

// The rows of a list view, kept by an exchangeable provide strategy (owned;
// the real-time one at first) to which every request is passed.
class ZUF_GUI_EXPORT UListViewDataProvider
{
public:
    explicit UListViewDataProvider(UListView* view);
    UListViewDataProvider(const UListViewDataProvider&) = delete;
    UListViewDataProvider& operator=(const UListViewDataProvider&) = delete;
    virtual ~UListViewDataProvider();

    bool IsEmpty() { return m_pStrategy->IsEmpty(); }
    void ClearItem() { m_pStrategy->ClearItem(); }
    int GetItemSize() { return m_pStrategy->GetItemSize(); }
    UListItem* GetItem(int index) { return m_pStrategy->GetItem(index); }
    int GetItemIndex(UListItem* item) { return m_pStrategy->GetItemIndex(item); }
    void InsertItem(UListItem* item, int index) { m_pStrategy->InsertItem(item, index); }
    bool RemoveItem(int index) { return m_pStrategy->RemoveItem(index); }
    bool RemoveItem(UListItem* item) { return m_pStrategy->RemoveItem(item); }
    void SwapItem(int index1, int index2) { m_pStrategy->SwapItem(index1, index2); }
    void SetItemPosi(int index, int newIndex) { m_pStrategy->SetItemPosi(index, newIndex); }
    bool CalculateIsSelectedAll() { return m_pStrategy->CalculateIsSelectedAll(); }
    bool HasItemSelected() { return m_pStrategy->HasItemSelected(); }
    void SetAllSelected(bool selected) { m_pStrategy->SetAllSelected(selected); }
    void OnSort(SortOrder order) { m_pStrategy->OnSort(order); }
    bool GetItemIsSelected(int index) { return m_pStrategy->GetItemIsSelected(index); }
    void SetItemSelected(int index, bool selected) { m_pStrategy->SetItemSelected(index, selected); }
    int GetItemHeight(int index) { return m_pStrategy->GetItemHeight(index); }

    // Deletes the current strategy, and with it its rows, and takes this
    // one over; null is reported and keeps the current one.
    void SetDataProvideStrategy(UAbstractListViewDataProvideStrategy* strategy);
    UAbstractListViewDataProvideStrategy* GetDataProvideStrategy() const { return m_pStrategy; }
    UListView* GetListView() const { return m_pListView; }

private:
    UListView* m_pListView;
    UAbstractListViewDataProvideStrategy* m_pStrategy;
};
