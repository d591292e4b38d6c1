#pragma once

#include "UAbstractModel.h"
#include "UVariant.h"
#include "UWidgetItemData.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UTreeModel;

// One row of a tree model: per column a list of (role, value) pairs, and
// the child rows it owns. Deleting a node deletes its subtree; a node is
// deleted through its parent (RemoveRows) or after RemoveChild.
class ZUF_GUI_EXPORT UTreeWidgetItem
{
public:
    using Column = std::vector<UWidgetItemData>;

    // Takes the parent's model and is appended to the parent's children.
    explicit UTreeWidgetItem(UTreeWidgetItem* parent);
    // Takes the model; appended to the parent's children when there is one.
    UTreeWidgetItem(UTreeModel* model, UTreeWidgetItem* parent);
    UTreeWidgetItem(const UTreeWidgetItem&) = delete;
    UTreeWidgetItem& operator=(const UTreeWidgetItem&) = delete;
    virtual ~UTreeWidgetItem();

    // By the values of the column last set with SetCurSortingColumn; values
    // of different kinds, or absent ones, never order.
    virtual bool operator<(const UTreeWidgetItem& other) const;
    virtual bool operator>(const UTreeWidgetItem& other) const;

    // Stores the model and sizes the columns of this node and its subtree
    // to the model's column count.
    void SetModel(UTreeModel* model);
    UTreeModel* GetModel() const { return m_pModel; }
    UTreeWidgetItem* Parent() const { return m_pParent; }
    int ChildSize() const { return static_cast<int>(m_Children.size()); }
    // Null outside 0..ChildSize()-1.
    UTreeWidgetItem* GetChild(int i) const;
    // -1 when absent.
    int IndexOfChild(const UTreeWidgetItem* node) const;
    int GetColumn() const { return static_cast<int>(m_Columns.size()); }

    // Puts the node at i (at the end for a negative or too large i); a node
    // of another parent leaves that parent first, one of this parent moves.
    // A node that is this item or one of its ancestors is refused.
    void InsertChild(int i, UTreeWidgetItem* node);
    void AppendChild(UTreeWidgetItem* node) { InsertChild(-1, node); }
    // Take a child out of the list without deleting it.
    void RemoveChild(int i);
    void RemoveChild(UTreeWidgetItem* node);

    // Copies the values of the role into out (the last one stays); out is
    // untouched outside the columns.
    void Data(int column, UVariant& out, int role) const;
    // One value per role; the columns grow to hold the column.
    void SetData(int column, int role, const UVariant& value);
    // Empty columns at at, in this node and its subtree.
    void InsertColumn(int at, int count);
    void DeleteColumn(int i);
    void AppendColumn(const Column& column) { m_Columns.push_back(column); }
    // Drops the columns from count on, in this node and its subtree.
    void TruncateColumns(int count);

    // Deletes the children row..row+count-1, telling the views first.
    void RemoveRows(int row, int count);
    // Sorts the children by the column, and their children when recursive.
    bool SortChildren(int column, UAbstractModel::SortOrder order, bool recursive);

    void SetCurSortingColumn(int column) { mCurSortingColumn = column; }
    int GetCurSortingColumn() const { return mCurSortingColumn; }
    void SetmCompareRole(DataRole role) { mCompareRole = role; }
    int64_t GetItemData() const { return m_nItemData; }
    void SetItemData(int64_t data) { m_nItemData = data; }

private:
    friend class UTreeModel;
    // The values this node and the other compare in the sorting column.
    void ComparedValues(const UTreeWidgetItem& other, const UVariant*& mine, const UVariant*& theirs) const;
    // The value this node compares in the column for the compare role: its
    // side of ComparedValues in a comparison under that role.
    const UVariant* SortingValue(int column, DataRole role) const;
    bool IsSelfOrAncestor(const UTreeWidgetItem* node) const;
    // Leaves the current parent's list and records the new parent.
    void ReSetParent(UTreeWidgetItem* parent);
    void ResizeColumns(int count);

    UTreeModel* m_pModel = nullptr;
    std::vector<Column> m_Columns;
    std::vector<UTreeWidgetItem*> m_Children;
    UTreeWidgetItem* m_pParent = nullptr;
    int64_t m_nItemData = 0;
    int mCurSortingColumn = -1;
    DataRole mCompareRole = TextRole;
};
