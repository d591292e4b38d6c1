#pragma once

#include "UAbstractModel.h"
#include "ZufGuiExport.h"

#include <vector>

class UTreeWidgetItem;

// The general item model: a tree of nodes under an invisible root, plus a
// header node whose columns hold the column titles and give the model its
// column count. An index is (row among the parent's children, column, the
// model, the row's node); an invalid parent index means the root.
class ZUF_GUI_EXPORT UTreeModel : public UAbstractModel
{
public:
    explicit UTreeModel(UObject* parent = nullptr);
    ~UTreeModel() override;

    UModelIndex Index(int row, int column, const UModelIndex& parent) override;
    // The index of a node in a column; invalid for null, the root, a node
    // without parent and a negative column.
    UModelIndex Index(const UTreeWidgetItem* node, int column) const;
    UModelIndex Parent(const UModelIndex& index) override;
    // Parent(a) == Parent(b), told from the nodes alone: without the
    // parents' rows, which take a search of their siblings.
    bool SameParent(const UModelIndex& a, const UModelIndex& b) const;
    int RowCount(const UModelIndex& parent) const override;
    int ColumnCount(const UModelIndex& parent) const override;
    bool HasChild(const UModelIndex& index) const override;
    void Data(const UModelIndex& index, UVariant& out, int role) const override;
    bool SetData(const UModelIndex& index, const UVariant& value, int role, bool notify) override;
    void GetHeaderData(UVariant& out, int section, UOrientation orientation, int role) const override;
    bool SetHeaderData(int section, UOrientation orientation, const UVariant& value, int role) override;
    void DataChanged(const UModelIndex& index) override;
    void ReleaseAllData() override;
    bool Sort(int column, SortOrder order) override;

    virtual bool InsertRows(int row, int count, const UModelIndex& parent, bool notify);
    virtual bool RemoveRows(int row, int count, const UModelIndex& parent, bool notify);
    virtual bool InsertColumns(int first, int count, const UModelIndex& parent);
    virtual int GetItemChildNum(UTreeWidgetItem* node) const;

    // Grows or shrinks the header's columns and tells the views.
    void SetColumnCount(int count);
    // Sorts one node's children; the views learn the new rows (0x1000067).
    void SortItems(std::vector<UTreeWidgetItem*>& children, int column, SortOrder order);
    // Publishes the deletion of the sibling rows first..last (0x1000069).
    void NotifyDataDeleting(UTreeWidgetItem* first, UTreeWidgetItem* last);
    // For code that adds nodes itself.
    void EmitForRowsInserted(int first, int count, const UModelIndex& parent);

    UModelIndex GetRootIndex() const { return UModelIndex(); }
    UTreeWidgetItem* GetRootItem() const { return mRootItem; }
    UTreeWidgetItem* GetHeaderItem() const { return m_pHeaderItem; }
    // Null for an invalid index.
    UTreeWidgetItem* ModelIndexToItem(const UModelIndex& index) const;

    // Null sorts first.
    static bool LessThan(const UTreeWidgetItem* a, const UTreeWidgetItem* b);
    static bool GreaterThan(const UTreeWidgetItem* a, const UTreeWidgetItem* b);

private:
    void EmitForRowsRemoved(int first, int count, const UModelIndex& parent);
    void EmitForColumnsInserted(int first, int count, const UModelIndex& parent);
    void EmitForColumnsRemoved(int first, int count, const UModelIndex& parent);
    void EmitChildrenChanged(int message, int first, int count, const UModelIndex& parent);
    // The parent index's node, the root for an invalid one.
    UTreeWidgetItem* ParentNode(const UModelIndex& parent) const;
    // The node Parent(index) names; null where Parent gives the invalid
    // index.
    const UTreeWidgetItem* ParentNodeOf(const UModelIndex& index) const;

    UTreeWidgetItem* mRootItem;
    UTreeWidgetItem* m_pHeaderItem;
};
