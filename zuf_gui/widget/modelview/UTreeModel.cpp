/*
 * Stores rows as nodes, answers index queries by going between an index and the node in its
 * handle, and publishes messages about changes. Two nodes carry the model: the root, whose
 * children are the top rows, and the header, whose columns set one column count for the whole
 * tree. Inserts, removals and sorts are done first and announced after, so receivers see the new
 * state; ReleaseAllData and NotifyDataDeleting announce beforehand, while the cells still exist.
 * Records built here for a message are locals, gone once the publishing method returns.
 */
#include "UTreeModel.h"

#include "UChildItemSortedInfo.h"
#include "UChildrenChangedInfo.h"
#include "UException.h"
#include "UModelMessages.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

namespace
{
void ReportModel(const char* text)
{
    UException::Assert(text, "", __FILE__, __LINE__);
}

long long AsParam(const void* p)
{
    return reinterpret_cast<long long>(p);
}
} // namespace

UTreeModel::UTreeModel(UObject* parent)
    : UAbstractModel(parent), mRootItem(new UTreeWidgetItem(this, nullptr)),
      m_pHeaderItem(new UTreeWidgetItem(this, nullptr))
{
}

UTreeModel::~UTreeModel()
{
    delete mRootItem;
    mRootItem = nullptr;
    delete m_pHeaderItem;
    m_pHeaderItem = nullptr;
    // Comes last: with both pointers null, RowCount and ColumnCount answer 0 to a receiver that
    // still asks.
    PublishModelDestroying();
}

UTreeWidgetItem* UTreeModel::ParentNode(const UModelIndex& parent) const
{
    if (!parent.IsValid())
        return mRootItem;
    // An index of another model names no node of ours.
    if (parent.Model() != this)
        return nullptr;
    // The handle is the node itself and is taken as it is: an index kept past its node's deletion
    // must not come here.
    return static_cast<UTreeWidgetItem*>(parent.InternalData());
}

UTreeWidgetItem* UTreeModel::ModelIndexToItem(const UModelIndex& index) const
{
    // Unlike in ParentNode, an invalid index gives null here and not the root, so Data and SetData
    // cannot reach the root through one.
    return index.IsValid() && index.Model() == this ? static_cast<UTreeWidgetItem*>(index.InternalData()) : nullptr;
}

UModelIndex UTreeModel::Index(int row, int column, const UModelIndex& parent)
{
    // The column is checked against the header, as a node may hold fewer values than the model has
    // columns. The row's upper end is left to GetChild, whose null gives the invalid index.
    if (row < 0 || column < 0 || column >= ColumnCount(parent))
        return UModelIndex();
    const UTreeWidgetItem* node = ParentNode(parent);
    UTreeWidgetItem* child = node != nullptr ? node->GetChild(row) : nullptr;
    return child != nullptr ? UModelIndex(row, column, this, child) : UModelIndex();
}

UModelIndex UTreeModel::Index(const UTreeWidgetItem* node, int column) const
{
    if (node == nullptr || node == mRootItem || node->Parent() == nullptr || column < 0 || node->GetModel() != this)
        return UModelIndex();
    // The row is looked up, not stored in the node, so it holds for the moment only: an index made
    // before an insert or a sort keeps its old row.
    const int row = node->Parent()->IndexOfChild(node);
    if (row < 0)
        return UModelIndex();
    return UModelIndex(row, column, this, const_cast<UTreeWidgetItem*>(node));
}

const UTreeWidgetItem* UTreeModel::ParentNodeOf(const UModelIndex& index) const
{
    const UTreeWidgetItem* node = ModelIndexToItem(index);
    if (node == nullptr)
        return nullptr;
    const UTreeWidgetItem* parent = node->Parent();
    // Null for a top row, whose parent is the root, and for a row under a detached node; Parent
    // can then use parent->Parent() without a check.
    if (parent == nullptr || parent == mRootItem || parent->Parent() == nullptr)
        return nullptr;
    return parent;
}

UModelIndex UTreeModel::Parent(const UModelIndex& index)
{
    const UTreeWidgetItem* parent = ParentNodeOf(index);
    if (parent == nullptr)
        return UModelIndex();
    // Column 0 whatever the column of the child, so the cells (4, 0) and (4, 3) of one row have
    // equal parents.
    return UModelIndex(parent->Parent()->IndexOfChild(parent), 0, this, const_cast<UTreeWidgetItem*>(parent));
}

