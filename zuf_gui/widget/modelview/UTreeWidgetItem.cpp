#include "UTreeWidgetItem.h"

#include "UException.h"
#include "UTreeModel.h"

#include <algorithm>

namespace
{
void ReportItem(const char* text)
{
    UException::Assert(text, "", __FILE__, __LINE__);
}

// The value a node holds under a role in one column: the last stored pair
// that holds something, as copying every pair in turn would leave it.
const UVariant* StoredValue(const UTreeWidgetItem::Column& column, int role)
{
    const UVariant* found = nullptr;
    for (const UWidgetItemData& pair : column)
        if (pair.m_nRole == role && pair.m_Value.IsValid())
            found = &pair.m_Value;
    return found;
}
} // namespace

UTreeWidgetItem::UTreeWidgetItem(UTreeWidgetItem* parent)
    : m_pModel(parent != nullptr ? parent->m_pModel : nullptr), m_pParent(parent)
{
    if (parent != nullptr)
        parent->m_Children.push_back(this);
}

UTreeWidgetItem::UTreeWidgetItem(UTreeModel* model, UTreeWidgetItem* parent) : m_pModel(model), m_pParent(parent)
{
    if (parent != nullptr)
        parent->m_Children.push_back(this);
}

UTreeWidgetItem::~UTreeWidgetItem()
{
    for (UTreeWidgetItem* child : m_Children)
        delete child;
    m_Children.clear();
}

void UTreeWidgetItem::SetModel(UTreeModel* model)
{
    if (model != m_pModel)
    {
        m_pModel = model;
        if (model != nullptr && model->GetHeaderItem() != nullptr && model->GetHeaderItem() != this)
            ResizeColumns(model->GetHeaderItem()->GetColumn());
    }
    for (UTreeWidgetItem* child : m_Children)
        child->SetModel(model);
}

void UTreeWidgetItem::ResizeColumns(int count)
{
    if (count >= 0)
        m_Columns.resize(static_cast<size_t>(count));
}

UTreeWidgetItem* UTreeWidgetItem::GetChild(int i) const
{
    return i >= 0 && i < ChildSize() ? m_Children[static_cast<size_t>(i)] : nullptr;
}

int UTreeWidgetItem::IndexOfChild(const UTreeWidgetItem* node) const
{
    const auto at = std::find(m_Children.begin(), m_Children.end(), node);
    return at == m_Children.end() ? -1 : static_cast<int>(at - m_Children.begin());
}

bool UTreeWidgetItem::IsSelfOrAncestor(const UTreeWidgetItem* node) const
{
    for (const UTreeWidgetItem* p = this; p != nullptr; p = p->m_pParent)
        if (p == node)
            return true;
    return false;
}

void UTreeWidgetItem::ReSetParent(UTreeWidgetItem* parent)
{
    if (m_pParent != nullptr)
    {
        auto& siblings = m_pParent->m_Children;
        const auto at = std::find(siblings.begin(), siblings.end(), this);
        if (at != siblings.end())
            siblings.erase(at);
    }
    m_pParent = parent;
}

void UTreeWidgetItem::InsertChild(int i, UTreeWidgetItem* node)
{
    if (node == nullptr)
        return;
    // Under itself or its own subtree the node would own itself, and the
    // destructors would never end.
    if (IsSelfOrAncestor(node))
    {
        ReportItem("node is not this item or one of its ancestors");
        return;
    }
    node->SetModel(m_pModel);
    // A child of this item moves: listed twice it would be deleted twice.
    node->ReSetParent(this);
    if (i < 0 || i >= ChildSize())
        m_Children.push_back(node);
    else
        m_Children.insert(m_Children.begin() + i, node);
}

void UTreeWidgetItem::RemoveChild(int i)
{
    if (i < 0 || i >= ChildSize())
        return;
    m_Children[static_cast<size_t>(i)]->m_pParent = nullptr;
    m_Children.erase(m_Children.begin() + i);
}

void UTreeWidgetItem::RemoveChild(UTreeWidgetItem* node)
{
    RemoveChild(IndexOfChild(node));
}

void UTreeWidgetItem::Data(int column, UVariant& out, int role) const
{
    if (column < 0 || column >= GetColumn())
        return;
    for (const UWidgetItemData& pair : m_Columns[static_cast<size_t>(column)])
        if (pair.m_nRole == role)
            out = pair.m_Value;
}

