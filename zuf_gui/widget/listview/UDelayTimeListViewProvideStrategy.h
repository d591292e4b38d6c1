#pragma once

#include "UAbstractListViewDataProvideStrategy.h"
#include "ZufGuiExport.h"

class UAbstractListViewDataConvertStrategy;

// A list of records of an outside source that costs only what is shown: one
// empty placeholder row per record, filled by the convert strategy the
// first time the row is asked for. Selection lives in the placeholders and
// survives loading. Without a convert strategy (reported) the list is
// empty; rows beyond the placeholders are never answered, even when the
// source's count changed without a new index map.
class ZUF_GUI_EXPORT UDelayTimeListViewProvideStrategy : public UAbstractListViewDataProvideStrategy
{
public:
    explicit UDelayTimeListViewProvideStrategy(UListView* context);
    ~UDelayTimeListViewProvideStrategy() override;

    bool IsEmpty() override;
    void ClearItem() override;
    // The source's count, at most the placeholders.
    int GetItemSize() override;
    // Loads the row once.
    UListItem* GetItem(int index) override;
    int GetItemIndex(UListItem* item) override { return FindItem(item); }
    void InsertItem(UListItem* item, int index) override;
    bool RemoveItem(int index) override;
    bool RemoveItem(UListItem* item) override;
    void SwapItem(int index1, int index2) override { SwapRows(index1, index2); }
    void SetItemPosi(int index, int newIndex) override { MoveRow(index, newIndex); }
    bool CalculateIsSelectedAll() override;
    bool HasItemSelected() override;
    void SetAllSelected(bool selected) override;
    // Neither loads the row.
    bool GetItemIsSelected(int index) override;
    void SetItemSelected(int index, bool selected) override;
    // The view's item height, without touching the row.
    int GetItemHeight(int index) override;
    void GenerateAllItemData() override;
    // Deletes every row and makes one placeholder per record of the source;
    // the view forgets the rows it remembered.
    virtual void GenerateIndexMap();

    // Takes the source over (the old one is deleted); the view must have
    // columns. Builds the index map.
    void SetListViewDataConvertStrategy(UAbstractListViewDataConvertStrategy* strategy);
    UAbstractListViewDataConvertStrategy* GetListViewDataConvertStrategy() const { return m_pDataConvertStrategy; }

private:
    // Reports a missing source.
    bool HasSource() const;
    UListItem* Placeholder(int index) const;

    UAbstractListViewDataConvertStrategy* m_pDataConvertStrategy = nullptr;
};