bool UTreeModel::SameParent(const UModelIndex& a, const UModelIndex& b) const
{
    // Parent gives the invalid index for no node, and for one node always
    // the same index: its row, column 0, this model and the node.
    return ParentNodeOf(a) == ParentNodeOf(b);
}

int UTreeModel::RowCount(const UModelIndex& parent) const
{
    if (mRootItem == nullptr)
        return 0;
    const UTreeWidgetItem* node = ParentNode(parent);
    return node != nullptr ? node->ChildSize() : 0;
}

int UTreeModel::ColumnCount(const UModelIndex&) const
{
    return m_pHeaderItem != nullptr ? m_pHeaderItem->GetColumn() : 0;
}

int UTreeModel::GetItemChildNum(UTreeWidgetItem* node) const
{
    return node != nullptr ? node->ChildSize() : 0;
}

bool UTreeModel::HasChild(const UModelIndex& index) const
{
    // An invalid index means the root, so for it this tells whether there are top rows at all.
    const UTreeWidgetItem* node = ParentNode(index);
    return node != nullptr && node->ChildSize() > 0;
}

void UTreeModel::Data(const UModelIndex& index, UVariant& out, int role) const
{
    if (const UTreeWidgetItem* node = ModelIndexToItem(index))
        node->Data(index.Column(), out, role);
}

bool UTreeModel::SetData(const UModelIndex& index, const UVariant& value, int role, bool notify)
{
    UTreeWidgetItem* node = ModelIndexToItem(index);
    if (node == nullptr)
        return false;
    node->SetData(index.Column(), role, value);
    if (notify)
        DataChanged(index);
    return true;
}

void UTreeModel::GetHeaderData(UVariant& out, int section, UOrientation orientation, int role) const
{
    if (orientation != Horizontal)
        return;
    if (m_pHeaderItem != nullptr)
        m_pHeaderItem->Data(section, out, role);
    else if (role == TextRole)
        out.SetText(std::to_string(section + 1).c_str());
}

bool UTreeModel::SetHeaderData(int section, UOrientation orientation, const UVariant& value, int role)
{
    if (m_pHeaderItem == nullptr || orientation != Horizontal)
        return false;
    m_pHeaderItem->SetData(section, role, value);
    return true;
}

void UTreeModel::DataChanged(const UModelIndex& index)
{
    PublishMessage(ModelMessages::DataChanged, 0, AsParam(&index));
}

void UTreeModel::EmitChildrenChanged(int message, int first, int count, const UModelIndex& parent)
{
    UChildrenChangedInfo info;
    info.m_nFirst = first;
    info.m_nCount = count;
    info.m_Parent = parent;
    // An invalid parent has no model, so this one is filled in and the receiver finds a model in
    // either case.
    info.m_pModel = parent.Model() != nullptr ? const_cast<UAbstractModel*>(parent.Model()) : this;
    PublishMessage(message, 0, AsParam(&info));
}

void UTreeModel::EmitForRowsInserted(int first, int count, const UModelIndex& parent)
{
    EmitChildrenChanged(ModelMessages::RowsInserted, first, count, parent);
}

void UTreeModel::EmitForRowsRemoved(int first, int count, const UModelIndex& parent)
{
    EmitChildrenChanged(ModelMessages::RowsRemoved, first, count, parent);
}

void UTreeModel::EmitForColumnsInserted(int first, int count, const UModelIndex& parent)
{
    EmitChildrenChanged(ModelMessages::ColumnsInserted, first, count, parent);
}

void UTreeModel::EmitForColumnsRemoved(int first, int count, const UModelIndex& parent)
{
    EmitChildrenChanged(ModelMessages::ColumnsRemoved, first, count, parent);
}