void UTreeWidgetItem::SetData(int column, int role, const UVariant& value)
{
    if (column < 0)
        return;
    if (column >= GetColumn())
    {
        if (m_pModel != nullptr && m_pModel->GetHeaderItem() == this)
            m_pModel->SetColumnCount(column + 1);
        if (column >= GetColumn())
            ResizeColumns(column + 1);
    }
    Column& cells = m_Columns[static_cast<size_t>(column)];
    for (UWidgetItemData& pair : cells)
        if (pair.m_nRole == role)
        {
            pair.m_Value = value;
            return;
        }
    cells.emplace_back(role, value);
}

void UTreeWidgetItem::InsertColumn(int at, int count)
{
    if (at < 0 || count <= 0)
        return;
    if (at <= GetColumn())
        m_Columns.insert(m_Columns.begin() + at, static_cast<size_t>(count), Column());
    // Columns are filled lazily: a child may hold columns its parent does
    // not, so every child is visited.
    for (UTreeWidgetItem* child : m_Children)
        child->InsertColumn(at, count);
}

void UTreeWidgetItem::DeleteColumn(int i)
{
    if (i >= 0 && i < GetColumn())
        m_Columns.erase(m_Columns.begin() + i);
}

void UTreeWidgetItem::TruncateColumns(int count)
{
    if (count < 0)
        return;
    if (count < GetColumn())
        m_Columns.resize(static_cast<size_t>(count));
    for (UTreeWidgetItem* child : m_Children)
        child->TruncateColumns(count);
}

void UTreeWidgetItem::RemoveRows(int row, int count)
{
    if (m_pModel == nullptr)
        return;
    if (count < 1 || row < 0 || row + count - 1 >= ChildSize())
    {
        ReportItem("row>=0 && row+count-1<size");
        return;
    }
    m_pModel->NotifyDataDeleting(m_Children[static_cast<size_t>(row)],
                                 m_Children[static_cast<size_t>(row + count - 1)]);
    for (int i = row + count - 1; i >= row; --i)
        delete m_Children[static_cast<size_t>(i)];
    m_Children.erase(m_Children.begin() + row, m_Children.begin() + row + count);
}

bool UTreeWidgetItem::SortChildren(int column, UAbstractModel::SortOrder order, bool recursive)
{
    if (m_pModel == nullptr || column < 0 || order == UAbstractModel::NoSort)
        return false;
    if (m_Children.empty())
        return true;
    m_pModel->SortItems(m_Children, column, order);
    if (recursive)
        for (UTreeWidgetItem* child : m_Children)
            child->SortChildren(column, order, recursive);
    return true;
}

namespace
{
// The value a node compares in column c: the role its CompareDataRole value
// there names, else the comparing node's compare role.
const UVariant* ComparedValue(const UTreeWidgetItem::Column* column, DataRole fallback)
{
    if (column == nullptr)
        return nullptr;
    int role = fallback;
    if (const UVariant* named = StoredValue(*column, CompareDataRole))
        if (named->GetType() == CompareDataRole)
            role = named->AsCompareDataRole();
    return StoredValue(*column, role);
}
} // namespace

void UTreeWidgetItem::ComparedValues(const UTreeWidgetItem& other, const UVariant*& mine,
                                     const UVariant*& theirs) const
{
    const int c = mCurSortingColumn;
    if (c < 0 || GetColumn() < c)
        ReportItem("0<=mCurSortingColumn && GetColumn() >= mCurSortingColumn");
    const Column* a = c >= 0 && c < GetColumn() ? &m_Columns[static_cast<size_t>(c)] : nullptr;
    const Column* b = c >= 0 && c < other.GetColumn() ? &other.m_Columns[static_cast<size_t>(c)] : nullptr;
    // Both sides fall back on this node's compare role.
    mine = ComparedValue(a, mCompareRole);
    theirs = ComparedValue(b, mCompareRole);
}

const UVariant* UTreeWidgetItem::SortingValue(int column, DataRole role) const
{
    return column >= 0 && column < GetColumn() ? ComparedValue(&m_Columns[static_cast<size_t>(column)], role)
                                               : nullptr;
}

bool UTreeWidgetItem::operator<(const UTreeWidgetItem& other) const
{
    const UVariant *a = nullptr, *b = nullptr;
    ComparedValues(other, a, b);
    return a != nullptr && b != nullptr && *a < *b;
}

bool UTreeWidgetItem::operator>(const UTreeWidgetItem& other) const
{
    const UVariant *a = nullptr, *b = nullptr;
    ComparedValues(other, a, b);
    return a != nullptr && b != nullptr && *b < *a;
}
