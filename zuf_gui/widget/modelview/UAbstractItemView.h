#pragma once

#include "UModelIndex.h"
#include "UScrollArea.h"
#include "ZufGuiExport.h"

#include <map>
#include <set>
#include <vector>

class UAbstractDelegate;
class UAbstractModel;

// The base of the model/view item views: a model with a root index, item
// delegates per column, hidden columns, the selection mode and the
// selected indexes.
class ZUF_GUI_EXPORT UAbstractItemView : public UScrollArea
{
public:
    enum SelectionMode : int
    {
        NoSelection = 0,
        SingleSelection = 1,
        CheckBoxSelection = 2,
    };

    UAbstractItemView(UObject* parent, int id, short x, short y, short width, short height,
                      UCtrlAbstractFactory* factory);
    ~UAbstractItemView() override;

    // Not owned.
    virtual void SetModel(UAbstractModel* model);
    UAbstractModel* GetModel() const { return m_pModel; }
    virtual void SetRootIndex(const UModelIndex& root) { m_RootIndex = root; }
    const UModelIndex& GetRootIndex() const { return m_RootIndex; }

    // The delegate of the index's column, else the view's; null when none.
    UAbstractDelegate* DelegateForIndex(const UModelIndex& index) const;
    // Not owned.
    void SetItemDelegate(UAbstractDelegate* del) { m_pItemDelegate = del; }
    void SetItemDelegateForColumn(int column, UAbstractDelegate* del);

    bool IsColumnHidden(int column) const { return m_HiddenColumns.count(column) != 0; }
    void SetColumnHidden(int column, bool hidden);
    SelectionMode GetSelectionMode() const { return m_eSelectionMode; }
    void SetSelectionMode(SelectionMode mode) { m_eSelectionMode = mode; }
    bool ModelIndexSelected(const UModelIndex& index) const;
    void SetModelIndexSelected(const UModelIndex& index, bool selected);
    // The width of each column; 0 for a column without one.
    int GetColumnWidth(int column) const;
    void SetColumnWidths(const std::vector<int>& widths) { m_ColumnWidths = widths; }
    // The sum of the widths of the columns that are not hidden.
    int ShownColumnsWidth() const;

private:
    UAbstractModel* m_pModel = nullptr;
    UModelIndex m_RootIndex;
    UAbstractDelegate* m_pItemDelegate = nullptr;
    std::map<int, UAbstractDelegate*> m_ColumnDelegates;
    std::set<int> m_HiddenColumns;
    SelectionMode m_eSelectionMode = SingleSelection;
    // Selected cells by row and column under the root.
    std::set<std::pair<int, int>> m_Selected;
    std::vector<int> m_ColumnWidths;
};