bool UTreeModel::InsertRows(int row, int count, const UModelIndex& parent, bool notify)
{
    // A row equal to RowCount appends. Rows hang under column 0 only; the invalid parent has
    // column -1 and passes.
    if (count < 1 || row < 0 || row > RowCount(parent) || parent.Column() > 0)
        return false;
    UTreeWidgetItem* node = ParentNode(parent);
    // A parent of another model counts 0 rows, so an insert at row 0 gets past the check above and
    // ends here.
    if (node == nullptr)
    {
        ReportModel("par");
        return false;
    }
    std::vector<UTreeWidgetItem*> made;
    made.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        auto* child = new UTreeWidgetItem(node->GetModel(), nullptr);
        child->m_pParent = node;
        // Room for the model's columns at once, filled as values come.
        child->m_Columns.reserve(static_cast<size_t>(ColumnCount(parent)));
        made.push_back(child);
    }
    // All at once: one move of the later rows instead of one per new row.
    node->m_Children.insert(node->m_Children.begin() + row, made.begin(), made.end());
    if (notify)
        EmitForRowsInserted(row, count, parent);
    return true;
}

bool UTreeModel::RemoveRows(int row, int count, const UModelIndex& parent, bool notify)
{
    // With 5 rows, row 3 and count 2 pass, count 3 does not. A parent of another model has 0 rows
    // and is refused here.
    if (count < 1 || row < 0 || row + count > RowCount(parent))
        return false;
    UTreeWidgetItem* node = ParentNode(parent);
    if (node == nullptr)
    {
        ReportModel("par_item");
        return false;
    }
    node->RemoveRows(row, count);
    if (notify)
        EmitForRowsRemoved(row, count, parent);
    return true;
}

void UTreeModel::NotifyDataDeleting(UTreeWidgetItem* first, UTreeWidgetItem* last)
{
    // Call this while both nodes still hang under their parent, where Index looks up their rows.
    // The range runs from column 0 of the first row to the last column of the last; without
    // columns the bottom corner is invalid.
    UModelIndex top = Index(first, 0);
    const int columns = ColumnCount(UModelIndex());
    UModelIndex bottom = columns > 0 ? Index(last, columns - 1) : UModelIndex();
    OnModelIndexDeleting(top, bottom);
}

bool UTreeModel::InsertColumns(int first, int count, const UModelIndex& parent)
{
    if (count < 1 || first < 0 || first > ColumnCount(parent) || parent.Column() > 0 || m_pHeaderItem == nullptr)
        return false;
    // The titles move with their columns, as the values do.
    UTreeWidgetItem::Column title;
    title.emplace_back(TextRole, UVariant(""));
    // Inserting 2 columns at 1 moves the title of column 1 to column 3; the root's InsertColumn
    // gets the same numbers.
    m_pHeaderItem->m_Columns.insert(m_pHeaderItem->m_Columns.begin() + first, static_cast<size_t>(count), title);
    if (mRootItem != nullptr)
        mRootItem->InsertColumn(first, count);
    EmitForColumnsInserted(first, count, parent);
    return true;
}

void UTreeModel::SetColumnCount(int count)
{
    if (count < 0)
        return;
    if (m_pHeaderItem == nullptr)
        m_pHeaderItem = new UTreeWidgetItem(nullptr, nullptr);
    const int old = ColumnCount(UModelIndex());
    if (count > old)
    {
        m_pHeaderItem->m_Columns.resize(static_cast<size_t>(count));
        EmitForColumnsInserted(old, count - old, UModelIndex());
    }
    else if (count < old)
    {
        // From the right, so that the numbers of the columns still to go stay valid. Going from 5
        // to 2 deletes 4, 3 and 2, then announces first 2, count 3.
        for (int c = old - 1; c >= count; --c)
            m_pHeaderItem->DeleteColumn(c);
        // Values of removed columns must not come back when columns are
        // added again later.
        if (mRootItem != nullptr)
            mRootItem->TruncateColumns(count);
        EmitForColumnsRemoved(count, old - count, UModelIndex());
    }
}

bool UTreeModel::LessThan(const UTreeWidgetItem* a, const UTreeWidgetItem* b)
{
    if (b == nullptr)
        return false;
    if (a == nullptr)
        return true;
    return *a < *b;
}

bool UTreeModel::GreaterThan(const UTreeWidgetItem* a, const UTreeWidgetItem* b)
{
    // Null is the least here too, so a descending sort puts it last.
    if (a == nullptr)
        return false;
    if (b == nullptr)
        return true;
    return *a > *b;
}

