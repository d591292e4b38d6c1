#pragma once

#include "UNewTreeView.h"
#include "ZufGuiExport.h"

// The model tree for check-box selection of subtrees: in multiple selection
// a row's selection goes to its whole shown subtree, a shown parent stays
// selected exactly while all its shown children are, rows shown by an
// expansion take their parent's state, and a press anywhere on a row with
// children expands or collapses it. In single selection it is the plain
// tree view.
class ZUF_GUI_EXPORT UNewTreeViewSupportMultiSelection : public UNewTreeView
{
public:
    UNewTreeViewSupportMultiSelection(UObject* parent, int id, short x, short y, short width, short height,
                                      UCtrlAbstractFactory* factory);

    bool Expand(int position) override;
    void SetCurItem(int position, bool select, bool notify, bool ensureVisible) override;
    using UNewTreeView::SetCurItem;
    void SetItemSelected(int position, UItemSelectionModel::SelectionFlags flags) override;
    using UNewTreeView::SetItemSelected;
    int DecorationAt(int x, int y) override;
    URect GetDecorationRect(int position) override;

    // Whether every shown child of the index is selected; true for an
    // invalid index and one without shown children.
    bool CalculateItemSelectedState(const UModelIndex& index);

protected:
    void OnChildItemSelectedChange(const UModelIndex& index, bool select, bool force);
    void OnParentItemSelectedChange(const UModelIndex& index, bool select);

private:
    bool SubtreeMode() const { return GetSelectionMode() != SingleSelection; }
    // The index is in the selection model's list (false when it serves
    // another model).
    bool Listed(const UModelIndex& index) const;
};
