#pragma once

#include "UItemSelectionRange.h"
#include "UModelIndex.h"
#include "UObject.h"
#include "ZufGuiExport.h"

#include <vector>

class UAbstractModel;
struct UChildItemSortedInfo;
struct UChildrenChangedInfo;

// The selected cells of one view, in the order they were added, each once.
// Commands of flag bits change it; the view keeps it in step with the
// model's inserts, deletions and sorts, and every command is announced
// (0x100006a) so that the views repaint.
class ZUF_GUI_EXPORT UItemSelectionModel : public UObject
{
public:
    enum SelectionFlag : int
    {
        NoUpdate = 0,
        ClearFlag = 0x01,
        SelectFlag = 0x02,
        DeselectFlag = 0x04,
        ToggleFlag = 0x08,
        RowsFlag = 0x20,
        ColumnsFlag = 0x40,
        ClearAndSelect = ClearFlag | SelectFlag,
    };
    using SelectionFlags = int;

    UItemSelectionModel(UObject* parent, UAbstractModel* model);
    ~UItemSelectionModel() override;

    virtual void Select(const UItemSelectionRange& range, SelectionFlags flags);
    virtual void Select(const UModelIndex& index, SelectionFlags flags);
    // Takes the deleted cells out, with every cell below them in the tree,
    // and closes up the rows and columns after them.
    virtual void OnIndexesDeleting(const UItemSelectionRange* range);
    // Empties the list, forgets the current index and the model.
    virtual void Reset();

    void Clear(bool notify);
    bool IsSelected(const UModelIndex& index) const;
    bool HasSelection() const { return !m_SelectedList.empty(); }
    void AdjustOnRowsInserted(const UChildrenChangedInfo* info);
    void AdjustOnChildItemsSorted(const UChildItemSortedInfo* info, const std::vector<int>& table);

    UAbstractModel* GetModel() const { return m_pModel; }
    void SetModel(UAbstractModel* model) { m_pModel = model; }
    const std::vector<UModelIndex>& SelectedList() const { return m_SelectedList; }
    const UModelIndex& CurrentIndex() const { return m_CurrentIndex; }
    void SetCurrentIndex(const UModelIndex& index) { m_CurrentIndex = index; }

private:
    bool Holds(const UModelIndex& index) const;
    void Remove(const UModelIndex& index);
    void Publish(std::vector<UModelIndex>& affected);
    // The range widened to whole rows or columns as the flags ask.
    UItemSelectionRange Widened(const UItemSelectionRange& range, SelectionFlags flags) const;

    UAbstractModel* m_pModel;
    std::vector<UModelIndex> m_SelectedList;
    UModelIndex m_CurrentIndex;
};