// Pairs each child with its old row, sorts the pairs, writes the children back in place and
// publishes where each old row went. Rows that compare equal keep their order in both directions.
void UTreeModel::SortItems(std::vector<UTreeWidgetItem*>& children, int column, SortOrder order)
{
    if (order == NoSort || children.empty())
        return;
    if (order != Ascending && order != Descending)
        return;
    std::vector<std::pair<UTreeWidgetItem*, int>> rows;
    rows.reserve(children.size());
    // Nodes of the class itself under one compare role, each holding the
    // column, compare the values their columns name for that role: those
    // are found once per node here instead of twice per comparison, and the
    // same comparisons of the same values in the same merge sort give the
    // same order.
    const DataRole role = children.front() != nullptr ? children.front()->mCompareRole : TextRole;
    bool plain = true;
    std::vector<std::pair<const UVariant*, int>> values;
    values.reserve(children.size());
    for (size_t j = 0; j < children.size(); ++j)
    {
        UTreeWidgetItem* child = children[j];
        if (child != nullptr)
            child->SetCurSortingColumn(column);
        rows.emplace_back(child, static_cast<int>(j));
        // The exact type matters, as a derived node may compare in its own way. Once false, plain
        // stays false and the partly filled values go unused.
        plain = plain && child != nullptr && typeid(*child) == typeid(UTreeWidgetItem) &&
                child->mCompareRole == role && column < child->GetColumn();
        if (plain)
            values.emplace_back(child->SortingValue(column, role), static_cast<int>(j));
    }
    if (plain)
    {
        // As operator< and operator>: absent values never order.
        if (order == Ascending)
            std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
                return a.first != nullptr && b.first != nullptr && *a.first < *b.first;
            });
        else
            std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
                // Swapping the operands, instead of reversing an ascending result, keeps equal
                // rows in their old order.
                return a.first != nullptr && b.first != nullptr && *b.first < *a.first;
            });
        // The children are still in their old order here, so the old row finds its node.
        for (size_t k = 0; k < values.size(); ++k)
            rows[k] = {children[static_cast<size_t>(values[k].second)], values[k].second};
    }
    // The node comparison is no strict weak order (values of different kinds
    // never order, near doubles neither): a merge sort stays inside the
    // array whatever it answers.
    else if (order == Ascending)
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return LessThan(a.first, b.first); });
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return GreaterThan(a.first, b.first); });
    UChildItemSortedInfo info;
    info.m_NewPositions.resize(rows.size());
    // Values 30, 10, 20 sorted ascending bring the old rows into the order 1, 2, 0, and
    // m_NewPositions, read by old row, becomes 2, 0, 1.
    for (size_t k = 0; k < rows.size(); ++k)
    {
        children[k] = rows[k].first;
        info.m_NewPositions[static_cast<size_t>(rows[k].second)] = static_cast<int>(k);
    }
    UTreeWidgetItem* parent = children.front()->Parent();
    // The root has no index of its own, so a sort of the top rows is reported under the invalid
    // one.
    info.m_Parent = parent == mRootItem ? UModelIndex() : Index(parent, 0);
    info.m_pModel = this;
    PublishMessage(ModelMessages::ChildItemsSorted, 0, AsParam(&info));
}

bool UTreeModel::Sort(int column, SortOrder order)
{
    if (column < 0 || column >= ColumnCount(UModelIndex()) || order == NoSort)
        return false;
    if (mRootItem == nullptr)
    {
        ReportModel("mRootItem");
        return false;
    }
    const bool sorted = mRootItem->SortChildren(column, order, true);
    if (sorted)
        PublishMessage(ModelMessages::ColumnSorted, static_cast<short>(column), AsParam(this));
    return sorted;
}

void UTreeModel::ReleaseAllData()
{
    // Sent while the rows still exist, so receivers can let go of their indexes first.
    PublishMessage(ModelMessages::AllDataReleasing, 0, AsParam(this));
    if (mRootItem == nullptr)
        return;
    while (mRootItem->ChildSize() > 0)
    {
        // Taken from the end, so no other row has to move, and out of m_Children before the
        // delete, so the list never holds a freed node. The header node stays, and with it the
        // column count.
        UTreeWidgetItem* last = mRootItem->GetChild(mRootItem->ChildSize() - 1);
        mRootItem->m_Children.pop_back();
        delete last;
    }
}
